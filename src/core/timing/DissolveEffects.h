#pragma once
// The dissolve effects that make a character appear and die. Their progress is state (material, shader
// value, current value) that the renderer reads; only one death and one spawn effect run at a time.
#include "platform/AnimationCurve.h"
#include "platform/Scheduler.h"

#include <string>

namespace cryptmoor {

struct DissolveMaterial {
  std::string name;         // the material the renderer draws with
  std::string shaderValue;  // the shader parameter the effect drives
  float value = 0.0f;
};

class DissolveEffects {
 public:
  explicit DissolveEffects(platform::Scheduler& scheduler);

  // Ignored while a death effect runs. A holy death burns, any other dissolves. A negative or zero time
  // sets the final value at once.
  void PlayDeathAnimation(bool isChapel, float animationTime);
  // Ignored while a spawn effect runs; the curve is read backwards, from 1 to 0.
  void PlaySpawnAnimation(float animationTime);

  bool isDeathAnimation = false;
  bool isSpawnAnimation = false;
  DissolveMaterial spawnMaterial{"Spawn", "Disolve_Value"};
  DissolveMaterial deathMaterial{"Death", "Disolve_Value"};
  DissolveMaterial chapelDeathMaterial{"ChapelDeath", "Burn_Value"};
  platform::AnimationCurve spawnAnimation = platform::AnimationCurve::Linear(0.0f, 1.0f);
  platform::AnimationCurve deathAnimation = platform::AnimationCurve::Linear(0.0f, 1.0f);

 private:
  platform::Sequence Run(DissolveMaterial& material, const platform::AnimationCurve& curve, float animationTime,
                         bool reversed, bool& running);

  platform::Scheduler& scheduler;
  platform::SequenceOwner sequences;
};

}  // namespace cryptmoor
