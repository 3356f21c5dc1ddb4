#pragma once
// The game's sound: the sound entities of the content over an audio engine (a device in the window,
// a silent one for tools and tests), played by id from wherever the game asks for a sound.
#include <filesystem>
#include <set>
#include <string>

#include "platform/Random.h"
#include "platform/audio/AudioEngine.h"
#include "presentation/DelayedCallsSoundTiming.h"
#include "presentation/SoundCatalog.h"
#include "presentation/SoundChannels.h"
#include "presentation/SoundManager.h"

namespace cryptmoor {

class Game;

class GameAudio {
 public:
  // A sound list that cannot be read leaves a quiet game (the reason is logged); missing clips only
  // leave their sounds out.
  GameAudio(Game& game, const std::filesystem::path& contentDir, bool silent);

  // Unknown ids are logged once each and otherwise ignored.
  void Play(const std::string& soundId);
  void Update(double deltaSeconds) { engine.Update(deltaSeconds); }

  SoundCatalog catalog;
  // Clip picks, start positions and pitches draw from here, never from the run's generator: only a game
  // with sound plays them, and a run must play out the same in the window and headless.
  platform::Random random{0x50f7};
  platform::AudioEngine engine;
  SoundChannels channels;
  DelayedCallsSoundTiming timing;
  SoundManager manager;

 private:
  std::set<std::string> reported;
};

}  // namespace cryptmoor
