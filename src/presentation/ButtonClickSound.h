#pragma once
// The click sound of one button. It hooks itself to the object's clicks when it is made and plays through
// the button's own audio source when it has one, else through the game's UI channel. A button that does
// not take clicks right now stays silent.
#include <memory>

namespace cryptmoor {

namespace platform {
class AudioSource;
}

class IClickSoundTarget;
class SoundEntity;
class SoundManager;

class ButtonClickSound {
 public:
  // `target` must outlive this component (both sit on the same object); `audioSource` is optional.
  ButtonClickSound(SoundManager& sounds, IClickSoundTarget* target, SoundEntity* clickSound,
                   platform::AudioSource* audioSource = nullptr);
  ButtonClickSound(const ButtonClickSound&) = delete;
  ButtonClickSound& operator=(const ButtonClickSound&) = delete;

  void PlayClickSound();

 private:
  SoundManager& sounds;
  IClickSoundTarget* target;
  SoundEntity* clickSound;
  platform::AudioSource* audioSource;
  std::shared_ptr<int> alive = std::make_shared<int>(0);  // listeners outliving the component do nothing
};

}  // namespace cryptmoor
