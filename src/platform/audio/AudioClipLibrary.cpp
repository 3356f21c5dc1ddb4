/*
 * Hands out pointers to clips it goes on owning, looking files up by path.
 */
#include "platform/audio/AudioClipLibrary.h"

namespace cryptmoor::platform {

const AudioClip* AudioClipLibrary::Load(const std::filesystem::path& file) {
  // Normalising the text of the path makes "sfx/./a.ogg" and "sfx/a.ogg" one key.
  const auto normal = file.lexically_normal();
  auto found = byFile.find(normal);
  if (found == byFile.end()) found = byFile.emplace(normal, AudioClip::Open(normal)).first;
  return found->second.get();
}

const AudioClip* AudioClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  made.push_back(std::move(clip));
  return made.back().get();
}

}  // namespace cryptmoor::platform
