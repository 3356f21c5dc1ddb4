/*
 * Advances animations by elapsed time and hands each eased result to a setter. Value and Move wrap
 * their setter in a function of progress, so Update treats both kinds alike. A handle stores only
 * an id and looks its tween up on each call, so a setting made on an ended tween does nothing. A
 * kill during Update only marks the tween dead; it is erased after the pass, which keeps the
 * indices steady.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* t = manager ? manager->Find(id) : nullptr) t->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* t = manager ? manager->Find(id) : nullptr) t->delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetSpeedBased() {
  // Has an effect only before the tween's first active update, where the duration is converted
  // once.
  if (auto* t = manager ? manager->Find(id) : nullptr) t->speedBased = true;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto* t = manager ? manager->Find(id) : nullptr) t->onComplete = std::move(callback);
  return *this;
}
TweenHandle& TweenHandle::SetTarget(const void* target) {
  if (auto* t = manager ? manager->Find(id) : nullptr) t->target = target;
  return *this;
}
bool TweenHandle::IsActive() const {
  return manager && manager->IsActive(id);
}
void TweenHandle::Kill(bool complete) {
  if (manager) manager->Kill(id, complete);
}

TweenHandle TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter) {
  Tween t;
  t.duration = duration;
  t.distance = std::fabs(to - from);
  t.apply = [from, to, setter = std::move(setter)](float p) { setter(from + (to - from) * p); };
  return Add(std::move(t));
}

TweenHandle TweenManager::Move(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
  Tween t;
  t.duration = duration;
  t.distance = (to - from).Length();
  t.apply = [from, to, setter = std::move(setter)](float p) { setter(from + (to - from) * p); };
  return Add(std::move(t));
}

TweenHandle TweenManager::Add(Tween tween) {
  tween.id = nextId++;
  tweens.push_back(std::move(tween));
  return TweenHandle(this, tweens.back().id);
}

TweenManager::Tween* TweenManager::Find(uint64_t id) {
  for (auto& t : tweens)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}
const TweenManager::Tween* TweenManager::Find(uint64_t id) const {
  for (auto& t : tweens)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}

bool TweenManager::IsActive(uint64_t id) const {
  return Find(id) != nullptr;
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(), [](const Tween& t) { return !t.dead; }));
}

// Marking the tween dead first keeps a callback that kills it again from finishing it twice. The
// setter gets a progress of exactly 1, whatever the ease or the last tick's overshoot.
void TweenManager::Finish(Tween& tween, bool runCallback) {
  // Both calls may create tweens and move the vector, so nothing of `tween` is touched after them.
  tween.dead = true;
  auto apply = std::move(tween.apply);
  auto callback = runCallback ? std::move(tween.onComplete) : nullptr;
  if (apply) apply(1.0f);
  if (callback) callback();
}

void TweenManager::Kill(uint64_t id, bool complete) {
  Tween* t = Find(id);
  if (!t) return;
  if (!complete) {
    t->dead = true;
  } else {
    Finish(*t, true);
  }
  if (!updating) std::erase_if(tweens, [](const Tween& x) { return x.dead; });
}

void TweenManager::KillTweensOf(const void* target, bool complete) {
  // Ids are collected first because Kill erases from the vector and may run callbacks that add to
  // it.
  std::vector<uint64_t> ids;
  for (auto& t : tweens)
    if (!t.dead && t.target == target) ids.push_back(t.id);
  for (uint64_t id : ids) Kill(id, complete);
}

void TweenManager::KillAll() {
  // Drops the tweens where they stand, with no last setter call and no completion callback.
  for (auto& t : tweens) t.dead = true;
  if (!updating) tweens.clear();
}

void TweenManager::Update(double dt) {
  updating = true;
  // Tweens created by callbacks during this pass start on the next one.
  size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    if (tweens[i].dead) continue;
    Tween& t = tweens[i];
    // The tolerance lets a wait of whole ticks end on its tick, as the scheduler's waits do.
    constexpr double EPSILON = 1e-6;
    t.elapsed += dt;
    if (t.elapsed < t.delay - EPSILON) continue;
    if (!t.started) {
      t.started = true;
      // The speed becomes a time here: a distance of 10 at 4 units per second lasts 2.5 seconds. A
      // speed of 0 or less gives 0, which finishes the tween in this same update.
      if (t.speedBased) t.duration = t.duration > 0.0f ? t.distance / t.duration : 0.0f;
    }
    // Elapsed time includes the delay: with a delay of 0.5 and a duration of 2, an elapsed time of
    // 1.5 gives 1.0 active and a progress of 0.5 before easing.
    double active = std::max(0.0, t.elapsed - t.delay);
    if (t.duration <= 0.0f || active >= t.duration - EPSILON) {
      Finish(tweens[i], true);
      continue;
    }
    float p = Evaluate(t.ease, static_cast<float>(active / t.duration));
    auto apply = t.apply;  // the setter may create tweens and move the vector
    apply(p);
  }
  updating = false;
  std::erase_if(tweens, [](const Tween& x) { return x.dead; });
}

}  // namespace cryptmoor::platform
