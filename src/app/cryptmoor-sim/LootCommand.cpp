// cryptmoor-sim loot: the designers' view of every loot container of the content, floor by floor: the
// expected values, the chance of finding nothing and the share of every card.
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "SimCommand.h"
#include "SimJson.h"
#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"
#include "cards/LootInfo.h"
#include "core/content/CatalogScope.h"
#include "platform/Random.h"

namespace cryptmoor::sim {

namespace {

struct LootOptions {
  int32_t floor = 0;  // 0: every floor
  bool json = false;
};

// The ordered JSON type keeps the keys in the order they are added here, so reordering these lines
// reorders the output.
nlohmann::ordered_json StatJson(int32_t floor, const LootStat& stat) {
  nlohmann::ordered_json entry;
  entry["floor"] = floor;
  entry["lootValue"] = stat.lootValue;
  entry["goldValue"] = stat.goldValue;
  entry["totalValue"] = stat.totalValue;
  entry["zeroLootChance"] = stat.zeroLootChance;
  entry["lootPercentage"] = stat.lootPercentage;
  entry["lootItemsNumber"] = MapJson(stat.lootItemsNumber);
  entry["lootCategoryNumber"] = MapJson(stat.lootCategoryNumber);
  return entry;
}

// The text view is shorter than StatJson's: it leaves out the item and category counts.
void PrintStat(int32_t floor, const LootStat& stat) {
  std::printf("  floor %2d  loot %7.2f  gold %7.2f  total %7.2f  nothing %s\n", floor, stat.lootValue, stat.goldValue,
              stat.totalValue, stat.zeroLootChance.c_str());
  for (const auto& line : stat.lootPercentage) std::printf("      %s\n", line.c_str());
}

int RunLoot(const std::string& contentDir, const LootOptions& options) {
  CatalogScope scope(contentDir);
  if (!scope.Ok()) {
    std::cerr << scope.Errors() << "content in " << contentDir << " does not load\n";
    return 1;
  }
  ContentSet& content = scope.Content();
  const int32_t maxLevel = content.MaxLevel();
  // 0 passes because it stands for every floor. With 8 floors, -1 and 9 are refused with status 2.
  if (options.floor < 0 || options.floor > maxLevel) {
    std::cerr << "floor " << options.floor << " is not one of 1 to " << maxLevel << "\n";
    return 2;
  }
  // Card prices follow the content's inflation of each floor.
  platform::Random random;
  CardGame game(random);
  // The game keeps a pointer into the content, so `scope` must outlive it, and both fields are set
  // before CalculateStats is given the game.
  game.inflationLevel = &content.inflationLevel;
  game.maxLevel = maxLevel;

  nlohmann::ordered_json containers = nlohmann::ordered_json::array();
  for (const auto& templ : content.itemTemplates) {
    if (!templ->IsLootable() || !templ->loot) continue;
    // The statistics are worked out on a copy, which leaves the loaded content's own loot entry as
    // it was.
    LootInfo loot = *templ->loot;
    loot.CalculateStats(maxLevel, game);
    nlohmann::ordered_json floors = nlohmann::ordered_json::array();
    // The heading is printed before any floor is looked at, so a container whose floors are all
    // skipped still shows its name; in JSON it gets an empty floor list.
    if (!options.json) std::printf("%s (loot \"%s\")\n", templ->name.c_str(), loot.id.c_str());
    for (int32_t floor = 1; floor <= maxLevel; ++floor) {
      // CalculateStats has already covered floors 1 to maxLevel; --floor only narrows what is
      // shown.
      if (options.floor != 0 && floor != options.floor) continue;
      // A floor whose loot has no entries has no statistics to show.
      if (loot.loot.GetProperty(floor).lootProbabilities.empty()) continue;
      // Statistics are stored from index 0, so floor 1 reads entry 0.
      const LootStat& stat = loot.lootStats[static_cast<size_t>(floor - 1)];
      if (options.json) {
        floors.push_back(StatJson(floor, stat));
      } else {
        PrintStat(floor, stat);
      }
    }
    if (options.json) {
      nlohmann::ordered_json entry;
      entry["container"] = templ->name;
      entry["loot"] = loot.id;
      entry["floors"] = floors;
      containers.push_back(entry);
    }
  }
  // JSON has to be one array, so it is gathered and printed at the end, while the text lines go
  // out as each container is done.
  if (options.json) std::cout << containers.dump(2) << "\n";
  return 0;
}

// Static, since the callback reads the options after this function has returned.
Registrar reg("loot", [](CLI::App& root, CommonOptions& common) {
  static LootOptions options;
  auto* sub = root.add_subcommand("loot", "Print every loot container's statistics per floor");
  AddCommonOptions(*sub, common);
  sub->add_option("--floor", options.floor, "Only this floor (default: every floor)");
  sub->add_flag("--json", options.json, "JSON instead of text");
  sub->callback([&common]() { ExitCode() = RunLoot(ResolveContentDir(common), options); });
});

}  // namespace

}  // namespace cryptmoor::sim
