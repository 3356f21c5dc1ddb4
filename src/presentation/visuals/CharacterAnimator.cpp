#include "presentation/visuals/CharacterAnimator.h"

#include <cmath>
#include <map>
#include <numbers>

namespace cryptmoor {

namespace {

// How long a figure takes to settle back to rest when it is told "idle" mid-move.
constexpr float SETTLE_TIME = 0.15f;
// The sway of a stunned figure: one period, and how far head and body go.
constexpr float STUN_PERIOD = 1.1f;
constexpr float STUN_HEAD = 9.0f;
constexpr float STUN_LEAN = 4.0f;

FigurePose P(float x, float y, float lean, float head, float arm, float flash = 0) {
  return {{x, y}, lean, head, arm, flash};
}

const std::map<std::string, std::vector<CharacterAnimator::Key>>& Clips() {
  // Each clip starts where the figure is (the key at 0 is replaced) and ends at rest.
  static const std::map<std::string, std::vector<CharacterAnimator::Key>> clips = {
      // A wind-up, a step forward with the swing, and back.
      {"attack",
       {{0, {}},
        {0.14f, P(4, 0, -6, 0, 38)},
        {0.27f, P(-16, 0, 10, 4, -78)},
        {0.4f, P(-10, 0, 6, 2, -60)},
        {0.56f, {}}}},
      // The same swing aimed high, rising on the toes.
      {"headshot",
       {{0, {}},
        {0.14f, P(4, 0, -8, -4, 30)},
        {0.27f, P(-14, 5, 6, 6, -118)},
        {0.4f, P(-9, 2, 4, 3, -100)},
        {0.56f, {}}}},
      // Aimed low, bending forward.
      {"legshot",
       {{0, {}},
        {0.14f, P(4, 0, -4, 0, 40)},
        {0.27f, P(-16, -3, 18, 8, -34)},
        {0.4f, P(-10, -2, 12, 5, -30)},
        {0.56f, {}}}},
      // A quick lunge with the fist straight out.
      {"punch", {{0, {}}, {0.1f, P(5, 0, -5, 0, 20)}, {0.2f, P(-24, 0, 12, 4, -92)}, {0.46f, {}}}},
      // A hop back, away from the enemy.
      {"retreat", {{0, {}}, {0.18f, P(20, 12, -10, -6, 18)}, {0.34f, P(22, 0, -4, -2, 8)}, {0.52f, {}}}},
      // A jump over the other fighter's head.
      {"switch", {{0, {}}, {0.28f, P(0, 26, 0, 0, -24)}, {0.6f, {}}}},
      // Knocked back, flashing red.
      {"take damage", {{0, {}}, {0.07f, P(10, 0, -12, -10, 16, 1)}, {0.22f, P(6, 0, -6, -4, 8, 0.5f)}, {0.42f, {}}}},
      // Holding something up (a potion, a roar).
      {"action", {{0, {}}, {0.18f, P(0, 2, -3, -8, -140)}, {0.52f, P(0, 2, -3, -8, -136)}, {0.72f, {}}}},
      // Reeling, before the sway of the stun takes over.
      {"stun", {{0, {}}, {0.1f, P(7, 0, -8, -12, 12)}, {0.32f, {}}}},
  };
  return clips;
}

float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

FigurePose Mix(const FigurePose& a, const FigurePose& b, float t) {
  auto m = [t](float x, float y) { return x + (y - x) * t; };
  return {{m(a.offset.x, b.offset.x), m(a.offset.y, b.offset.y)},
          m(a.lean, b.lean),
          m(a.head, b.head),
          m(a.arm, b.arm),
          m(a.flash, b.flash)};
}

}  // namespace

const std::vector<CharacterAnimator::Key>& CharacterAnimator::Clip(const std::string& trigger) {
  static const std::vector<Key> none;
  const auto it = Clips().find(trigger);
  return it == Clips().end() ? none : it->second;
}

float CharacterAnimator::Duration(const std::string& trigger) {
  const auto& clip = Clip(trigger);
  return clip.empty() ? 0.0f : clip.back().time;
}

void CharacterAnimator::Trigger(const std::string& trigger) {
  keys = Clip(trigger);
  if (keys.empty()) {
    // Idle: settle from wherever the figure is.
    if (pose == FigurePose{}) {
      playing.clear();
      return;
    }
    keys = {{0, {}}, {SETTLE_TIME, {}}};
  }
  keys.front().pose = pose;
  playing = trigger;
  elapsed = 0;
}

void CharacterAnimator::ResetToIdle() {
  playing.clear();
  keys.clear();
  stunned = false;
  pose = {};
}

void CharacterAnimator::SetStunned(bool value) {
  if (stunned == value) return;
  stunned = value;
  stunTime = 0;
  // Coming out of a stun eases back to rest.
  if (!stunned && playing.empty() && !(pose == FigurePose{})) Trigger("idle");
}

FigurePose CharacterAnimator::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().pose;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    return Mix(keys[i - 1].pose, keys[i].pose, span > 0 ? Smooth((t - keys[i - 1].time) / span) : 1.0f);
  }
  return keys.back().pose;
}

bool CharacterAnimator::Step(float dt) {
  FigurePose next;
  if (!playing.empty()) {
    elapsed += dt;
    next = Sample(elapsed);
    if (elapsed >= keys.back().time) {
      playing.clear();
      keys.clear();
    }
  }
  if (stunned && playing.empty()) {
    stunTime += dt;
    const float wave = std::sin(stunTime * 2 * std::numbers::pi_v<float> / STUN_PERIOD);
    next.head = wave * STUN_HEAD;
    next.lean = wave * STUN_LEAN;
  }
  if (next == pose) return false;
  pose = next;
  return true;
}

}  // namespace cryptmoor
