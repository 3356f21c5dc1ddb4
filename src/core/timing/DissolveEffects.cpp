/*
 * Drives a dissolve material's value along a curve, one step per frame, in a coroutine. The public
 * methods pick the material and raise a running flag, which Run lowers at the end so the effect
 * can play again.
 */
#include "core/timing/DissolveEffects.h"

namespace cryptmoor {

DissolveEffects::DissolveEffects(platform::Scheduler& s) : scheduler(s), sequences(s) {}

void DissolveEffects::PlayDeathAnimation(bool isChapel, float animationTime) {
  if (isDeathAnimation) return;
  isDeathAnimation = true;
  DissolveMaterial& material = isChapel ? chapelDeathMaterial : deathMaterial;
  sequences.Start(Run(material, deathAnimation, animationTime, false, isDeathAnimation));
}

void DissolveEffects::PlaySpawnAnimation(float animationTime) {
  if (isSpawnAnimation) return;
  isSpawnAnimation = true;
  sequences.Start(Run(spawnMaterial, spawnAnimation, animationTime, true, isSpawnAnimation));
}

platform::Sequence DissolveEffects::Run(DissolveMaterial& material, const platform::AnimationCurve& curve,
                                        float animationTime, bool reversed, bool& running) {
  const double start = scheduler.Clock().Time();
  // A zero time would divide by zero; it is as instant as a negative one.
  if (animationTime > 0.0f) {
    while (true) {
      float t = static_cast<float>(scheduler.Clock().Time() - start);
      if (t > animationTime) break;
      float progress = t / animationTime;
      // With 0.5 of 2 seconds gone, progress is 0.25; a reversed run reads the curve at 0.75
      // instead.
      material.value = curve.Evaluate(reversed ? 1.0f - progress : progress);
      co_await platform::EndOfFrame();
    }
  }
  // Frames rarely land exactly on the end time, so the final value is set outright.
  material.value = curve.Evaluate(reversed ? 0.0f : 1.0f);
  running = false;
}

}  // namespace cryptmoor
