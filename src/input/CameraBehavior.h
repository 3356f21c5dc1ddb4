#pragma once
// The orthographic camera over the dungeon floor. It pans with drags and the keyboard axes inside bounds
// that grow as rooms become visible, zooms in pixel-exact steps (each an even division of the window's
// height) with a free pinch between them that snaps on release, focuses and moves to cells, locks itself in
// battles and cut-scenes, drifts across the main menu's floor and runs the full-screen effects. Everything
// here is look: nothing a run decides depends on it.
#include "core/Cell.h"
#include "core/ILevelCamera.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "platform/Vec2.h"
#include "platform/draw/Camera.h"

#include <functional>
#include <vector>

namespace cryptmoor {

struct CameraHooks {
  std::function<bool()> onLevelScreen;  // drags, the wheel and the keys pan and zoom only the level screen
  std::function<bool()> isUIEnabled;
  std::function<void(bool)> toggleUI;
  // The share of the window's height each letterbox strip covers in a battle (0: none).
  std::function<float()> stripShare;
};

class CameraBehavior : public ILevelCamera {
 public:
  static constexpr float MAX_ZOOM_PORTRAIT = 180, MIN_ZOOM_PORTRAIT = 700, BATTLE_ZOOM_PORTRAIT = 120;
  static constexpr float MAX_ZOOM_LANDSCAPE = 85, MIN_ZOOM_LANDSCAPE = 700, BATTLE_ZOOM_LANDSCAPE = 70;
  static constexpr float NORMAL_ZOOM = 160, FAR_ZOOM = 320;
  static constexpr float GESTURE_ZOOM_TIME = 0.15f;
  static constexpr float PINCH_SNAP_TIME = 0.2f;
  static constexpr float PINCH_OVERSHOOT = 30;
  static constexpr float BLUR_RADIUS = 6.0f;
  static constexpr platform::Vec2 BOUNDS_DELTA{250, 150};

  CameraBehavior(platform::Camera& camera, platform::TweenManager& tweens, platform::Scheduler& scheduler);
  ~CameraBehavior() override;
  CameraBehavior(const CameraBehavior&) = delete;
  CameraBehavior& operator=(const CameraBehavior&) = delete;

  // The zoom steps for a window height, largest first: every even division of the height that lies between
  // the orientation's closest and farthest sizes, and never none (a tiny window keeps half its height).
  static std::vector<float> CameraSizes(int screenHeight, bool portrait);
  static float BattleSize(int screenHeight, bool portrait, float atLeast = 0);
  // The battle's size for this window: the orientation's battle size, and never so close that the
  // battle's room is cut at the sides (a tall window would lose the fighters otherwise).
  static constexpr float BATTLE_ROOM_WIDTH = 250;
  static float BattleSizeFor(platform::Vec2 screen);
  static platform::Vec2 CellPosition(Cell cell) { return {cell.x * 250.0f, cell.y * 150.0f}; }
  // How far a battle's camera looks above its room's centre: when the strips leave less than the fight
  // needs (the fighters' feet to their health bars), the view rises until the feet stand on the lower
  // strip, never more than the bars need.
  static constexpr float FIGHT_BELOW_CENTRE = 46, MAX_BATTLE_LIFT = 12;
  static float BattleLift(float cameraSize, float stripShare);

  // The window: recomputes the steps when the height changed and keeps the zoom index inside them.
  void SetScreenSize(platform::Vec2 pixels);
  const std::vector<float>& Sizes() const { return cameraSizes; }
  int ZoomIndex() const { return zoomValue; }
  float Size() const { return camera.size; }
  platform::Vec2 Position() const { return camera.position; }
  void SetPosition(platform::Vec2 position) { camera.position = position; }
  float PixelsPerUnit() const;
  // The camera as it stands, for what the interface places over the world.
  const platform::Camera& View() const { return camera; }
  platform::Vec2 ScreenSize() const { return screen; }

  // ---- ILevelCamera
  void SetNormalZoom(bool softZoom, float zoomTime) override;
  void SetFarZoom(bool softZoom, float zoomTime) override;
  void SetZoomSize(float size, bool softZoom, bool ignoreLock, float zoomTime,
                   std::function<void()> callback) override;
  void FocusOn(Cell cell, bool softMove) override;
  void FocusOn(Cell cell, platform::Ease ease, float speed) override;
  void MoveTo(Cell cell, platform::Ease ease, float speed, float maxTime, std::function<void()> callback,
              bool lockMovement, bool unlockMovement) override;
  void StopMove() override;
  void AutoMove(Cell from, Cell to, bool randomizeStart) override;
  void StopAutoMove() override;
  void Lock() override { isLocked = true; }
  void Unlock() override { isLocked = false; }
  bool IsLocked() const override { return isLocked; }
  void BattleLock(Cell cell, std::function<void()> callback, bool softMove) override;
  void BattleUnlock() override;
  void ToggleGrayscale(bool active) override;
  void TwirlAnimation(float duration) override;
  void VignetteAnimation(float duration, float waitDuration) override;
  void SoftShake() override;
  void HardShake() override;
  void ToggleCircleAnimation(bool active) override;

