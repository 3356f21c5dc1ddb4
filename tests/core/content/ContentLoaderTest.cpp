/*
 * Loads the shipped content and deliberately damaged copies of it, and checks both what arrives
 * and what is reported. The first tests hold the real data to rules such as resolved references,
 * distinct heroes and a look for each named sprite. The later ones edit a ContentCopy, load it and
 * search the collected errors for an exact file, path and message. Many of those edits address
 * entries by index, so reordering the shipped files can break a test without any fault in the
 * loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "ContentFixture.h"
#include "platform/Paths.h"
#include "ui/UIManager.h"

namespace cryptmoor {
namespace {

using test::ContentCopy;

std::string AllErrors(const ContentLoadResult& result) {
  return result.errors.ToString();
}

// Looks for the expected error anywhere in the list, so neither the order of errors nor extra ones
// matter. A test that cares about extra errors has to check the count as well.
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
  // These are the ids that code refers to directly, so a card renamed in the content alone would
  // be caught here.
  for (auto id : ContentLoader::NAMED_CARD_IDS) EXPECT_NE(content.FindCard(std::string(id)), nullptr) << id;
  // Cross-references arrive resolved.
  const ItemTemplate* chest = content.FindItemTemplate("chest");
  // The pointers are asserted step by step because the next lines go through them; an EXPECT would
  // carry on and dereference null.
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(chest->loot, nullptr);
  EXPECT_EQ(chest->loot->id, "chest");
  const ItemTemplate* plant = content.FindItemTemplate("plant");
  ASSERT_NE(plant, nullptr);
  ASSERT_NE(plant->harvestCard, nullptr);
  EXPECT_EQ(plant->harvestCard->id, "berries");
  // A loot table can hold cards and further tables, and both kinds of entry are stored as
  // pointers. A null one would mean a reference that the loader left unresolved without reporting
  // it.
  for (const auto& table : content.lootTables) {
    for (const auto& entry : table->cards) EXPECT_NE(entry.card, nullptr) << table->id;
    for (const auto& entry : table->lootTables) EXPECT_NE(entry.loot, nullptr) << table->id;
  }
  for (const auto& level : content.levelsInfo) {
    for (const auto& variation : level->levelVariations) {
      for (const auto& structure : variation.structProbabilities) EXPECT_NE(structure.levelStructInfo, nullptr);
    }
  }
  // Equal sizes fit the rule that each skill has one node in the tree, which the SkillPlacedTwice
  // and SkillNotPlaced cases below test from the other side.
  EXPECT_EQ(content.skillTree.size(), content.skillsInfo.size());
}

// Six heroes, six ways to play: each has its own numbers, aim, look and starting skills, and starts only
// with skills whose parent in the skill tree it knows too, so the tree never shows a learned node under a
// locked one.
TEST(ContentLoaderTest, HeroesAreDistinct) {
  const ContentLoadResult result = ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
  ASSERT_TRUE(result.Ok()) << AllErrors(result);
  const ContentSet& content = *result.content;
  // Returns a set, so two heroes who know the same skills in a different order count as equal when
  // the sets are compared below.
  auto skills = [](const PlayerTemplate& hero) {
    std::set<SkillType> known;
    for (const auto& skill : hero.learnedSkills) known.insert(skill.type);
    return known;
  };
  const auto& heroes = content.heroTemplates;
  for (size_t i = 0; i < heroes.size(); ++i) {
    const PlayerTemplate& a = *heroes[i];
    const auto known = skills(a);
    EXPECT_TRUE(known.count(SkillType::Attack) && known.count(SkillType::Retreat)) << a.name;
    for (const auto& node : content.skillTree) {
      // A node whose parent is None is a root and needs nothing else. For any other known skill
      // the direct parent is enough to check, since that parent is then checked by the same loop
      // in turn.
      if (known.count(node.skill) && node.parent != SkillType::None) {
        EXPECT_TRUE(known.count(node.parent)) << a.name << " knows " << EnumName(node.skill) << " but not its parent";
      }
    }
    EXPECT_FALSE(a.newGamePreviewEquipment.empty()) << a.name;
    // Starting at i + 1 compares each pair once and no hero with itself; six heroes make 15 pairs.
    for (size_t j = i + 1; j < heroes.size(); ++j) {
      const PlayerTemplate& b = *heroes[j];
      const std::string pair = a.name + " / " + b.name;
      EXPECT_NE(a.avatarColor, b.avatarColor) << pair;
      // The tuples differ as soon as one of the six numbers does, so two heroes may share some
      // values but not the whole set.
      EXPECT_NE(std::tie(a.maxHealth, a.damage, a.defence, a.critChance, a.evasion, a.luck),
                std::tie(b.maxHealth, b.damage, b.defence, b.critChance, b.evasion, b.luck))
          << pair;
      EXPECT_NE(std::tie(a.headshotStatModifier, a.bodyshotStatModifier, a.legshotStatModifier),
                std::tie(b.headshotStatModifier, b.bodyshotStatModifier, b.legshotStatModifier))
          << pair;
      EXPECT_NE(known, skills(b)) << pair;
      EXPECT_NE(a.newGamePreviewEquipmentIds, b.newGamePreviewEquipmentIds) << pair;
    }
  }
}

// Every picture a card or a room item names is drawn from content/art/sprites.json; an id missing there
// would show the placeholder square in the game.
TEST(ContentLoaderTest, EveryCardAndItemSpriteHasALook) {
  const ContentLoadResult result = ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
  ASSERT_TRUE(result.Ok()) << AllErrors(result);
  std::ifstream in(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "art" / "sprites.json");
  const nlohmann::json looks = nlohmann::json::parse(in)["sprites"];
  // Gathers each missing sprite with its owner, so one failing run lists everything to be drawn
  // and not just the first gap.
  std::string missing;
  auto check = [&](const std::string& owner, const std::string& sprite) {
    // An empty name means that no picture is set, which is allowed; only a name without an entry
    // in sprites.json counts as missing.
    if (!sprite.empty() && !looks.contains(sprite)) missing += owner + ": " + sprite + "\n";
  };
  const ContentSet& content = *result.content;
  check("noArtImage", content.noArtImage);
  // A generic lambda, because the three card lists hold different card types that share id and
  // image.
  auto cards = [&](const auto& list) {
    for (const auto& card : list) check(card->id, card->image);
  };
  cards(content.roomCards);
  cards(content.consumableCards);
  cards(content.equipmentCards);
  // The entrance and exit items are kept outside itemTemplates, so they are added by hand;
  // otherwise their sprites would go unchecked.
  std::vector<const ItemTemplate*> items = {content.enterItemTemplate.get(), content.exitItemTemplate.get()};
  for (const auto& item : content.itemTemplates) items.push_back(item.get());
  for (const ItemTemplate* item : items) {
    // An item's sprites are spread over three lists and five single fields. A new sprite field on
    // ItemTemplate has to be added here or in the loop below to be covered.
    for (const auto* list : {&item->sprites, &item->spriteVariations, &item->plantSprites}) {
      for (const auto& sprite : *list) check(item->name, sprite);
    }
    for (const auto* sprite :
         {&item->usedImage, &item->normalImage, &item->enabledSprite, &item->disabledSprite, &item->usedSprite}) {
      check(item->name, *sprite);
    }
  }
  EXPECT_TRUE(missing.empty()) << missing;
}

// The settings popup reads settings.json on its own; it must see what the content check validated.
TEST(ContentLoaderTest, SettingsPopupReadsTheCheckedSettings) {
  const ContentLoadResult result = ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
  ASSERT_TRUE(result.Ok()) << AllErrors(result);
  platform::SetContentDirOverride(CRYPTMOOR_CONTENT_DIR);
  const auto popup = DefaultSettings();
  // The override is global to the process, so it is cleared before the first assertion. A failing
  // ASSERT returns at once and would otherwise leave later tests reading from this directory.
  platform::SetContentDirOverride({});
  const auto& content = result.content->settings;
  // Entries are compared by position, so the sizes must match before the loop indexes both lists.
  // The order counts too, not just the set of settings.
  ASSERT_EQ(popup.size(), content.size());
  for (size_t i = 0; i < popup.size(); ++i) {
    EXPECT_EQ(popup[i].type, content[i].type) << i;
    EXPECT_EQ(popup[i].key, content[i].key) << i;
    EXPECT_EQ(popup[i].defaultValue, content[i].defaultValue) << content[i].key;
    EXPECT_EQ(popup[i].devOnly, content[i].devOnly) << content[i].key;
    EXPECT_EQ(popup[i].blockedOnMobile, content[i].blockedOnMobile) << content[i].key;
  }
}

TEST(ContentLoaderTest, SettingsPopupLeavesOutOnlyADamagedSwitch) {
  ContentCopy copy;
  // Volume is not a known setting type, so this entry cannot be read. The other ten must survive:
  // entry 3 was Sound, and Music moves up into its place.
  copy.Edit("settings.json", [](nlohmann::json& j) { j["settings"][3]["type"] = "Volume"; });
  platform::SetContentDirOverride(copy.Dir());
  const auto popup = DefaultSettings();
  // The file is removed between the two calls, so the second one shows that a missing file gives
  // an empty list and not a failure or an earlier result.
  copy.Remove("settings.json");
  const auto withoutFile = DefaultSettings();
  platform::SetContentDirOverride({});
  ASSERT_EQ(popup.size(), 10u);
  EXPECT_TRUE(std::none_of(popup.begin(), popup.end(), [](const auto& s) { return s.type == SettingType::Sound; }));
  EXPECT_EQ(popup[3].type, SettingType::Music);
  EXPECT_TRUE(withoutFile.empty());
}

// Each case breaks one thing in a copy of the shipped content and names the exact error it must produce.
struct BrokenCase {
  const char* name;
  const char* file;
  std::function<void(nlohmann::json&)> edit;
  ContentError expected;
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

// Each case gets its own fresh copy, so the edits cannot mix. Only the expected error has to be
// present, because one edit may well cause others too.
TEST_P(BrokenContentTest, ReportsFilePathAndProblem) {
  const BrokenCase& c = GetParam();
  ContentCopy copy;
  copy.Edit(c.file, c.edit);
  const ContentLoadResult result = copy.Load();
  EXPECT_FALSE(result.Ok());
  EXPECT_TRUE(HasError(result, c.expected)) << "wanted: " << c.expected.ToString() << "\ngot:\n" << AllErrors(result);
}

// The indices in an edit and in its expected path must point at the same entry, and both follow
// the order of the shipped files. The messages are matched in full, so rewording an error in the
// loader means updating its case here. An empty path belongs to a problem with the file as a
// whole, such as a card that is missing from it.
const BrokenCase BROKEN_CASES[] = {
    {"UnknownCardReference",
     "loot.json",
     [](nlohmann::json& j) { j["lootTables"][0]["cards"][0]["card"] = "nosuchberries"; },
     {"loot.json", "lootTables[0].cards[0].card", "unknown card id \"nosuchberries\""}},
    {"UnknownItemInStructure",
     "structures.json",
     [](nlohmann::json& j) { j["structures"][0]["structVariations"][0]["rooms"][1]["items"][0] = "altr"; },
     {"structures.json", "structures[0].structVariations[0].rooms[1].items[0]", "unknown item template \"altr\""}},
    {"UnknownStructureInFloor",
     "levels.json",
     [](nlohmann::json& j) {
       j["levels"][1]["levelVariations"][0]["structProbabilities"][0]["levelStructInfo"] = "tower";
     },
     {"levels.json", "levels[1].levelVariations[0].structProbabilities[0].levelStructInfo",
      "unknown structure \"tower\""}},
    {"RoomProbabilitiesAddUpTo90",
     "levels.json",
     [](nlohmann::json& j) {
       // The reference makes the change land in the document itself. The shipped probabilities add
       // up to 100, so taking 10 from the first leaves the 90 named in the message, whatever the
       // single values are.
       auto& first = j["levels"][0]["levelVariations"][0]["baseRoomProbabilities"][0]["probability"];
       first = first.get<float>() - 10.0f;
     },
     {"levels.json", "levels[0].levelVariations[0].baseRoomProbabilities",
      "room probabilities add up to 90, not 100"}},
    {"MissingVisionRing",
     "cards.json",
     [](nlohmann::json& j) {
       auto& list = j["equipmentCards"];
       // The card is found by id, so its place in the list does not matter. Erasing invalidates
       // the iterator, which is why the loop must stop right after it.
       for (auto it = list.begin(); it != list.end(); ++it) {
         if ((*it)["id"] == "visionring") {
           list.erase(it);
           break;
         }
       }
     },
     {"cards.json", "", "missing card \"visionring\", which the game refers to by id"}},
    {"HealingPotionOfTheWrongKind",
     "cards.json",
     [](nlohmann::json& j) {
       // The real card gives up its id first. Otherwise the room card would repeat an id, and the
       // case would be about a duplicate and not about an id that exists with the wrong kind.
       for (auto& card : j["consumableCards"]) {
         if (card["id"] == "healingpoison") card["id"] = "healingpotion";
       }
       j["roomCards"][0]["id"] = "healingpoison";
     },
     {"cards.json", "", "card \"healingpoison\" must be a Consumable card"}},
    {"MissingTorchTemplate",
     "items.json",
     [](nlohmann::json& j) { j["items"][0]["name"] = "lamp"; },
     {"items.json", "items", "missing item template \"torch\", which the game refers to by name"}},
    {"WrongJsonType",
     "rooms.json",
     [](nlohmann::json& j) { j["rooms"][1]["isInvertable"] = "yes"; },
     {"rooms.json", "rooms[1].isInvertable", "expected a boolean, found a string"}},
    {"WrongTypeInsideLevelTable",
     "characters.json",
     [](nlohmann::json& j) {
       // Checks that the path is kept through nested objects and lists down to the single value
       // that has the wrong type.
       j["enemies"][0]["levelProbabilityModifiers"]["overrideProperties"][0]["value"] = "ten";
     },
     {"characters.json", "enemies[0].levelProbabilityModifiers.overrideProperties[0].value",
      "expected a number, found a string"}},
    {"DuplicateTemplateName",
     "characters.json",
     [](nlohmann::json& j) { j["enemies"][0]["name"] = "bed"; },
     {"characters.json", "enemies[0].name",
      "duplicate template name \"bed\" (already used at items.json: items[2])"}},
    {"DuplicateCardId",
     "cards.json",
     [](nlohmann::json& j) { j["equipmentCards"][1]["id"] = "torch"; },
     {"cards.json", "equipmentCards[1].id", "duplicate card id \"torch\" (already used at consumableCards[8])"}},
    {"MisspeltField",
     "items.json",
     [](nlohmann::json& j) { j["items"][2]["onlyInSafeRom"] = true; },
     {"items.json", "items[2].onlyInSafeRom", "unknown field"}},
    {"UnknownEnumName",
     "statuses.json",
     [](nlohmann::json& j) { j["statuses"][0]["type"] = "NeedsRest"; },
     {"statuses.json", "statuses[0].type",
      "unknown StatusType \"NeedsRest\" (one of: NeedRest, Tired, Stunned, Bleeding, BadVision, Blessed, Starvation, "
      "Energized, Hangover)"}},
    {"MissingStatusKind",
     "statuses.json",
     [](nlohmann::json& j) { j["statuses"].erase(8); },
     {"statuses.json", "statuses", "no status of type Hangover"}},
    {"UnknownSound",
     "items.json",
     [](nlohmann::json& j) { j["exitItem"]["onUseSound"] = "creak"; },
     {"items.json", "exitItem.onUseSound", "unknown sound \"creak\""}},
    {"RoarWithoutRetreat",
     "skills.json",
     [](nlohmann::json& j) { j["skills"][3]["retreatSkillInfo"] = "fortune"; },
     {"skills.json", "skills[3].retreatSkillInfo", "skill \"fortune\" is not an active skill"}},
    {"LootCycle",
     "loot.json",
     [](nlohmann::json& j) {
       // Replaces the nested tables of the first loot table, food, with one entry that points to
       // common. The expected message says that following common leads back to food, so the cycle
       // goes through a second table and is not a plain self-reference.
       j["lootTables"][0]["lootTables"] = {{{"loot", "common"}, {"weight", 1}}};
     },
     {"loot.json", "lootTables[0].lootTables", "nested loot tables form a cycle back to \"food\""}},
    {"FloorsOutOfOrder",
     "levels.json",
     [](nlohmann::json& j) { j["levels"][2]["number"] = 4; },
     {"levels.json", "levels[2].number", "floor 3 is numbered 4"}},
    {"SkillPlacedTwice",
     "skills.json",
     [](nlohmann::json& j) { j["skillTree"][1]["skill"] = "Attack"; },
     {"skills.json", "skillTree[1].skill", "skill Attack already has a node at skillTree[0]"}},
    {"SkillNotPlaced",
     "skills.json",
     [](nlohmann::json& j) { j["skillTree"].erase(18); },
     {"skills.json", "skillTree", "skill SecondChance has no node in the tree"}},
    {"ParentNotPlaced",
     "skills.json",
     [](nlohmann::json& j) { j["skillTree"].erase(17); },
     {"skills.json", "skillTree[17].parent", "parent Fortune has no node in the tree"}},
    {"ParentsFormACycle",
     "skills.json",
     [](nlohmann::json& j) { j["skillTree"][0]["parent"] = "Assassin"; },
     {"skills.json", "skillTree[0].parent", "the parents of Attack form a cycle"}},
    {"OwnParent",
     "skills.json",
     [](nlohmann::json& j) { j["skillTree"][7]["parent"] = "Retreat"; },
     {"skills.json", "skillTree[7].parent", "a node cannot be its own parent"}},
    {"NodeWithoutPosition",
     "skills.json",
     [](nlohmann::json& j) { j["skillTree"][2].erase("position"); },
     {"skills.json", "skillTree[2].position", "required field is missing"}},
    {"SettingMissing",
     "settings.json",
     [](nlohmann::json& j) { j["settings"].erase(10); },
     {"settings.json", "settings", "no setting of type MoveAnimation"}},
    {"SettingKeyTwice",
     "settings.json",
     [](nlohmann::json& j) { j["settings"][1]["key"] = "Blur"; },
     {"settings.json", "settings[1].key", "duplicate preference key \"Blur\" (already used at settings[0])"}},
    {"ButtonWithoutRoom",
     "interface.json",
     [](nlohmann::json& j) { j["buttonTexts"]["buttons"][1]["width"] = 0; },
     {"interface.json", "buttonTexts.buttons[1].width", "must be above 0"}},
    {"ButtonKindTwice",
     "interface.json",
     [](nlohmann::json& j) { j["buttonTexts"]["buttons"][2]["name"] = "dialog"; },
     {"interface.json", "buttonTexts.buttons[2].name", "\"dialog\" is listed twice"}},
};

// Each case becomes a test of its own, named after it, so one can be run alone: LootCycle, for
// example, ends up as the last part of its test's name.
INSTANTIATE_TEST_SUITE_P(Content, BrokenContentTest, ::testing::ValuesIn(BROKEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The three edits cover different kinds of check: a wrong JSON type, a reference to an unknown
// table and a missing entry that the game needs. An error of one kind must not stop the search for
// the others.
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
  // Exactly three: the shipped content adds no errors of its own, and no edit sets off a second
  // one.
  EXPECT_EQ(result.errors.Count(), 3u) << AllErrors(result);
}

TEST(ContentLoaderTest, BrokenOrMissingFilesAreErrorsNotCrashes) {
  ContentCopy copy;
  // The comma before the closing brace makes this invalid JSON, while progression.json is absent
  // and templates.json parses but holds an array. These are three different ways for a file to
  // give no usable object.
  copy.WriteText("shops.json", "{ \"shops\": [ { \"id\": \"x\", } ] }");
  copy.Remove("progression.json");
  copy.WriteText("templates.json", "[1, 2]");
  const ContentLoadResult result = copy.Load();
  ASSERT_FALSE(result.Ok());
  EXPECT_TRUE(HasError(result, {"progression.json", "", "file is missing"})) << AllErrors(result);
  EXPECT_TRUE(HasError(result, {"templates.json", "", "the file must hold one JSON object"})) << AllErrors(result);
  const auto& all = result.errors.All();
  // Only the start of the message is compared, because the rest of the text comes from the JSON
  // library and gives details of the position and the token.
  const bool syntax = std::any_of(all.begin(), all.end(), [](const ContentError& e) {
    return e.file == "shops.json" && e.message.rfind("not valid JSON: parse error at line 1", 0) == 0;
  });
  EXPECT_TRUE(syntax) << AllErrors(result);
  // The shops are gone, so the shopkeeper's references no longer resolve: reported, not dereferenced.
  EXPECT_TRUE(HasError(result, {"characters.json", "shopKeeper.shopInfoLevelProperties.defaultValue[0].shopInfo",
                                "unknown shop \"generalstore\""}))
      << AllErrors(result);
}

// A term table the game cannot read would start it with every text missing; it is broken content.
TEST(ContentLoaderTest, AnUnreadableOrMissingTermTableIsBrokenContent) {
  // Unlike BrokenCase, the damage gets the whole copy and not parsed JSON, since these cases need
  // files that do not parse or do not exist.
  struct Case {
    const char* what;
    std::function<void(ContentCopy&)> damage;
    ContentError expected;  // a message ending in "..." need only start so
  };
  const Case cases[] = {
      {"random bytes",
       [](ContentCopy& c) { c.WriteText("lang/en.json", std::string("\x9c\x01\xfe{\"", 5)); },
       {"lang/en.json", "", "not valid JSON: ..."}},
      {"not an object",
       [](ContentCopy& c) { c.WriteText("lang/uk.json", "[\"MENU\"]"); },
       {"lang/uk.json", "", "the file must hold one JSON object"}},
      {"a text that is no string",
       [](ContentCopy& c) { c.WriteText("lang/uk.json", "{\"BACK\": 7}"); },
       {"lang/uk.json", "/BACK", "a term's text must be a string"}},
      {"English missing", [](ContentCopy& c) { c.Remove("lang/en.json"); }, {"lang/en.json", "", "file is missing"}},
  };
  for (const Case& k : cases) {
    // Built inside the loop so that each case starts from intact files. The copies share one
    // directory, named after the test, which is emptied when a copy is made and removed when it
    // goes out of scope.
    ContentCopy copy;
    k.damage(copy);
    const ContentLoadResult result = copy.Load();
    ASSERT_FALSE(result.Ok()) << k.what;
    // The expected text is copied because the marker has to be cut off: "not valid JSON: ..."
    // becomes "not valid JSON: ", which is then compared with the start of the real message.
    // Without the marker the whole message must be equal.
    std::string message = k.expected.message;
    const bool prefix = message.ends_with("...");
    if (prefix) message.resize(message.size() - 3);
    const auto& all = result.errors.All();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                            [&](const ContentError& e) {
                              // File and path must match exactly even when only the start of the
                              // message is compared. A bad term is named in the form /BACK, unlike
                              // the dotted paths of the other content files.
                              return e.file == k.expected.file && e.path == k.expected.path &&
                                     (prefix ? e.message.rfind(message, 0) == 0 : e.message == message);
                            }))
        << k.what << ":\n"
        << AllErrors(result);
  }
}

}  // namespace
}  // namespace cryptmoor
