#pragma once
// Owns the clips of the game, one per file, so every sound naming the same file shares one clip (and a
// device backend decodes it once).
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace cryptmoor::platform {

class AudioClipLibrary {
 public:
  // The clip of `file`, opened on first request; null when the file is missing or unreadable (logged once).
  const AudioClip* Load(const std::filesystem::path& file);
  // Takes a clip made in memory; the library keeps it for as long as it lives.
  const AudioClip* Add(std::unique_ptr<AudioClip> clip);
  size_t Count() const { return byFile.size() + made.size(); }

 private:
  std::map<std::filesystem::path, std::unique_ptr<AudioClip>> byFile;  // null entries remember failures
  std::vector<std::unique_ptr<AudioClip>> made;
};

}  // namespace cryptmoor::platform
