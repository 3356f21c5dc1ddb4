// cryptmoor-sim records and save stats: the hall of fame of a data folder and a run's five statistics tabs,
// worked out by the same models the high-scores screen and the end-of-run popup draw, as JSON. A test
// that drives the game's window compares what it shows with this.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>

#include "SaveCommand.h"
#include "SimCommand.h"
#include "core/EnumNames.h"
#include "core/content/CatalogScope.h"
#include "core/content/ContentSet.h"
#include "core/data/SaveLoad.h"
#include "core/data/SnapshotGraph.h"
#include "online/Achievements.h"
#include "online/RecordsBook.h"
#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "ui/models/HallOfFameModel.h"
#include "ui/models/RunStatisticsModel.h"

namespace cryptmoor::sim {

namespace {

// Both commands in here use this one option set, so the default language holds for whichever of
// them is run without --language.
struct TextOptions {
  std::string language = "en";
};

// The content and the texts of one language, for as long as the tool runs.
std::unique_ptr<CatalogScope> LoadContent(const CommonOptions& common, const TextOptions& options) {
  // The scope is handed to the caller as a pointer because the models read its Content(); the
  // caller has to keep it until its JSON is written. A null result means the reason is already on
  // stderr.
  auto catalogs = std::make_unique<CatalogScope>(ResolveContentDir(common));
  if (!catalogs->Ok()) {
    std::cerr << catalogs->Errors() << "the content does not load\n";
    return nullptr;
  }
  // The language is chosen before the table is moved into the global slot, so an unknown language
  // leaves the global texts untouched.
  platform::Localization texts(std::filesystem::path(ResolveContentDir(common)) / "lang");
  if (!texts.SetCurrentLanguage(options.language)) {
    std::cerr << "no language " << options.language << "\n";
    return nullptr;
  }
  platform::SetGlobalLocalization(std::move(texts));
  return catalogs;
}

// Decodes one statistics file and prints its tabs. Unlike Records it never sets the data folder,
// since the file is named by its path. Failure of the content, the read or the decoding gives 1
// and prints no JSON.
int Stats(const CommonOptions& common, const TextOptions& options, const std::string& file) {
  auto catalogs = LoadContent(common, options);
  if (!catalogs) return 1;
  std::string error;
  const auto bytes = platform::ReadWholeFile(file, SaveLoad::MAX_FILE_BYTES, &error);
  if (!bytes) {
    std::cerr << file << ": " << error << "\n";
    return 1;
  }
  // The span only points into bytes, so bytes has to stay alive until decoding is done.
  const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  const auto data = SnapshotGraph::DecodeEventsData(span, error);
  if (!data) {
    std::cerr << file << ": not a statistics file: " << error << "\n";
    return 1;
  }
  std::cout << RunStatisticsModel(*data, catalogs->Content(), nullptr).ToJson().dump(2) << "\n";
  return 0;
}

// Builds the hall from the records of the data folder and writes one entry per table. Only content
// that does not load makes it return 1.
int Records(const CommonOptions& common, const TextOptions& options) {
  auto catalogs = LoadContent(common, options);
  if (!catalogs) return 1;
  // The override has to come before PreferencesFile() and the record book, which look for their
  // files afterwards. An empty option leaves the usual folder in force.
  if (!common.dataDir.empty()) platform::SetDataDirOverride(common.dataDir);
  // The achievements decide whether Extreme's table is shown: the folder's own preferences.
  platform::Preferences preferences(platform::PreferencesFile());
  Achievements achievements(preferences);
  RecordsBook book;
  HallOfFameModel hall;
  hall.Refresh(book, achievements, catalogs->Content());
  nlohmann::json out = {{"damagedNote", hall.damagedNoteShown}, {"tables", nlohmann::json::array()}};
  // Tables that the screen hides are written too, with shown set to false, so a reader must test
  // that flag.
  for (const HallOfFameTable& table : hall.Tables()) {
    nlohmann::json rows = nlohmann::json::array();
    for (size_t i = 0; i < table.rows.size(); ++i) {
      const HallOfFameRow& row = table.rows[i];
      // The statistics are looked up by the row's index within its table, not by its rank. A row
      // without them stays in the list with null in their place.
      const auto statistics = hall.View(table.difficulty, i);
      rows.push_back({{"rank", row.rank},
                      {"score", row.score},
                      {"hero", std::string(EnumName(row.hero))},
                      {"heroName", row.heroName},
                      {"daily", row.isDailyChallenge},
                      {"date", row.date},
                      {"seed", row.seed},
                      {"statistics", statistics ? statistics->ToJson() : nlohmann::json(nullptr)}});
    }
    out["tables"].push_back(
        {{"difficulty", std::string(EnumName(table.difficulty))}, {"shown", table.shown}, {"rows", rows}});
  }
  std::cout << out.dump(2) << "\n";
  return 0;
}

// The setup function returns before the command line is parsed, so the callback holds shared
// pointers to the storage the options write into. The common options are held by reference,
// because main keeps them alive past the parse.
SaveToolRegistrar statsTool([](CLI::App& save, CommonOptions& common) {
  auto* stats = save.add_subcommand("stats", "Print the five end-of-run tabs of a statistics FILE as JSON");
  auto file = std::make_shared<std::string>();
  auto options = std::make_shared<TextOptions>();
  stats->add_option("FILE", *file, "A run's statistics file (records/<digits>.dat)")->required();
  stats->add_option("--language", options->language, "Language of the texts (en, uk)");
  stats->callback([&common, file, options] { ExitCode() = Stats(common, *options, *file); });
});

// Here a static local outlives the setup function, which is why the callback can use the options
// without capturing them.
Registrar reg("records", [](CLI::App& root, CommonOptions& common) {
  static TextOptions options;
  auto* sub = root.add_subcommand(
      "records",
      "Print the hall of fame of the data folder as the high-scores screen shows it, with each run's tabs");
  AddCommonOptions(*sub, common);
  sub->add_option("--language", options.language, "Language of the texts (en, uk)");
  sub->callback([&common] { ExitCode() = Records(common, options); });
});

}  // namespace

}  // namespace cryptmoor::sim
