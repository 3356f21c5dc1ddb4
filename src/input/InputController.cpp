/*
 * Turns pointer presses, moves and releases into clicks, double taps, drags, pinches and
 * two-finger taps, and hands them to registered callbacks. The set of pointers now down picks the
 * mode: one finger drags, and a second one ends the drag and starts a pinch. PointerDown opens a
 * gesture, PointerMove feeds it and PointerUp judges it by how far the fingers strayed. Update
 * ages the tap windows, so without regular calls they would not expire. Click actions are used
 * once, while the other registrations stay.
 */
#include "input/InputController.h"

#include <cmath>

namespace cryptmoor {

using platform::Vec2;

namespace {
float SquaredDistance(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}
}  // namespace

// Returns a squared distance in pixels, a tenth of an inch when the density is known: 160 dots per
// inch give 16 pixels, so 256. Otherwise the window decides: 1600x900 gives 25, so 625.
int InputController::AllowedTouchOffset(Vec2 screenSize, float dotsPerInch) {
  const float t = dotsPerInch > 0.0f ? dotsPerInch / 10.0f : (screenSize.x + screenSize.y) / 100.0f;
  const int whole = static_cast<int>(t);
  return whole * whole;
}

bool InputController::WithinTolerance(Vec2 a, Vec2 b, int allowedSquared) {
  // Comparing squares saves the root. The test is strict, so a tolerance of 0 rejects even the
  // same point.
  return SquaredDistance(a, b) < static_cast<float>(allowedSquared);
}

void InputController::SetScreenSize(Vec2 pixels, float dotsPerInch) {
  allowedTouchOffset = AllowedTouchOffset(pixels, dotsPerInch);
}

void InputController::RegisterOnClickAction(std::function<void()> stayed, std::function<void()> moved) {
  // Uses the latest pointer position as the place of the click. Over the interface the action is
  // dropped and neither callback will run.
  if (OverUI(pointerPosition)) return;
  clickActions.push_back({pointerPosition, std::move(stayed), std::move(moved)});
}

void InputController::RegisterOnDoubleTapAction(std::function<void(Vec2)> callback) {
  doubleTapActions.push_back(std::move(callback));
}

void InputController::RegisterOnMultiTapAction(std::function<void()> callback) {
  multitapActions.push_back(std::move(callback));
}

void InputController::RegisterOnDragAction(std::function<void(Vec2)> onDrag, std::function<void(Vec2)> onDragExit) {
  dragActions.push_back({std::move(onDrag), std::move(onDragExit)});
}

void InputController::RegisterOnZoomAction(std::function<void(float)> onZoom, std::function<void()> onZoomExit) {
  zoomActions.push_back({std::move(onZoom), std::move(onZoomExit)});
}

float InputController::FingerDistance() const {
  // Fewer than two fingers have no distance. With more, the first two entries count.
  if (touches.size() < 2) return 0.0f;
  auto it = touches.begin();
  const Vec2 a = it->second.position;
  const Vec2 b = (++it)->second.position;
  return (a - b).Length();
}

void InputController::PointerDown(int pointer, Vec2 pixel) {
  pointerPosition = pixel;
  touches[pointer] = {pixel, pixel};
  if (touches.size() == 1) {
    const bool overUI = OverUI(pixel);
    // While a first tap is still pending this is skipped, so the second release is measured from
    // the first press. Without the onLevelScreen hook no double tap can start.
    if (!isClickMade && !overUI && hooks.onLevelScreen && hooks.onLevelScreen()) {
      isClickMade = true;
      isClickReleased = false;
      clickPosition = pixel;
      timeFromClick = 0.0f;
    }
    if (hooks.worldPress && !overUI) hooks.worldPress(pixel, World(pixel));
    if (!isDragging && !overUI) {
      isDragging = true;
      // Remembers the world point that was grabbed, which PointerMove measures the drag from.
      dragMousePosition = World(pixel);
    }
    return;
  }
  // A second finger: no double tap, no click of the first finger, and the drag becomes a pinch.
  isClickMade = false;
  // Dropped without running either callback, as a pinch is neither a click nor a moved click.
  clickActions.clear();
  if (touches.size() != 2) return;
  if (!isZooming && !OverUI(pixel)) {
    EndDrag(false, pixel);
    isZooming = true;
  }
  // Gives the pinch its starting distance, so the first move reports a change and not the whole
  // distance.
  previousZoomValue = FingerDistance();
  if (!multitouchMade && !OverUI(pixel)) {
    auto it = touches.begin();
    multiClick1Position = it->second.position;
    multiClick2Position = (++it)->second.position;
    multitouchMade = true;
    timeFromMultitouch = 0.0f;
  }
}

void InputController::PointerMove(int pointer, Vec2 pixel) {
  pointerPosition = pixel;
  auto it = touches.find(pointer);
  // A pointer that is not pressed, such as a hovering mouse, updates the position and nothing
  // else.
  if (it == touches.end()) return;
  it->second.position = pixel;
  if (touches.size() == 2 && isZooming) {
    const float distance = FingerDistance();
    // Measured from the previous event, not from the start of the pinch: distances of 200, 230 and
    // 220 report 30 and then -10.
    const float change = distance - previousZoomValue;
    for (auto& zoom : zoomActions)
      if (zoom.onZoomCallback) zoom.onZoomCallback(change);
    previousZoomValue = distance;
    return;
  }
  if (touches.size() == 1 && isDragging) {
    const Vec2 delta = World(pixel) - dragMousePosition;
    for (auto& drag : dragActions)
      if (drag.onDragCallback) drag.onDragCallback(delta);
    // Read after the callbacks moved the camera: the grabbed point stays under the pointer.
    dragMousePosition = World(pixel);
  }
}

void InputController::PointerUp(int pointer, Vec2 pixel) {
  pointerPosition = pixel;
  auto it = touches.find(pointer);
  if (it == touches.end()) return;
  it->second.position = pixel;
  if (touches.size() == 1) {
    if (isClickMade) {
      if (isClickReleased) {
        // The tolerance is squared, so four times its value allows twice the distance: 256 becomes
        // 1024, or 32 pixels.
        if (WithinTolerance(clickPosition, pixel, 4 * allowedTouchOffset)) {
          for (auto& callback : doubleTapActions)
            if (callback) callback(World(pixel));
          // Ends the drag quietly, so that the EndDrag below finds nothing to do and no exit
          // callback follows a double tap.
          EndDrag(false, pixel);
        }
        isClickMade = false;
      } else {
        // The first release only marks the tap. The next one, if the window is still open, decides
        // whether it was a double tap.
        isClickReleased = true;
      }
    }
    EndDrag(true, pixel);
    ReleaseClicks(pixel);
    touches.erase(it);
    return;
  }
  if (touches.size() == 2 && multitouchMade) {
    auto first = touches.begin();
    auto second = std::next(first);
    const bool stayed = WithinTolerance(first->second.position, multiClick1Position, 4 * allowedTouchOffset) &&
                        WithinTolerance(second->second.position, multiClick2Position, 4 * allowedTouchOffset);
    multitouchMade = false;
    if (stayed) {
      // Closes the pinch first, so its exit callbacks come before the tap's and the check after
      // the erase finds nothing left to end.
      EndPinch();
      for (auto& callback : multitapActions)
        if (callback) callback();
    }
  }
  touches.erase(it);
  // The finger that remains does not go on dragging: the drag ended when the pinch began, and a
  // new one needs a first press.
  if (touches.size() != 2 && isZooming) EndPinch();
}

void InputController::PointerCancel(int pointer) {
  touches.erase(pointer);
  // An interrupted pinch still runs its exit callbacks, so a zoom left between steps can settle.
  // An interrupted drag ends without them.
  if (touches.size() != 2 && isZooming) EndPinch();
  if (touches.empty()) EndDrag(false, pointerPosition);
}

void InputController::Update(float deltaTime) {
  if (isClickMade) {
    // Time counts from the press, not the release, so holding the first tap too long also closes
    // the window.
    if (timeFromClick > DOUBLE_TAP_MAX_DELAY) {
      isClickMade = false;
    } else {
      timeFromClick += deltaTime;
    }
  }
  if (multitouchMade) {
    if (timeFromMultitouch > DOUBLE_TAP_MAX_DELAY) {
      multitouchMade = false;
    } else {
      timeFromMultitouch += deltaTime;
    }
  }
}

void InputController::EndDrag(bool callExit, Vec2 pixel) {
  if (!isDragging) return;
  // Cleared before the callbacks, so a nested call returns at once and the exit is reported once.
  isDragging = false;
  if (!callExit) return;
  const Vec2 world = World(pixel);
  for (auto& drag : dragActions)
    if (drag.onDragExitCallback) drag.onDragExitCallback(world);
}

void InputController::EndPinch() {
  // Makes repeated calls harmless, since both a two-finger tap and the erase of a finger may try
  // to end the same pinch.
  if (!isZooming) return;
  isZooming = false;
  for (auto& zoom : zoomActions)
    if (zoom.onZoomExitCallback) zoom.onZoomExitCallback();
}

void InputController::ReleaseClicks(Vec2 pixel) {
  // The callbacks may register again (a room opening the next thing): work on the list as it was.
  auto pending = std::move(clickActions);
  clickActions.clear();
  for (auto& click : pending) {
    // Uses the plain tolerance, half the distance a double tap may stray, measured from where the
    // action was registered.
    if (WithinTolerance(click.clickPosition, pixel, allowedTouchOffset) && click.onPointerStayedCallback) {
      click.onPointerStayedCallback();
    } else if (click.onPointerMovedCallback) {
      click.onPointerMovedCallback();
    }
  }
}

}  // namespace cryptmoor
