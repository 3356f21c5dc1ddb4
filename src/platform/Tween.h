#pragma once
// Tweens drive any setter (a value, a position, a scale, a rotation, an alpha, a volume) over virtual time.
// They are updated once per tick after the scheduler, in the order they were created.
#include "platform/Easing.h"
#include "platform/Vec2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace cryptmoor::platform {

class TweenManager;

// A light reference to a tween; stays safe to use after the tween has ended (it then does nothing).
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* m, uint64_t i) : manager(m), id(i) {}
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // The duration given was a speed in units per second: the duration becomes distance / speed.
  TweenHandle& SetSpeedBased();
  TweenHandle& OnComplete(std::function<void()> callback);
  // Tag for KillTweensOf: usually the object whose property is animated.
  TweenHandle& SetTarget(const void* target);
  bool IsActive() const;
  // Stops the tween; with `complete` it first jumps to the end value and runs its completion callback.
  void Kill(bool complete = false);
  uint64_t Id() const { return id; }

 private:
  TweenManager* manager = nullptr;
  uint64_t id = 0;
};

class TweenManager {
 public:
  TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
  TweenHandle Move(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);

  void Update(double deltaSeconds);
  void Kill(uint64_t id, bool complete);
  void KillTweensOf(const void* target, bool complete = false);
  void KillAll();
  bool IsActive(uint64_t id) const;
  size_t ActiveCount() const;
  bool Empty() const { return ActiveCount() == 0; }

 private:
  friend class TweenHandle;
  struct Tween {
    uint64_t id = 0;
    const void* target = nullptr;
    float duration = 0.0f;  // seconds, or a speed until the tween starts when speedBased
    float delay = 0.0f;
    double elapsed = 0.0;  // double: a float summing 1/60 drifts off whole seconds
    float distance = 0.0f;
    Ease ease = Ease::Linear;
    bool speedBased = false;
    bool started = false;
    bool dead = false;
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> onComplete;
  };
  Tween* Find(uint64_t id);
  const Tween* Find(uint64_t id) const;
  TweenHandle Add(Tween tween);
  void Finish(Tween& tween, bool runCallback);

  std::vector<Tween> tweens;
  uint64_t nextId = 1;
  bool updating = false;
};

}  // namespace cryptmoor::platform
