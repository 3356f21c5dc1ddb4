/*
 * Loads the sound catalog once and plays entries from it by id, warning a single time about each
 * id it lacks.
 */
#include "core/game/GameAudio.h"

#include <spdlog/spdlog.h>

#include "core/ContentErrors.h"
#include "core/game/Game.h"

namespace cryptmoor {

// Members are built in the order the class declares them, so the engine exists before the
// channels, and the channels before the manager.
GameAudio::GameAudio(Game& game, const std::filesystem::path& contentDir, bool silent)
    : engine(platform::OpenAudioBackend(silent)),
      channels(engine),
      timing(game.delayedCalls),
      manager(channels, game.time.tweens, timing, random) {
  ContentErrors errors;
  if (!catalog.Load(contentDir / SoundCatalog::FILE_NAME, errors)) {
    spdlog::error("No sounds: {}", errors.ToString());
  }
}

void GameAudio::Play(const std::string& soundId) {
  if (soundId.empty()) return;
  if (SoundEntity* sound = catalog.Find(soundId)) {
    manager.Play(sound);
    return;
  }
  if (reported.insert(soundId).second) spdlog::warn("No sound \"{}\"", soundId);
}

}  // namespace cryptmoor
