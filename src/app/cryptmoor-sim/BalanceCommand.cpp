// cryptmoor-sim balance: the designers' balancing estimates of every floor of the content.
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "SimCommand.h"
#include "SimJson.h"
#include "cards/CardGame.h"
#include "core/content/CatalogScope.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "level/StandaloneFloorServices.h"
#include "platform/Random.h"

namespace cryptmoor::sim {

namespace {

// The defaults here apply whenever an option is not given; the command below binds its options
// directly to these fields.
struct BalanceOptions {
  int32_t samples = LevelDescription::MAX_STORED_ROOM_QUANTITIES;
  bool json = false;
  int32_t seed = 1;
};

// Returns 1 when the content does not load or when at least one floor fails its checks, else 0. A
// failing floor does not stop the others from being estimated.
int RunBalance(const std::string& contentDir, const BalanceOptions& options) {
  CatalogScope scope(contentDir);
  if (!scope.Ok()) {
    std::cerr << scope.Errors() << "content in " << contentDir << " does not load\n";
    return 1;
  }
  ContentSet& content = scope.Content();
  // The sample floors' seeds come from one generator seeded with --seed; card prices in the loot estimates
  // follow the content's inflation of each floor.
  StandaloneFloorServices tool(options.seed);
  // A pointer into the loaded content, so the content scope has to stay alive for as long as the
  // card tool is used. It is declared first and therefore destroyed last.
  tool.cards.inflationLevel = &content.inflationLevel;
  tool.cards.maxLevel = content.MaxLevel();
  // One generator serves all floors in turn. Since the sample seeds are drawn from a single
  // sequence, the same --seed and --samples repeat a run.
  LevelGenerator generator(tool.Services());
  nlohmann::ordered_json floors = nlohmann::ordered_json::array();
  if (!options.json) {
    std::printf("%5s %6s %7s %6s %7s %9s %9s %7s %7s %7s %7s %7s %7s %7s %6s\n", "floor", "median", "size", "food",
                "enemies", "turns/kill", "dmg/life", "xpEnemy", "xpRooms", "xpTotal", "goldEn", "loot", "goldRm",
                "value", "cards");
  }
  int result = 0;
  for (auto& info : content.levelsInfo) {
    // The floor is sampled before its estimate is calculated, and levelStats is read only once
    // CalculateStats has succeeded.
    info->UpdateLevelStats(generator, options.samples);
    if (!info->CalculateStats(tool.cards)) {
      std::cerr << "floor " << info->number << ": a variation fails its probability checks\n";
      // The failure is kept for the exit code while the loop goes on. The floor then has no table
      // row and no entry in the JSON array, only the message on stderr.
      result = 1;
      continue;
    }
    const LevelStat& s = info->levelStats;
    std::string medians;
    for (const auto& variation : info->levelVariations) {
      // Joins the medians of the floor's variations into one column, for example "12/15/9" for
      // three variations.
      medians += (medians.empty() ? "" : "/") + std::to_string(variation.medianRoomQuantity);
    }
    // The JSON entry carries unrounded values and more detail than the table: food per room and
    // the two loot maps appear only here. The ordered type keeps the keys in the order they are
    // added.
    if (options.json) {
      nlohmann::ordered_json entry;
      entry["floor"] = info->number;
      entry["medianRoomQuantities"] = nlohmann::ordered_json::array();
      for (const auto& variation : info->levelVariations) {
        entry["medianRoomQuantities"].push_back(variation.medianRoomQuantity);
      }
      entry["levelSize"] = s.levelSize;
      entry["foodFromRooms"] = s.foodFromRooms;
      entry["foodPerRoom"] = s.foodPerRoom;
      entry["enemiesNum"] = s.enemiesNum;
      entry["enemyTurnsToKill"] = s.enemyTurnsToKill;
      entry["enemyDamagePerLife"] = s.enemyDamagePerLife;
      entry["experienceFromEnemies"] = s.experienceFromEnemies;
      entry["experienceFromRevealedRooms"] = s.experienceFromRevealedRooms;
      entry["totalExperience"] = s.totalExperience;
      entry["goldFromEnemies"] = s.goldFromEnemies;
      entry["lootValue"] = s.lootValue;
      entry["goldFromRooms"] = s.goldFromRooms;
      entry["totalValue"] = s.totalValue;
      entry["totalCardsNumber"] = s.totalCardsNumber;
      entry["lootNumber"] = MapJson(s.lootNumber);
      entry["lootCategoryNumber"] = MapJson(s.lootCategoryNumber);
      floors.push_back(entry);
    } else {
      // The widths must match those of the heading printed before the loop, column by column, or
      // the table no longer lines up.
      std::printf("%5d %6s %7.1f %6.1f %7.2f %9.2f %9.2f %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %6.2f\n",
                  info->number, medians.c_str(), s.levelSize, s.foodFromRooms, s.enemiesNum, s.enemyTurnsToKill,
                  s.enemyDamagePerLife, s.experienceFromEnemies, s.experienceFromRevealedRooms, s.totalExperience,
                  s.goldFromEnemies, s.lootValue, s.goldFromRooms, s.totalValue, s.totalCardsNumber);
    }
  }
  // Printed once after the loop so that stdout holds a single document.
  if (options.json) std::cout << floors.dump(2) << "\n";
  return result;
}

Registrar reg("balance", [](CLI::App& root, CommonOptions& common) {
  // Static because the options and the callback use it after this function has returned.
  static BalanceOptions options;
  auto* sub = root.add_subcommand("balance", "Sample every floor's room count and print its balancing estimate");
  AddCommonOptions(*sub, common);
  sub->add_option("--samples", options.samples, "Test floors generated per variation");
  sub->add_option("--seed", options.seed, "Seed of the sampling");
  sub->add_flag("--json", options.json, "JSON instead of a table");
  sub->callback([&common]() { ExitCode() = RunBalance(ResolveContentDir(common), options); });
});

}  // namespace

}  // namespace cryptmoor::sim
