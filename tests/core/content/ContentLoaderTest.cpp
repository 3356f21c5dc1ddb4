#include <gtest/gtest.h>

#include <algorithm>

#include "ContentFixture.h"

namespace cryptmoor {
namespace {

using test::ContentCopy;

std::string AllErrors(const ContentLoadResult& result) { return result.errors.ToString(); }

bool HasError(const ContentLoadResult& result, const ContentError& expected) {
  const auto& all = result.errors.All();
  return std::find(all.begin(), all.end(), expected) != all.end();
}

TEST(ContentLoaderTest, ShippedContentLoadsClean) {
  const ContentLoadResult result = ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
  ASSERT_TRUE(result.Ok()) << AllErrors(result);
  const ContentSet& content = *result.content;
  EXPECT_EQ(content.roomTemplates.size(), 12u);
  EXPECT_EQ(content.heroTemplates.size(), 6u);
  EXPECT_GE(content.MaxLevel(), 9);
  for (auto id : ContentLoader::NAMED_CARD_IDS) EXPECT_NE(content.FindCard(std::string(id)), nullptr) << id;
  // Cross-references arrive resolved.
  const ItemTemplate* chest = content.FindItemTemplate("chest");
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(chest->loot, nullptr);
  EXPECT_EQ(chest->loot->id, "chest");
  const ItemTemplate* plant = content.FindItemTemplate("plant");
  ASSERT_NE(plant, nullptr);
  ASSERT_NE(plant->harvestCard, nullptr);
  EXPECT_EQ(plant->harvestCard->id, "berries");
  for (const auto& table : content.lootTables) {
    for (const auto& entry : table->cards) EXPECT_NE(entry.card, nullptr) << table->id;
    for (const auto& entry : table->lootTables) EXPECT_NE(entry.loot, nullptr) << table->id;
  }
  for (const auto& level : content.levelsInfo) {
    for (const auto& variation : level->levelVariations) {
      for (const auto& structure : variation.structProbabilities) EXPECT_NE(structure.levelStructInfo, nullptr);
    }
  }
}

// Each case breaks one thing in a copy of the shipped content and names the exact error it must produce.
struct BrokenCase {
  const char* name;
  const char* file;
  std::function<void(nlohmann::json&)> edit;
  ContentError expected;
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, ReportsFilePathAndProblem) {
  const BrokenCase& c = GetParam();
  ContentCopy copy;
  copy.Edit(c.file, c.edit);
  const ContentLoadResult result = copy.Load();
  EXPECT_FALSE(result.Ok());
  EXPECT_TRUE(HasError(result, c.expected)) << "wanted: " << c.expected.ToString() << "\ngot:\n" << AllErrors(result);
}

const BrokenCase BROKEN_CASES[] = {
    {"UnknownCardReference", "loot.json",
     [](nlohmann::json& j) { j["lootTables"][0]["cards"][0]["card"] = "nosuchberries"; },
     {"loot.json", "lootTables[0].cards[0].card", "unknown card id \"nosuchberries\""}},
    {"UnknownItemInStructure", "structures.json",
     [](nlohmann::json& j) { j["structures"][0]["structVariations"][0]["rooms"][1]["items"][0] = "altr"; },
     {"structures.json", "structures[0].structVariations[0].rooms[1].items[0]", "unknown item template \"altr\""}},
    {"UnknownStructureInFloor", "levels.json",
     [](nlohmann::json& j) { j["levels"][1]["levelVariations"][0]["structProbabilities"][0]["levelStructInfo"] = "tower"; },
     {"levels.json", "levels[1].levelVariations[0].structProbabilities[0].levelStructInfo", "unknown structure \"tower\""}},
    {"RoomProbabilitiesAddUpTo90", "levels.json",
     [](nlohmann::json& j) {
       auto& first = j["levels"][0]["levelVariations"][0]["baseRoomProbabilities"][0]["probability"];
       first = first.get<float>() - 10.0f;
     },
     {"levels.json", "levels[0].levelVariations[0].baseRoomProbabilities", "room probabilities add up to 90, not 100"}},
    {"MissingVisionRing", "cards.json",
     [](nlohmann::json& j) {
       auto& list = j["equipmentCards"];
       for (auto it = list.begin(); it != list.end(); ++it) {
         if ((*it)["id"] == "visionring") {
           list.erase(it);
           break;
         }
       }
     },
     {"cards.json", "", "missing card \"visionring\", which the game refers to by id"}},
    {"HealingPotionOfTheWrongKind", "cards.json",
     [](nlohmann::json& j) {
       for (auto& card : j["consumableCards"]) {
         if (card["id"] == "healingpoison") card["id"] = "healingpotion";
       }
       j["roomCards"][0]["id"] = "healingpoison";
     },
     {"cards.json", "", "card \"healingpoison\" must be a Consumable card"}},
    {"MissingTorchTemplate", "items.json", [](nlohmann::json& j) { j["items"][0]["name"] = "lamp"; },
     {"items.json", "items", "missing item template \"torch\", which the game refers to by name"}},
    {"WrongJsonType", "rooms.json", [](nlohmann::json& j) { j["rooms"][1]["isInvertable"] = "yes"; },
     {"rooms.json", "rooms[1].isInvertable", "expected a boolean, found a string"}},
    {"WrongTypeInsideLevelTable", "characters.json",
     [](nlohmann::json& j) { j["enemies"][0]["levelProbabilityModifiers"]["overrideProperties"][0]["value"] = "ten"; },
     {"characters.json", "enemies[0].levelProbabilityModifiers.overrideProperties[0].value",
      "expected a number, found a string"}},
    {"DuplicateTemplateName", "characters.json", [](nlohmann::json& j) { j["enemies"][0]["name"] = "bed"; },
     {"characters.json", "enemies[0].name", "duplicate template name \"bed\" (already used at items.json: items[2])"}},
    {"DuplicateCardId", "cards.json", [](nlohmann::json& j) { j["equipmentCards"][1]["id"] = "torch"; },
     {"cards.json", "equipmentCards[1].id", "duplicate card id \"torch\" (already used at consumableCards[8])"}},
    {"MisspeltField", "items.json",
     [](nlohmann::json& j) {
       j["items"][2]["onlyInSafeRom"] = true;
     },
     {"items.json", "items[2].onlyInSafeRom", "unknown field"}},
    {"UnknownEnumName", "statuses.json", [](nlohmann::json& j) { j["statuses"][0]["type"] = "NeedsRest"; },
     {"statuses.json", "statuses[0].type",
      "unknown StatusType \"NeedsRest\" (one of: NeedRest, Tired, Stunned, Bleeding, BadVision, Blessed, Starvation, "
      "Energized, Hangover)"}},
    {"MissingStatusKind", "statuses.json", [](nlohmann::json& j) { j["statuses"].erase(8); },
     {"statuses.json", "statuses", "no status of type Hangover"}},
    {"UnknownSound", "items.json", [](nlohmann::json& j) { j["exitItem"]["onUseSound"] = "creak"; },
     {"items.json", "exitItem.onUseSound", "unknown sound \"creak\""}},
    {"RoarWithoutRetreat", "skills.json", [](nlohmann::json& j) { j["skills"][3]["retreatSkillInfo"] = "fortune"; },
     {"skills.json", "skills[3].retreatSkillInfo", "skill \"fortune\" is not an active skill"}},
    {"LootCycle", "loot.json",
     [](nlohmann::json& j) { j["lootTables"][0]["lootTables"] = {{{"loot", "common"}, {"weight", 1}}}; },
     {"loot.json", "lootTables[0].lootTables", "nested loot tables form a cycle back to \"food\""}},
    {"FloorsOutOfOrder", "levels.json", [](nlohmann::json& j) { j["levels"][2]["number"] = 4; },
     {"levels.json", "levels[2].number", "floor 3 is numbered 4"}},
};

INSTANTIATE_TEST_SUITE_P(Content, BrokenContentTest, ::testing::ValuesIn(BROKEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLoaderTest, ReportsEveryErrorNotJustTheFirst) {
  ContentCopy copy;
  copy.Edit("rooms.json", [](nlohmann::json& j) { j["rooms"][1]["isInvertable"] = 1; });
  copy.Edit("shops.json", [](nlohmann::json& j) { j["shops"][0]["cardTables"][0]["table"] = "gems"; });
  copy.Edit("interface.json", [](nlohmann::json& j) { j["achievements"].erase(0); });
  const ContentLoadResult result = copy.Load();
  EXPECT_TRUE(HasError(result, {"rooms.json", "rooms[1].isInvertable", "expected a boolean, found a number"}));
  EXPECT_TRUE(HasError(result, {"shops.json", "shops[0].cardTables[0].table", "unknown loot table \"gems\""}));
  EXPECT_TRUE(HasError(result, {"interface.json", "achievements",
                                "missing achievement \"helloworld\", which the game refers to by id"}));
  EXPECT_EQ(result.errors.Count(), 3u) << AllErrors(result);
}

TEST(ContentLoaderTest, BrokenOrMissingFilesAreErrorsNotCrashes) {
  ContentCopy copy;
  copy.WriteText("shops.json", "{ \"shops\": [ { \"id\": \"x\", } ] }");
  copy.Remove("progression.json");
  copy.WriteText("templates.json", "[1, 2]");
  const ContentLoadResult result = copy.Load();
  ASSERT_FALSE(result.Ok());
  EXPECT_TRUE(HasError(result, {"progression.json", "", "file is missing"})) << AllErrors(result);
  EXPECT_TRUE(HasError(result, {"templates.json", "", "the file must hold one JSON object"})) << AllErrors(result);
  const auto& all = result.errors.All();
  const bool syntax = std::any_of(all.begin(), all.end(), [](const ContentError& e) {
    return e.file == "shops.json" && e.message.rfind("not valid JSON: parse error at line 1", 0) == 0;
  });
  EXPECT_TRUE(syntax) << AllErrors(result);
  // The shops are gone, so the shopkeeper's references no longer resolve: reported, not dereferenced.
  EXPECT_TRUE(HasError(result, {"characters.json", "shopKeeper.shopInfoLevelProperties.defaultValue[0].shopInfo",
                                "unknown shop \"generalstore\""}))
      << AllErrors(result);
}

}  // namespace
}  // namespace cryptmoor
