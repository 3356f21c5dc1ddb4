// `cryptmoor-sim sounds`: every sound entity with its channel, flags and whether its clips are installed.
// With --play NAME it also plays that sound through the sound device, in real time, as the game would.
#include "SimCommand.h"
#include "platform/Random.h"

#include "core/ContentErrors.h"
#include "core/EnumNames.h"
#include "platform/TimeServices.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "core/timing/DelayedCalls.h"
#include "presentation/DelayedCallsSoundTiming.h"
#include "presentation/SoundCatalog.h"
#include "presentation/SoundChannels.h"
#include "presentation/SoundManager.h"

#include <SFML/System/Sleep.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

namespace cryptmoor::sim {

namespace {

// An empty sound folder leaves the choice to the catalog, and an empty play name means that the
// command only lists.
struct SoundsOptions {
  std::string soundDir;
  std::string play;
  double seconds = 5.0;
};

// Joins the names of the set flags with commas, so a looping sound with random pitch gives
// "loop,pitch". A sound with none gives "-", which keeps the column from being blank.
std::string Flags(const SoundEntity& sound) {
  std::string flags;
  auto add = [&flags](bool on, const char* name) {
    if (!on) return;
    if (!flags.empty()) flags += ",";
    flags += name;
  };
  add(sound.isLooping, "loop");
  add(sound.isResumable, "resume");
  add(sound.IsMusicPlaylist(), "playlist");
  add(sound.randomizePitch, "pitch");
  return flags.empty() ? "-" : flags;
}

// Returns 2 for a name the catalog does not have, as for a usage error, and 1 for a known sound
// that has no clip to play.
int PlayThroughDevice(SoundCatalog& catalog, const SoundsOptions& options) {
  SoundEntity* sound = catalog.Find(options.play);
  if (!sound) {
    std::cerr << "sounds: no sound named \"" << options.play << "\"\n";
    return 2;
  }
  if (sound->clips.empty()) {
    std::cerr << "sounds: \"" << options.play << "\" has no installed clip\n";
    return 1;
  }
  // Each object from here to the manager is built on references to earlier ones, so the order of
  // declaration matters; they are destroyed in reverse, the manager first.
  platform::AudioEngine engine(platform::OpenAudioBackend(false));
  std::cout << "playing " << sound->name << " on " << EnumName(sound->type) << " through the "
            << engine.Backend().Name() << " backend\n";
  platform::TimeServices time;
  SoundChannels channels(engine);
  DelayedCalls delayedCalls(time.scheduler);
  DelayedCallsSoundTiming timing(delayedCalls);
  platform::Random random;
  SoundManager manager(channels, time.tweens, timing, random);
  manager.Play(sound);
  // Half a second is added to the clip so its end is heard. With the default limit of 5, a clip of
  // 2 seconds plays for 2.5 and one of 60 is cut at 5. Only the first clip is measured, also for a
  // playlist.
  const double length = std::min(options.seconds, sound->clips.front()->Length() + 0.5);
  for (int64_t tick = 0, n = platform::GameClock::TicksFor(length); tick < n; ++tick) {
    // Game time moves first, so the engine is updated with the delta of this tick. The sleep then
    // holds the loop to about real time, which the sound device needs.
    time.Step();
    engine.Update(time.clock.DeltaTime());
    sf::sleep(sf::seconds(static_cast<float>(platform::GameClock::TICK_SECONDS)));
  }
  return 0;
}

// Lists the catalog and then plays the chosen sound, if there is one. Missing clips are only
// counted; they do not change the exit code.
int RunSounds(const CommonOptions& common, const SoundsOptions& options) {
  const auto file = std::filesystem::path(ResolveContentDir(common)) / SoundCatalog::FILE_NAME;
  SoundCatalog catalog;
  ContentErrors errors;
  const bool loaded = catalog.Load(file, errors, options.soundDir);
  // Errors are printed even when loading succeeds, so a catalog can be listed and still complain.
  if (!errors.Empty()) std::cerr << errors.ToString();
  if (!loaded) return 1;

  std::cout << "clip folder: " << catalog.ClipFolder().string() << "\n";
  std::cout << fmt::format("{:<22} {:<8} {:<22} {:>6} {:>7}\n", "sound", "channel", "flags", "volume", "clips");
  size_t incomplete = 0;
  for (const auto& sound : catalog.All()) {
    // A sound is complete when as many clips were loaded as it names files. Two loaded of three
    // shows 2/3 and missing.
    const bool complete = sound->clips.size() == sound->clipFiles.size();
    if (!complete) ++incomplete;
    std::cout << fmt::format("{:<22} {:<8} {:<22} {:>6.2f} {:>3}/{:<3}{}\n", sound->name, EnumName(sound->type),
                             Flags(*sound), sound->volumeScale, sound->clips.size(), sound->clipFiles.size(),
                             complete ? "" : " missing");
  }
  std::cout << catalog.All().size() << " sounds, " << incomplete << " with missing clips\n";
  if (!options.play.empty()) return PlayThroughDevice(catalog, options);
  return 0;
}

// The options are static so that they are still there when the parser writes to them and runs the
// callback.
Registrar reg("sounds", [](CLI::App& root, CommonOptions& common) {
  static SoundsOptions options;
  auto* sub = root.add_subcommand("sounds", "List every sound entity with its channel, flags and clips");
  AddCommonOptions(*sub, common);
  sub->add_option("--sound-dir", options.soundDir,
                  "Folder the clips are read from (default: content's, or "
                  "$CRYPTMOOR_SOUND_DIR)");
  sub->add_option("--play", options.play, "Also play this sound through the sound device");
  sub->add_option("--seconds", options.seconds, "Longest time to play for (with --play)");
  sub->callback([&common] { ExitCode() = RunSounds(common, options); });
});

}  // namespace

}  // namespace cryptmoor::sim
