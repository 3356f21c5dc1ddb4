#pragma once
// Every sound entity of the game, read from content. Clips are files under one clip folder (by default
// where the sound package installs its data); a clip that is not there is logged and left out, so a
// machine without the package plays a silent game rather than refusing to start.
#include "platform/audio/AudioClipLibrary.h"
#include "presentation/SoundEntity.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace cryptmoor {

class ContentErrors;

class SoundCatalog {
 public:
  static constexpr const char* FILE_NAME = "sounds.json";
  // Overrides the clip folder the content names.
  static constexpr const char* CLIP_FOLDER_ENV = "CRYPTMOOR_SOUND_DIR";

  // Reads the list. Problems with the file itself go to `errors`; missing clips do not. An empty
  // `clipFolder` means: the environment override, else the folder the content names.
  bool Load(const std::filesystem::path& file, ContentErrors& errors, const std::filesystem::path& clipFolder = {});

  SoundEntity* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<SoundEntity>>& All() const { return sounds; }
  const std::filesystem::path& ClipFolder() const { return clipFolder; }
  platform::AudioClipLibrary& Clips() { return clips; }

 private:
  std::filesystem::path clipFolder;
  platform::AudioClipLibrary clips;
  std::vector<std::unique_ptr<SoundEntity>> sounds;
};

}  // namespace cryptmoor
