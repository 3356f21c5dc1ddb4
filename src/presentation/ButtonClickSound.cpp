/*
 * Plays a sound when its target is clicked, through a listener registered in the constructor.
 */
#include "presentation/ButtonClickSound.h"

#include "presentation/IClickSoundTarget.h"
#include "presentation/SoundManager.h"

namespace cryptmoor {

ButtonClickSound::ButtonClickSound(SoundManager& sounds, IClickSoundTarget* target, SoundEntity* clickSound,
                                   platform::AudioSource* audioSource)
    : sounds(sounds), target(target), clickSound(clickSound), audioSource(audioSource) {
  if (!target) return;
  // The target may keep the listener longer than this object lives; the weak pointer shows when
  // `alive` is gone, before `this` is used.
  auto listener = [this, guard = std::weak_ptr<int>(alive)] {
    if (!guard.expired()) PlayClickSound();
  };
  // The button listener is only a fallback for a refused pointer listener, so one click does not
  // play twice.
  if (!target->AddPointerClickListener(listener) && target->IsButton()) target->AddButtonClickListener(listener);
}

void ButtonClickSound::PlayClickSound() {
  // A button that cannot be used stays silent even if the click reaches the listener.
  if (target && target->IsButton() && !target->IsInteractable()) return;
  if (!audioSource) {
    sounds.Play(clickSound);
  } else {
    sounds.PlayOneShot(audioSource, clickSound);
  }
}

}  // namespace cryptmoor
