#pragma once
// The animations a character's visuals ask for by trigger (Part of the look: "attack", "headshot",
// "legshot", "punch", "retreat", "switch", "take damage", "action", "stun", "idle"), played as short timed
// clips on the figure's parts and always ending in the idle pose; a stunned figure sways until it is told
// otherwise. Each clip is a few key poses eased into one another. Idle is still: a figure that is not
// acting costs nothing to draw.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace cryptmoor {

// How far a figure is from standing still, in its own space (the art looks left: forward is −x).
struct FigurePose {
  platform::Vec2 offset;  // the whole figure above its shadow
  float lean = 0;         // the body, degrees counter-clockwise (a left-looking figure leans forward)
  float head = 0;         // the head, degrees
  float arm = 0;          // the front arm and what it holds, degrees (negative swings it forward and up)
  float flash = 0;        // 0..1: the red of a hit
  bool operator==(const FigurePose&) const = default;
};

class CharacterAnimator {
 public:
  struct Key {
    float time;
    FigurePose pose;
  };

  // Starts the trigger's clip from the pose the figure has now; "idle" (or a trigger without a clip)
  // eases back to rest.
  void Trigger(const std::string& trigger);
  // Back to rest at once.
  void ResetToIdle();
  void SetStunned(bool stunned);
  // Advances by `dt` seconds; true when the pose changed.
  bool Step(float dt);

  const FigurePose& Pose() const { return pose; }
  const std::string& Playing() const { return playing; }
  bool Animating() const { return !playing.empty() || stunned || !(pose == FigurePose{}); }
  // The clip of a trigger; empty for one without (idle).
  static const std::vector<Key>& Clip(const std::string& trigger);
  static float Duration(const std::string& trigger);

 private:
  FigurePose Sample(float t) const;

  std::string playing;
  std::vector<Key> keys;  // the clip, its first key the pose it started from
  float elapsed = 0;
  bool stunned = false;
  float stunTime = 0;
  FigurePose pose;
};

}  // namespace cryptmoor
