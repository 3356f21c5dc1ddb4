/*
 * Drives one borrowed orthographic camera by writing its size, position and effects. Zoom
 * requests, gestures and battle locks either change it at once or store a start, a target and a
 * progress value that Update advances each tick, while moves to a point run as tweens tracked by a
 * single id, so a new move replaces the old one. Stepped zooms pick from a size list derived from
 * the window's height, and zoomValue remembers the chosen step. The lock flag turns away gestures
 * and any zoom that does not ask to ignore it.
 */
#include "input/CameraBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cryptmoor {

using platform::Vec2;

namespace {
// A triangle wave: rises from 0 to `length`, falls back to 0 and repeats after twice the length.
// With length 360, t = 450 gives 360 - |450 - 360| = 270. A zero length would make fmod return
// NaN, and a negative t would give a result below zero.
float PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  const float m = std::fmod(t, 2.0f * length);
  return length - std::abs(m - length);
}
}  // namespace

// The default 1600x900 window builds the step list at once, so zoomValue names a real step before
// the owner reports the true size: the sizes are 450, 225, 150, 112 and 90, and index 1 starts at
// 225.
CameraBehavior::CameraBehavior(platform::Camera& cameraIn, platform::TweenManager& tweensIn,
                               platform::Scheduler& scheduler)
    : camera(cameraIn), tweens(tweensIn), sequences(scheduler) {
  ResetBounds();
  SetScreenSize(screen);
}

// Position tweens are registered with the camera as their target and their setters capture `this`,
// so they must be stopped before this object goes.
CameraBehavior::~CameraBehavior() {
  tweens.KillTweensOf(this);
  tweens.KillTweensOf(&camera);
}

// A size is half the visible height in world units, so height / k shows k / 2 pixels per unit, a
// whole number because k is even. The integer division drops any remainder: 900 / 8 becomes 112.
std::vector<float> CameraBehavior::CameraSizes(int height, bool portrait) {
  const float closest = portrait ? MAX_ZOOM_PORTRAIT : MAX_ZOOM_LANDSCAPE;
  const float farthest = portrait ? MIN_ZOOM_PORTRAIT : MIN_ZOOM_LANDSCAPE;
  std::vector<float> sizes;
  if (height < 2) height = 2;
  for (int k = 2; k <= height; k += 2) {
    const auto size = static_cast<float>(height / k);
    // Sizes shrink as k grows, so nothing after the first too-close one can fit. A size that is
    // too far is merely skipped: at height 2000 the 1000 is passed over and the list starts at
    // 500.
    if (size < closest) break;
    if (size <= farthest) sizes.push_back(size);
  }
  // A window too small for any step still needs one to stand on.
  if (sizes.empty())
    sizes.push_back(static_cast<float>(std::max(1, std::min(height / 2, static_cast<int>(farthest)))));
  return sizes;
}

// Finds the smallest even division that is still at least the battle size. Landscape at height 900
// with the limit 70 passes 75 (k = 12), stops at 64 (k = 14) and returns 75. Unlike CameraSizes it
// has no upper limit.
float CameraBehavior::BattleSize(int height, bool portrait, float atLeast) {
  const float battle = std::max(atLeast, portrait ? BATTLE_ZOOM_PORTRAIT : BATTLE_ZOOM_LANDSCAPE);
  if (height < 2) height = 2;
  // The answer for a window whose half height is already below the limit, where the loop stops on
  // its first pass.
  float best = static_cast<float>(height / 2);
  for (int k = 2; k <= height; k += 2) {
    const auto size = static_cast<float>(height / k);
    if (size < battle) break;
    best = size;
  }
  return best;
}

