// cryptmoor-sim dev: the developer actions on a saved run — give cards (and one worn copy), skill points,
// experience or a status, set the hero's health, put an enemy next to the hero, or move the run to another
// floor, reveal the whole floor — written back as a save file; it prints the rooms the hero can walk to. Designers use it to set up a situation and then continue it in the
// game; the interface tests use it to reach a battle (or a death) in a few steps.
#include <iostream>
#include <sstream>

#include "SimCommand.h"
#include "core/EnumNames.h"
#include "core/data/SaveLoad.h"
#include "core/data/SnapshotGraph.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/content/CatalogScope.h"
#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/Paths.h"

namespace cryptmoor::sim {

namespace {

struct DevOptions {
  std::string file;
  std::string out;
  std::string giveItems;  // comma-separated card ids
  std::string damagedItem;
  bool giveSkillPoints = false;
  int32_t giveExperience = 0;
  std::string giveStatus;
  int32_t loadLevel = 0;
  int32_t levelSeed = 0;
  std::string spawnEnemy;  // an enemy template name
  float health = 0.0f;     // 0: unchanged
  bool revealFloor = false;
  std::string language = "en";
};

std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::stringstream stream(text);
  std::string id;
  while (std::getline(stream, id, ',')) {
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

int RunDev(const DevOptions& options, const CommonOptions& common) {
  std::string error;
  const auto bytes = platform::ReadWholeFile(options.file, SaveLoad::MAX_FILE_BYTES, &error);
  if (!bytes) {
    std::cerr << "dev: cannot read " << options.file << ": " << error << "\n";
    return 1;
  }
  const auto* begin = reinterpret_cast<const uint8_t*>(bytes->data());
  auto record = SnapshotGraph::DecodeGameData({begin, bytes->size()}, error);
  if (!record) {
    std::cerr << "dev: " << options.file << " is not a save file: " << error << "\n";
    return 1;
  }
  std::optional<StatusType> status;
  if (!options.giveStatus.empty()) {
    status = ParseEnum<StatusType>(options.giveStatus);
    if (!status) {
      std::cerr << "dev: no status \"" << options.giveStatus << "\"\n";
      return 2;
    }
  }

  CatalogScope catalogs(ResolveContentDir(common));
  if (!catalogs.Ok()) {
    std::cerr << catalogs.Errors() << "\n";
    return 1;
  }
  // Lines the changes write to the log (a holy death in a revealed chapel) read as in the game.
  platform::Localization texts(std::filesystem::path(ResolveContentDir(common)) / "lang");
  texts.SetCurrentLanguage(options.language);
  platform::SetGlobalLocalization(std::move(texts));
  Game game(catalogs);
  GameManager& manager = game.Manager();
  manager.SetState(record);
  if (!manager.GetPlayer()) {
    std::cerr << "dev: the save's hero could not be restored\n";
    return 1;
  }
  if (options.loadLevel != 0) manager.DevLoadLevel(options.loadLevel, options.levelSeed);
  if (!options.giveItems.empty() || !options.damagedItem.empty()) {
    manager.DevGiveItems(SplitIds(options.giveItems), options.damagedItem);
  }
  if (options.giveSkillPoints) manager.DevGiveSkillPoints();
  if (options.giveExperience != 0) manager.DevGiveExperience(options.giveExperience);
  if (status) manager.DevGiveStatus(*status);
  if (options.health > 0.0f) manager.DevSetHealth(options.health);
  if (options.revealFloor) manager.DevRevealFloor();
  if (!options.spawnEnemy.empty()) {
    const std::optional<Cell> cell = manager.DevSpawnEnemy(options.spawnEnemy);
    if (!cell) {
      std::cerr << "dev: cannot put \"" << options.spawnEnemy
                << "\" next to the hero (no such enemy, or no room the hero can walk into)\n";
      return 2;
    }
    std::cout << "spawned " << options.spawnEnemy << " at " << cell->x << " " << cell->y << "\n";
  }
  game.Tick();
  // Where a script can click to walk.
  for (const Cell& cell : manager.DevWalkableNeighbours())
    std::cout << "neighbour " << cell.x << " " << cell.y << "\n";

  const auto encoded = SnapshotGraph::Encode(*manager.CreateSnapshot());
  const std::string out = options.out.empty() ? options.file : options.out;
  const std::string_view data(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  if (!platform::WriteFileAtomically(out, data, &error)) {
    std::cerr << "dev: cannot write " << out << ": " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << out << " (" << encoded.size() << " bytes)\n";
  return 0;
}

Registrar reg("dev", [](CLI::App& root, CommonOptions& common) {
  static DevOptions options;
  auto* sub = root.add_subcommand("dev", "Developer actions on a saved run, written back as a save file");
  AddCommonOptions(*sub, common);
  sub->add_option("file", options.file, "The save file to change")->required();
  sub->add_option("--out", options.out, "Write here instead of over the file");
  sub->add_option("--give-items", options.giveItems, "Card ids to give, comma-separated (one card each)");
  sub->add_option("--damaged-item", options.damagedItem, "A card id to give at durability 0.5");
  sub->add_flag("--give-sp", options.giveSkillPoints, "Give 2 skill points");
  sub->add_option("--give-experience", options.giveExperience, "Give this much experience");
  sub->add_option("--give-status", options.giveStatus, "Give a status by name (Bleeding, Tired, ...)");
  sub->add_option("--load-level", options.loadLevel, "Move the run to this floor (clamped to the floors there are)");
  sub->add_option("--level-seed", options.levelSeed, "The seed of that floor (0: a random one)");
  sub->add_option("--health", options.health, "Set the hero's health (at least 1, at most its maximum)")
      ->check(CLI::PositiveNumber);
  sub->add_option("--lang", options.language, "The language of the log lines the changes write (default en)");
  sub->add_flag("--reveal-floor", options.revealFloor,
                "Reveal the whole floor: every hidden room generated as the floor would roll it");
  sub->add_option("--spawn-enemy", options.spawnEnemy,
                  "Put this enemy (rat, goblin, ...) in a room next to the hero and print its cell");
  sub->callback([&common]() {
    if (!common.dataDir.empty()) platform::SetDataDirOverride(common.dataDir);
    ExitCode() = RunDev(options, common);
  });
});

}  // namespace

}  // namespace cryptmoor::sim
