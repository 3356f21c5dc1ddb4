#pragma once
// Turns the pointer into gestures on the level map: a deferred click (a world object only registers what a
// tap would do; the controller decides on release whether the pointer stayed, so panning never triggers a
// room), a double tap, a two-finger tap, a one-finger drag and a two-finger pinch. Pointer 0 is the mouse's
// left button, 1 and up are touches. Events arrive as the window delivers them; `Update` counts the
// timeouts once per tick.
#include "platform/Vec2.h"

#include <functional>
#include <map>
#include <vector>

namespace cryptmoor {

struct InputControllerHooks {
  std::function<bool(platform::Vec2 pixel)> isPointerOverUI;
  std::function<platform::Vec2(platform::Vec2 pixel)> toWorld;
  std::function<bool()> onLevelScreen;
  // A press that reached the world: whatever lies there may register a click action.
  std::function<void(platform::Vec2 pixel, platform::Vec2 world)> worldPress;
};

class InputController {
 public:
  static constexpr float DOUBLE_TAP_MAX_DELAY = 0.4f;

  // The squared pixel distance within which a pointer counts as not moved: a tenth of an inch by the
  // screen's density, or, without one, a hundredth of the screen's width plus height.
  static int AllowedTouchOffset(platform::Vec2 screenSize, float dotsPerInch);
  // Below the tolerance (squared distances, strictly less).
  static bool WithinTolerance(platform::Vec2 a, platform::Vec2 b, int allowedSquared);

  void SetScreenSize(platform::Vec2 pixels, float dotsPerInch = 0.0f);
  int AllowedOffset() const { return allowedTouchOffset; }

  // Registered at the pointer's current position; ignored over the interface.
  void RegisterOnClickAction(std::function<void()> onPointerStayed, std::function<void()> onPointerMoved = {});
  // Always kept: whether a tap lies over the interface is decided for each tap, not at registration.
  void RegisterOnDoubleTapAction(std::function<void(platform::Vec2 world)> callback);
  void RegisterOnMultiTapAction(std::function<void()> callback);
  void RegisterOnDragAction(std::function<void(platform::Vec2 delta)> onDrag,
                            std::function<void(platform::Vec2 world)> onDragExit = {});
  void RegisterOnZoomAction(std::function<void(float change)> onZoom, std::function<void()> onZoomExit = {});

  void PointerDown(int pointer, platform::Vec2 pixel);
  void PointerMove(int pointer, platform::Vec2 pixel);
  void PointerUp(int pointer, platform::Vec2 pixel);
  // A cancelled touch: it leaves, its pending clicks stay until the next release or second finger.
  void PointerCancel(int pointer);
  void Update(float deltaTime);

  bool IsDragging() const { return isDragging; }
  bool IsZooming() const { return isZooming; }
  size_t PendingClicks() const { return clickActions.size(); }
  int TouchCount() const { return static_cast<int>(touches.size()); }

  InputControllerHooks hooks;

 private:
  struct ClickAction {
    platform::Vec2 clickPosition;
    std::function<void()> onPointerStayedCallback;
    std::function<void()> onPointerMovedCallback;
  };
  struct DragAction {
    std::function<void(platform::Vec2)> onDragCallback;
    std::function<void(platform::Vec2)> onDragExitCallback;
  };
  struct ZoomAction {
    std::function<void(float)> onZoomCallback;
    std::function<void()> onZoomExitCallback;
  };
  struct Touch {
    platform::Vec2 position;
    platform::Vec2 start;
  };

  bool OverUI(platform::Vec2 pixel) const { return hooks.isPointerOverUI && hooks.isPointerOverUI(pixel); }
  platform::Vec2 World(platform::Vec2 pixel) const { return hooks.toWorld ? hooks.toWorld(pixel) : pixel; }
  float FingerDistance() const;
  void EndDrag(bool callExit, platform::Vec2 pixel);
  void EndPinch();
  void ReleaseClicks(platform::Vec2 pixel);

  std::vector<ClickAction> clickActions;
  std::vector<std::function<void(platform::Vec2)>> doubleTapActions;
  std::vector<std::function<void()>> multitapActions;
  std::vector<DragAction> dragActions;
  std::vector<ZoomAction> zoomActions;
  std::map<int, Touch> touches;
  platform::Vec2 pointerPosition;

  bool isDragging = false;
  bool isZooming = false;
  float previousZoomValue = 0.0f;
  platform::Vec2 dragMousePosition;
  int allowedTouchOffset = 625;
  bool multitouchMade = false;
  float timeFromMultitouch = 0.0f;
  platform::Vec2 multiClick1Position, multiClick2Position;
  bool isClickMade = false;
  bool isClickReleased = false;
  platform::Vec2 clickPosition;
  float timeFromClick = 0.0f;
};

}  // namespace cryptmoor