  void MoveTo(platform::Vec2 position, platform::Ease ease, float time);
  void SetZoomIndex(int index, bool softZoom, float zoomTime, std::function<void()> callback, bool ignoreLock);
  // Any size, stepped or not: refused (its callback run at once) while locked unless `ignoreLock`.
  void SetZoom(float size, bool softZoom, float zoomTime, std::function<void()> callback, bool ignoreLock);
  void SetBattleZoom(bool softZoom, float zoomTime, std::function<void()> callback);
  // The blur is on only when asked for and the current screen is a blurred one.
  void ToggleBlur(bool value);
  bool IsAutoMoving() const { return autoMove; }
  bool IsZoomingSoftly() const { return isZooming; }
  bool IsMoving() const;
  bool IsVignetteRunning() const { return isVignette; }
  bool IsTwirlRunning() const { return isTwirl; }

  // ---- bounds: the rectangle of the visible rooms' centres
  void ResetBounds();
  void AddBound(Cell cell);
  void ExpandBounds(int x, int y);
  bool HasBounds() const { return minBound.x <= maxBound.x && minBound.y <= maxBound.y; }
  platform::Vec2 MinBound() const { return minBound; }
  platform::Vec2 MaxBound() const { return maxBound; }

  // ---- gestures, registered with the input controller by the owner
  void Drag(platform::Vec2 delta);
  void OnZoom(float fingerDistanceChange);
  void FinishZoom();
  void OnDoubleTap();
  void ZoomOutSoft();
  // One wheel notch: a step closer (positive) or farther, keeping the world point under the cursor there.
  void OnWheel(platform::Vec2 pixel, float delta);

  // Every tick: keyboard pan, clamping, soft zoom, the drift, twirl, vignette and shake.
  void Update(float deltaTime, platform::Vec2 axes);
  // Whether anything moves on its own (the window redraws while it does).
  bool Animating() const;

  CameraHooks hooks;
  float moveSpeed = 800;

 private:
  void FocusOnPoint(platform::Vec2 target, platform::Ease ease, float speed);
  bool OnLevelScreen() const { return !hooks.onLevelScreen || hooks.onLevelScreen(); }
  void CalculateCameraSizes();
  int ClosestIndex(float size) const;
  void ApplySize(float size);
  void Clamp();
  void StepSoftZoom(float deltaTime);
  void StepAutoMove(float deltaTime);
  void StepTwirl(float deltaTime);
  void StepVignette(float deltaTime);
  void KillMove();

  platform::Camera& camera;
  platform::TweenManager& tweens;
  platform::SequenceOwner sequences;
  platform::Vec2 screen{1600, 900};
  std::vector<float> cameraSizes;
  int zoomValue = 1;
  float battleCameraSize = 70;
  int calculatedScreenHeight = -1;
  bool calculatedPortrait = false;
  bool isLocked = false;

  bool isZooming = false;
  float zoomTime = 0, startZoom = 0, targetZoom = 0, zoomLerpValue = 0;
  std::function<void()> zoomCallback;
  // A zoom towards the cursor keeps this world point under this pixel.
  bool zoomAnchored = false;
  platform::Vec2 anchorPixel, anchorWorld;

  bool isTwirl = false;
  float twirlMaxDuration = 0, twirlDuration = 0;
  bool isVignette = false;
  float vignetteMaxDuration = 0, vignetteDuration = 0, vignetteWaitDuration = 0;
  bool uiWasEnabled = true;
  platform::TaskId uiRestore;
  bool circleAnimation = false;
  bool grayscaleOn = false;

  uint64_t moveTween = 0;
  bool unlockMovement = false;
  int previousZoomIndex = 1;

  bool autoMove = false;
  float moveTime = 0, totalMoveTime = 0;
  // Where a drift starts is cosmetic: the camera's own generator, never the run's.
  platform::Random drift{7};
  platform::Vec2 moveFrom, moveTo;

  platform::Vec2 minBound, maxBound;
};

}  // namespace cryptmoor
