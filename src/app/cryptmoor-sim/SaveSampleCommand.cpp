// cryptmoor-sim save sample: a run save made by playing a few turns with the simulated player.
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "SaveCommand.h"
#include "sim/SimRun.h"
#include "core/EnumNames.h"
#include "core/data/SnapshotGraph.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/content/CatalogScope.h"
#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

namespace cryptmoor::sim {

namespace {

// These defaults give a repeatable run when only --out is given: seed 1 and 30 turns.
struct SampleOptions {
  std::string out;
  int32_t seed = 1;
  std::string hero = "Monk";
  std::string difficulty = "Regular";
  int32_t turns = 30;
};

// Checks the options, plays the run in a data folder, then writes its snapshot to the out path. It
// returns 2 for a bad option, as main does for usage errors, and 1 when content, folder, run or
// writing fails.
int WriteSample(const CommonOptions& common, const SampleOptions& options) {
  auto difficulty = ParseEnum<Difficulty>(options.difficulty);
  if (!difficulty) {
    std::cerr << "unknown difficulty " << options.difficulty << " (Casual, Regular or Extreme)\n";
    return 2;
  }
  if (options.turns < 0) {
    std::cerr << "--turns must not be negative\n";
    return 2;
  }
  // The scope lives on the stack for the whole function, since the run below plays on its content.
  CatalogScope catalogs(ResolveContentDir(common));
  if (!catalogs.Ok()) {
    std::cerr << catalogs.Errors() << "the content does not load\n";
    return 1;
  }
  // The log lines the run writes name rooms and items in words, as the game's own saves do.
  platform::Localization texts(std::filesystem::path(ResolveContentDir(common)) / "lang");
  texts.SetCurrentLanguage("en");
  platform::SetGlobalLocalization(std::move(texts));
  // The run writes its own saves and records as it goes: never into the player's folder.
  std::filesystem::path dataDir = common.dataDir;
  bool owned = false;
  if (dataDir.empty()) {
    // mkdtemp needs the six trailing X characters and overwrites them in place, so the pattern
    // must be a writable string; afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "cryptmoor-sample-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::cerr << "no temporary data folder\n";
      return 1;
    }
    dataDir = pattern;
    // Only a folder made here is deleted at the end; one given with --data-dir stays with whatever
    // the run left in it.
    owned = true;
  }
  // The override and the preferences have to be in place before the run is constructed, because it
  // writes files as it plays.
  platform::SetDataDirOverride(dataDir);
  platform::SetGlobalPreferences(platform::Preferences());

  int code = 0;
  {
    // The inner block ends the run's life before the override is lifted and the folder removed, so
    // its destructor still sees the folder it played in.
    SimRun run(catalogs, RunSetup{options.hero, *difficulty, options.seed, false});
    const RunResult result = run.Play(options.turns);
    if (result.outcome == "error") {
      std::cerr << result.reason << "\n";
      // A run that ended before its turns were used up is still saved if it can give a snapshot,
      // and the message then carries the reason it ended.
      code = 1;
    } else if (auto snapshot = run.GetGame().Manager().CreateSnapshot()) {
      const std::vector<uint8_t> bytes = SnapshotGraph::Encode(*snapshot);
      std::string error;
      if (platform::WriteFileAtomically(
              options.out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        std::cout << fmt::format("{}: {} bytes, {} on floor {} at turn {} ({})\n", options.out, bytes.size(),
                                 result.hero, result.floor, result.turns,
                                 result.outcome == "playing" ? "still playing" : "the run ended: " + result.reason);
      } else {
        std::cerr << options.out << ": " << error << "\n";
        code = 1;
      }
    } else {
      std::cerr << "the run has nothing to save\n";
      code = 1;
    }
  }
  platform::SetDataDirOverride({});
  if (owned) {
    // With an error code, remove_all does not throw, so a folder that cannot be deleted does not
    // change the exit code.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return code;
}

// The options are static because the callback runs during parsing, after this setup function has
// returned.
SaveToolRegistrar sampleTool([](CLI::App& save, CommonOptions& common) {
  static SampleOptions options;
  auto* sample = save.add_subcommand("sample", "Play a few turns of a seeded run and write its save to --out");
  sample->add_option("--out", options.out, "The save file to write")->required();
  sample->add_option("--seed", options.seed, "Run seed");
  sample->add_option("--hero", options.hero, "Hero template name");
  sample->add_option("--difficulty", options.difficulty, "Casual, Regular or Extreme");
  sample->add_option("--turns", options.turns, "Turns to play before saving");
  sample->callback([&common]() { ExitCode() = WriteSample(common, options); });
});

}  // namespace

}  // namespace cryptmoor::sim