float CameraBehavior::BattleSizeFor(Vec2 screen) {
  const Vec2 s{std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
  // Half the visible width is size * x / y, so showing half the room's width needs a size of at
  // least 125 * y / x. A 900x1600 window needs 222.2 and gets 1600 / 6 = 266. A square window
  // counts as portrait.
  return BattleSize(static_cast<int>(s.y), !(s.x > s.y), BATTLE_ROOM_WIDTH / 2 * s.y / s.x);
}

void CameraBehavior::SetScreenSize(Vec2 pixels) {
  // Both sides stay at least one pixel, because the zoom and battle sizes are found by dividing by
  // them.
  screen = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
  CalculateCameraSizes();
}

void CameraBehavior::CalculateCameraSizes() {
  const int height = static_cast<int>(screen.y);
  const bool portrait = !(screen.x > screen.y);
  // Zoom calls come through here first, so an unchanged height and orientation must return without
  // touching the size, or a running pinch or battle view would be reset.
  if (height == calculatedScreenHeight && portrait == calculatedPortrait && !cameraSizes.empty()) return;
  // Before the first calculation the camera's size does not come from this list, so the default
  // index is used instead of the nearest match.
  const bool first = calculatedScreenHeight < 0;
  const float oldSize = camera.size;
  calculatedScreenHeight = height;
  calculatedPortrait = portrait;
  cameraSizes = CameraSizes(height, portrait);
  battleCameraSize = BattleSizeFor(screen);
  // The index must name a step of the new list; a resized window keeps the nearest view it had.
  zoomValue = first ? std::clamp(zoomValue, 0, static_cast<int>(cameraSizes.size()) - 1) : ClosestIndex(oldSize);
  previousZoomIndex = std::clamp(previousZoomIndex, 0, static_cast<int>(cameraSizes.size()) - 1);
  // A running soft zoom keeps its start and progress and only gets a new target. Applying the size
  // here would show a jump that the next step undoes.
  if (isZooming) {
    targetZoom = cameraSizes[static_cast<size_t>(zoomValue)];
  } else {
    ApplySize(cameraSizes[static_cast<size_t>(zoomValue)]);
  }
}

// At height 900 in landscape, NORMAL_ZOOM 160 picks 150 (index 2) and FAR_ZOOM 320 picks 225
// (index 1), which is 95 away while 450 is 130 away.
int CameraBehavior::ClosestIndex(float size) const {
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < cameraSizes.size(); ++i) {
    const float d = std::abs(cameraSizes[i] - size);
    if (d < bestDistance) {  // a tie keeps the earlier, larger step
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The window's height covers twice the size in world units: 900 pixels at size 225 give 2 pixels
// per unit.
float CameraBehavior::PixelsPerUnit() const {
  return camera.size > 0 ? screen.y / (2.0f * camera.size) : 1.0f;
}

void CameraBehavior::ApplySize(float size) {
  // A size of zero or less would break the divisions that turn pixels into world units.
  camera.size = size > 0.0f ? size : 1.0f;
}

// ------------------------------------------------------------------------------------------------ zoom

void CameraBehavior::SetZoom(float size, bool softZoom, float time, std::function<void()> callback, bool ignoreLock) {
  // A refused zoom still runs its callback, so that whatever waits for the zoom can go on.
  if (isLocked && !ignoreLock) {
    if (callback) callback();
    return;
  }
  if (!softZoom) {
    // Stops a soft zoom in progress, which would otherwise overwrite this size on the next tick.
    isZooming = false;
    zoomAnchored = false;
    ApplySize(size);
    return;
  }
  zoomCallback = std::move(callback);
  // Starting from the size on screen lets a new zoom interrupt an unfinished one without a jump.
  startZoom = camera.size;
  targetZoom = size;
  zoomTime = time;
  zoomLerpValue = 0;
  isZooming = true;
}

void CameraBehavior::SetZoomIndex(int index, bool softZoom, float time, std::function<void()> callback,
                                  bool ignoreLock) {
  // The list must be current before the index is clamped to it. An index beyond either end lands
  // on the nearest step.
  CalculateCameraSizes();
  zoomValue = std::clamp(index, 0, static_cast<int>(cameraSizes.size()) - 1);
  // Drops the point a previous wheel zoom was holding. OnWheel relies on this order and sets its
  // own anchor after this call.
  zoomAnchored = false;
  SetZoom(cameraSizes[static_cast<size_t>(zoomValue)], softZoom, time, std::move(callback), ignoreLock);
}

void CameraBehavior::SetNormalZoom(bool softZoom, float time) {
  // ClosestIndex reads the list before SetZoomIndex gets to refresh it, so it is brought up to
  // date here.
  CalculateCameraSizes();
  SetZoomIndex(ClosestIndex(NORMAL_ZOOM), softZoom, time, {}, false);
}

void CameraBehavior::SetFarZoom(bool softZoom, float time) {
  CalculateCameraSizes();
  SetZoomIndex(ClosestIndex(FAR_ZOOM), softZoom, time, {}, false);
}

// Snaps to the nearest step, so the camera may end at another size than the one asked for. SetZoom
// is the way to an exact size.
void CameraBehavior::SetZoomSize(float size, bool softZoom, bool ignoreLock, float time,
                                 std::function<void()> callback) {
  CalculateCameraSizes();
  SetZoomIndex(ClosestIndex(size), softZoom, time, std::move(callback), ignoreLock);
}

void CameraBehavior::SetBattleZoom(bool softZoom, float time, std::function<void()> callback) {
  CalculateCameraSizes();
  // Bypasses the step index, since the battle size need not be in the list: at 1600x900 it is 75,
  // closer than the last step of 90. zoomValue therefore still names the step from before the
  // battle.
  SetZoom(battleCameraSize, softZoom, time, std::move(callback), true);
}

void CameraBehavior::StepSoftZoom(float deltaTime) {
  if (!isZooming) return;
  // A zoom time of zero or less finishes in this one step.
  zoomLerpValue += zoomTime > 0.0f ? deltaTime / zoomTime : 1.0f;
  const float t = std::min(1.0f, zoomLerpValue);
  // The end is decided by the progress, not by the size landing exactly on the target: a lerp's last step
  // can miss it by a rounding error and never finish.
  const bool done = zoomLerpValue >= 1.0f;
  ApplySize(done ? targetZoom : startZoom + (targetZoom - startZoom) * t);
  // Places the camera again from the new size, so that anchorWorld stays under anchorPixel. With
  // the pixel 400 to the right of the centre and 2 pixels per unit, the camera stands 200 units
  // left of the anchor. The y sign is flipped because pixels count downwards and the world
  // upwards.
  if (zoomAnchored) {
    const float k = PixelsPerUnit();
    const Vec2 fromCentre = anchorPixel - Vec2{screen.x / 2, screen.y / 2};
    camera.position = {anchorWorld.x - fromCentre.x / k, anchorWorld.y + fromCentre.y / k};
  }
  if (!done) return;
  // The flags are cleared and the callback is moved out before it runs, so a callback that starts
  // another zoom does not have it wiped here.
  isZooming = false;
  zoomAnchored = false;
  if (auto callback = std::move(zoomCallback)) {
    zoomCallback = nullptr;
    callback();
  }
}

// ------------------------------------------------------------------------------------------ gestures

void CameraBehavior::Drag(Vec2 delta) {
  if (!OnLevelScreen() || isLocked) return;
  // The camera moves against the drag, so the floor appears to follow the finger.
  camera.position = camera.position - delta;
  // Clamping now rather than on the next tick lets a caller convert the pointer against the final
  // position right away.
  Clamp();
}

void CameraBehavior::OnZoom(float change) {
  if (isLocked || isZooming || cameraSizes.empty()) return;
  // Scales the pinch by the window's area: 1600x900 gives 0.64, so fingers moving 50 pixels apart
  // shrink the size by 32.
  const float k = 921600.0f / (screen.x * screen.y);
  const float size = camera.size - k * change;
  // The overshoot lets a pinch pass the end steps a little: with steps from 450 to 90 the size may
  // reach 480 or 60. zoomValue is not updated until FinishZoom snaps to a step.
  ApplySize(std::clamp(size, cameraSizes.back() - PINCH_OVERSHOOT, cameraSizes.front() + PINCH_OVERSHOOT));
}

void CameraBehavior::FinishZoom() {
  if (isLocked) return;
  SetZoomIndex(ClosestIndex(camera.size), true, PINCH_SNAP_TIME, {}, false);
}

void CameraBehavior::OnDoubleTap() {
  // A higher index is a smaller size, so plus one is a step closer. At the last step the tap does
  // nothing.
  if (isLocked || zoomValue + 1 >= static_cast<int>(cameraSizes.size())) return;
  SetZoomIndex(zoomValue + 1, true, GESTURE_ZOOM_TIME, {}, false);
}

void CameraBehavior::ZoomOutSoft() {
  if (isLocked || zoomValue - 1 < 0) return;
  SetZoomIndex(zoomValue - 1, true, GESTURE_ZOOM_TIME, {}, false);
}

void CameraBehavior::OnWheel(Vec2 pixel, float delta) {
  if (!OnLevelScreen() || isLocked || delta == 0.0f) return;
  // The sign of the notch decides, not its amount, so a strong turn still moves one step.
  const int target = zoomValue + (delta > 0 ? 1 : -1);
  if (target < 0 || target >= static_cast<int>(cameraSizes.size())) return;
  // Taken before the zoom starts, while the cursor's pixel still maps to the point the player sees
  // under it.
  const Vec2 world = camera.ScreenToWorld(pixel, screen);
  SetZoomIndex(target, true, GESTURE_ZOOM_TIME, {}, false);
  zoomAnchored = true;
  anchorPixel = pixel;
  anchorWorld = world;
}

// -------------------------------------------------------------------------------------------- moving

void CameraBehavior::KillMove() {
  if (moveTween) tweens.Kill(moveTween, false);
  moveTween = 0;
  // A locking move that never finishes must still give the camera back.
  if (unlockMovement) {
    unlockMovement = false;
    Unlock();
  }
}

bool CameraBehavior::IsMoving() const {
  // Focus and timed moves do not clear their id when they end, so a nonzero id is not enough and
  // the tween manager is asked as well.
  return moveTween != 0 && tweens.IsActive(moveTween);
}

void CameraBehavior::FocusOn(Cell cell, bool softMove) {
  if (!softMove) {
    // A tween left running would overwrite this position on its next step.
    KillMove();
    camera.position = CellPosition(cell);
    return;
  }
  FocusOn(cell, platform::Ease::EaseOutCubic, 300.0f);
}

void CameraBehavior::FocusOn(Cell cell, platform::Ease ease, float speed) {
  FocusOnPoint(CellPosition(cell), ease, speed);
}

// Ignores the lock, unlike the timed MoveTo. The speed is in world units per second: one cell to
// the side, 250 units, takes about 0.83 seconds at 300.
void CameraBehavior::FocusOnPoint(Vec2 target, platform::Ease ease, float speed) {
  KillMove();
  moveTween = tweens.Move(camera.position, target, speed, [this](Vec2 p) { camera.position = p; })
                  .SetEase(ease)
                  .SetSpeedBased()
                  .SetTarget(&camera)
                  .Id();
}

void CameraBehavior::MoveTo(Vec2 position, platform::Ease ease, float time) {
  if (isLocked) return;
  KillMove();
  moveTween = tweens.Move(camera.position, position, time, [this](Vec2 p) { camera.position = p; })
                  .SetEase(ease)
                  .SetTarget(&camera)
                  .Id();
}

void CameraBehavior::MoveTo(Cell cell, platform::Ease ease, float speed, float maxTime,
                            std::function<void()> callback, bool lockMovement, bool unlock) {
  // Must come before the flag and the lock are set, because ending an earlier move may clear
  // unlockMovement and unlock the camera.
  KillMove();
  // Kept apart from `lockMovement`, so a move can also release a lock that was taken before it.
  unlockMovement = unlock;
  if (lockMovement) Lock();
  const Vec2 target = CellPosition(cell);
  const float distance = (target - camera.position).Length();
  const auto setter = [this](Vec2 p) { camera.position = p; };
  // The time limit wins over the speed: 1000 units at speed 200 would take 5 seconds, so with
  // maxTime 3 the move takes 3. A speed of zero or less goes by time too, and testing it first
  // avoids the division.
  const bool byTime = speed <= 0 || distance / speed > maxTime;
  auto handle = byTime ? tweens.Move(camera.position, target, maxTime, setter)
                       : tweens.Move(camera.position, target, speed, setter).SetSpeedBased();
  moveTween = handle.SetEase(ease)
                  .SetTarget(&camera)
                  .OnComplete([this, callback = std::move(callback)] {
                    // Cleared before the callback, so IsMoving already answers false inside it.
                    moveTween = 0;
                    if (callback) callback();
                    if (unlockMovement) {
                      unlockMovement = false;
                      Unlock();
                    }
                  })
                  .Id();
}

void CameraBehavior::StopMove() {
  KillMove();
}

void CameraBehavior::AutoMove(Cell from, Cell to, bool randomizeStart) {
  moveFrom = CellPosition(from);
  moveTo = CellPosition(to);
  const float cells = std::hypot(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y));
  // Measured in the units of moveTime, which grows by a thirtieth of each second. One way
  // therefore takes 3 seconds per cell: 5 cells give 0.5, or 15 seconds.
  totalMoveTime = cells / 10.0f;
  // The same cell twice is no drift at all (and would divide by a zero length).
  if (totalMoveTime <= 0.0f) {
    autoMove = false;
    camera.position = moveFrom;
    return;
  }
  // A random start lies on the way out, so the drift heads for `to` first.
  moveTime = randomizeStart ? drift.Range(0.0f, totalMoveTime) : 0.0f;
  autoMove = true;
}

void CameraBehavior::StopAutoMove() {
  autoMove = false;
}

void CameraBehavior::StepAutoMove(float deltaTime) {
  if (!autoMove) return;
  moveTime += deltaTime / 30.0f;
  // Runs from 0 to 1 and back. The division relies on AutoMove never starting a drift with a zero
  // total.
  const float t = PingPong(moveTime, totalMoveTime) / totalMoveTime;
  camera.position = moveFrom + (moveTo - moveFrom) * t;
}

float CameraBehavior::BattleLift(float cameraSize, float stripShare) {
  // Half the height left between the strips, in world units. Lifting the view by what exceeds
  // FIGHT_BELOW_CENTRE puts the lower strip's edge right at that depth. Size 75 with strips of
  // 0.15 leaves 52.5 and lifts 6.5, no strips reach the limit of 12, and a band under 46 lifts
  // nothing.
  const float band = cameraSize * (1 - 2 * std::clamp(stripShare, 0.0f, 0.5f));
  return std::clamp(band - FIGHT_BELOW_CENTRE, 0.0f, MAX_BATTLE_LIFT);
}

void CameraBehavior::BattleLock(Cell cell, std::function<void()> callback, bool softMove) {
  previousZoomIndex = zoomValue;
  // Refreshes battleCameraSize before the lift is worked out from it. If the steps change, this
  // also clamps the index saved just above.
  CalculateCameraSizes();
  const float lift = BattleLift(battleCameraSize, hooks.stripShare ? hooks.stripShare() : 0.0f);
  const Vec2 target = CellPosition(cell) + Vec2{0, lift};
  if (softMove) {
    FocusOnPoint(target, platform::Ease::EaseOutCubic, 300.0f);
  } else {
    KillMove();
    camera.position = target;
  }
  SetBattleZoom(true, 0.7f, std::move(callback));
  // Locks last, because the focus or KillMove above may end a move that unlocks the camera on its
  // way out.
  Lock();
}

void CameraBehavior::BattleUnlock() {
  // Must come first: the zoom back does not ignore the lock and would be refused.
  Unlock();
  SetZoomIndex(previousZoomIndex, true, 0.7f, {}, false);
}

// -------------------------------------------------------------------------------------------- bounds

void CameraBehavior::ResetBounds() {
  // Inverted on purpose: HasBounds answers false, and the first AddBound replaces both corners.
  minBound = {2147483648.0f, 2147483648.0f};
  maxBound = {-2147483648.0f, -2147483648.0f};
}

void CameraBehavior::AddBound(Cell cell) {
  const Vec2 p = CellPosition(cell);
  minBound = {std::min(minBound.x, p.x), std::min(minBound.y, p.y)};
  maxBound = {std::max(maxBound.x, p.x), std::max(maxBound.y, p.y)};
}

// Shifts both corners by the same whole number of cells, so the rectangle moves and keeps its
// size. Without bounds the inverted start values stay untouched.
void CameraBehavior::ExpandBounds(int x, int y) {
  if (!HasBounds()) return;
  const Vec2 shift{x * 250.0f, y * 150.0f};
  minBound = minBound + shift;
  maxBound = maxBound + shift;
}

void CameraBehavior::Clamp() {
  // Before any room is visible there is nothing to hold the camera to.
  if (!HasBounds()) return;
  // The camera may go one cell beyond the outermost centres: a single room at the origin allows x
  // from -250 to 250. The check above also guarantees the low limit is not above the high one,
  // which std::clamp requires.
  camera.position.x = std::clamp(camera.position.x, minBound.x - BOUNDS_DELTA.x, maxBound.x + BOUNDS_DELTA.x);
  camera.position.y = std::clamp(camera.position.y, minBound.y - BOUNDS_DELTA.y, maxBound.y + BOUNDS_DELTA.y);
}

// ------------------------------------------------------------------------------------------- effects

void CameraBehavior::ToggleBlur(bool value) {
  camera.effects.blur = value ? BLUR_RADIUS : 0.0f;
}

void CameraBehavior::ToggleGrayscale(bool active) {
  grayscaleOn = active;
  camera.effects.grayscale = active ? 1.0f : 0.0f;
}

void CameraBehavior::TwirlAnimation(float duration) {
  // The duration is a divisor in StepTwirl.
  if (duration <= 0.0f) return;
  isTwirl = true;
  twirlMaxDuration = twirlDuration = duration;
}

void CameraBehavior::StepTwirl(float deltaTime) {
  if (!isTwirl) return;
  // The input runs from 0 to 720 over the duration, so the angle climbs to 360 at half time and
  // unwinds again. A 2 second twirl shows 180 after 0.5 seconds and again after 1.5.
  camera.effects.twirl = PingPong((twirlMaxDuration - twirlDuration) * 720.0f / twirlMaxDuration, 360.0f);
  twirlDuration -= deltaTime;
  if (twirlDuration <= 0.0f) {
    isTwirl = false;
    camera.effects.twirl = 0.0f;
  }
}

void CameraBehavior::VignetteAnimation(float duration, float waitDuration) {
  if (duration <= 0.0f) return;
  // The interface's own state is the one before the first of overlapping vignettes: a second one must not
  // remember "hidden" and leave the interface hidden after both.
  if (!uiRestore || !sequences.IsPending(uiRestore)) uiWasEnabled = !hooks.isUIEnabled || hooks.isUIEnabled();
  // The earlier restore would bring the interface back in the middle of this vignette.
  if (uiRestore) sequences.Stop(uiRestore);
  if (hooks.toggleUI) hooks.toggleUI(false);
  isVignette = true;
  vignetteMaxDuration = vignetteDuration = duration;
  vignetteWaitDuration = waitDuration;
  uiRestore = sequences.After(duration + waitDuration, [this] {
    // Cleared so that the next vignette counts as the first one and reads the interface's state
    // afresh.
    uiRestore = {};
    if (hooks.toggleUI) hooks.toggleUI(uiWasEnabled);
  });
}

void CameraBehavior::StepVignette(float deltaTime) {
  if (!isVignette) {
    camera.effects.vignette = circleAnimation ? 0.55f : 0.0f;
    return;
  }
  // Holds full strength at the midpoint until the wait is used up, while vignetteDuration stands
  // still. Duration 1 with wait 2 closes for 0.5 seconds, holds for 2 and opens for 0.5.
  if (vignetteDuration <= vignetteMaxDuration / 2 && vignetteWaitDuration > 0.0f) {
    camera.effects.vignette = 1.0f;
    vignetteWaitDuration -= deltaTime;
    return;
  }
  camera.effects.vignette = PingPong((vignetteMaxDuration - vignetteDuration) * 2.0f / vignetteMaxDuration, 1.0f);
  vignetteDuration -= deltaTime;
  if (vignetteDuration <= 0.0f) {
    isVignette = false;
    camera.effects.vignette = circleAnimation ? 0.55f : 0.0f;
  }
}

void CameraBehavior::HardShake() {
  camera.shake.ShakeOnce({12, 5, 0.5f, 1.0f, {1, 0.8f}, 0.1f});
}

void CameraBehavior::SoftShake() {
  camera.shake.ShakeOnce({7, 3, 0.3f, 0.7f, {1, 0.8f}, 0.1f});
}

void CameraBehavior::ToggleCircleAnimation(bool active) {
  circleAnimation = active;
  // A running vignette owns this value, and StepVignette picks the resting one when it ends.
  if (!isVignette) camera.effects.vignette = active ? 0.55f : 0.0f;
}

// -------------------------------------------------------------------------------------------- a tick

void CameraBehavior::Update(float deltaTime, Vec2 axes) {
  if (!isTwirl && !isVignette && !isLocked && OnLevelScreen() && (axes.x != 0.0f || axes.y != 0.0f)) {
    const float length = axes.Length();
    // Diagonal keys would be faster otherwise: (1, 1) has length 1.41 and is scaled to 1. Shorter
    // input keeps its length, so a half-pressed axis pans slowly.
    const Vec2 direction = length > 1.0f ? axes * (1.0f / length) : axes;
    camera.position = camera.position + direction * (moveSpeed * deltaTime);
  }
  // Comes before the zoom and the drift, so a position they write this tick is not clamped until
  // the next one.
  Clamp();
  StepSoftZoom(deltaTime);
  StepAutoMove(deltaTime);
  StepTwirl(deltaTime);
  StepVignette(deltaTime);
  camera.shake.Update(deltaTime);
}

bool CameraBehavior::Animating() const {
  return isZooming || autoMove || isTwirl || isVignette || camera.shake.Active() || IsMoving();
}

}  // namespace cryptmoor
