#pragma once
// The level camera as the run sees it: what new and continued runs, the opening tour, sleep, alcohol,
// resurrection, hits and battles ask of it. The window's camera implements it; a headless game has none,
// and its callers then run their callbacks at once, so a run plays the same with or without a picture.
#include <functional>

#include "core/Cell.h"
#include "platform/Easing.h"

namespace cryptmoor {

class ILevelCamera {
 public:
  virtual ~ILevelCamera() = default;

  virtual void SetNormalZoom(bool softZoom, float zoomTime) = 0;
  virtual void SetFarZoom(bool softZoom, float zoomTime) = 0;
  // The zoom step closest to `size`.
  virtual void SetZoomSize(float size, bool softZoom, bool ignoreLock, float zoomTime,
                           std::function<void()> callback) = 0;
  virtual void FocusOn(Cell cell, bool softMove) = 0;
  virtual void FocusOn(Cell cell, platform::Ease ease, float speed) = 0;
  // Moves to the cell by speed, or within `maxTime` when that is shorter; `lockMovement` locks the camera
  // for the move, `unlockMovement` unlocks it when the move completes (or is stopped).
  virtual void MoveTo(Cell cell, platform::Ease ease, float speed, float maxTime, std::function<void()> callback,
                      bool lockMovement, bool unlockMovement) = 0;
  virtual void StopMove() = 0;
  virtual void AutoMove(Cell from, Cell to, bool randomizeStart) = 0;
  virtual void StopAutoMove() = 0;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual bool IsLocked() const = 0;
  virtual void BattleLock(Cell cell, std::function<void()> callback, bool softMove) = 0;
  virtual void BattleUnlock() = 0;
  virtual void ToggleGrayscale(bool active) = 0;
  virtual void TwirlAnimation(float duration) = 0;
  virtual void VignetteAnimation(float duration, float waitDuration) = 0;
  virtual void SoftShake() = 0;
  virtual void HardShake() = 0;
  virtual void ToggleCircleAnimation(bool active) = 0;
};

}  // namespace cryptmoor
