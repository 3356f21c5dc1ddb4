/*
 * Checks how loaded content is looked up, by name, type, id or floor, through TemplateCatalog and
 * the Spawner built by SpawnerFactory, and how cards work out prices and text keys. Tests of the
 * real data share one ContentSet, loaded once for the suite. Tests of a rule build a small
 * ContentSet by hand and fill it before making the catalog or spawner from it.
 */
#include <gtest/gtest.h>

#include "cards/Spawner.h"
#include "characters/ActiveSkillInfo.h"
#include "core/content/ContentLoader.h"
#include "core/content/SpawnerFactory.h"
#include "core/content/TemplateCatalog.h"

namespace cryptmoor {
namespace {

// Loading happens once because the tests only read the result. Content() hands out a mutable
// reference to that shared set, so a test that changed it would affect the tests after it; build a
// local ContentSet for that.
class CatalogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    loaded = new ContentLoadResult(ContentLoader::Load(CRYPTMOOR_CONTENT_DIR));
    ASSERT_TRUE(loaded->Ok()) << loaded->errors.ToString();
  }
  static void TearDownTestSuite() {
    delete loaded;
    loaded = nullptr;
  }
  ContentSet& Content() { return *loaded->content; }
  static ContentLoadResult* loaded;
};
ContentLoadResult* CatalogTest::loaded = nullptr;

TEST_F(CatalogTest, FindsTemplatesByNameAndKind) {
  TemplateCatalog catalog(Content());
  EXPECT_NE(catalog.GetTemplateAs<RoomTemplate>("room_treasury"), nullptr);
  EXPECT_NE(catalog.GetTemplateAs<ItemTemplate>("torch"), nullptr);
  EXPECT_NE(catalog.GetTemplateAs<PlayerTemplate>("Monk"), nullptr);
  EXPECT_NE(catalog.GetTemplateAs<EnemyTemplate>("rat"), nullptr);
  EXPECT_NE(catalog.GetTemplateAs<ConnectionTemplate>("connection"), nullptr);
  EXPECT_EQ(catalog.GetTemplateAs<ItemTemplate>("exitdoor"), catalog.exitItemTemplate);
  EXPECT_NE(catalog.GetTemplateAs<ShopkeeperTemplate>("shopkeeper"), nullptr);
  EXPECT_EQ(catalog.GetTemplateAs<ItemTemplate>("rat"), nullptr);  // a name of another kind
  // GetTemplate returns a variant, and an unknown name gives its monostate alternative, whereas
  // GetTemplateAs gives null both for an unknown name and for a template of another kind.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(catalog.GetTemplate("no such template")));

  for (auto type : {RoomType::Unknown, RoomType::Shop, RoomType::Arsenal}) {
    ASSERT_NE(catalog.GetTemplate(type), nullptr);
    EXPECT_EQ(catalog.GetTemplate(type)->type, type);
  }
  for (auto type : {HeroType::Warrior, HeroType::Goth}) {
    ASSERT_NE(catalog.GetHero(type), nullptr);
    EXPECT_EQ(catalog.GetHero(type)->heroType, type);
  }
}

TEST_F(CatalogTest, SearchOrderPrefersRoomsOverItems) {
  // Valid content never shares a name, but the order is part of the contract for restoring snapshots.
  ContentSet content;
  auto room = std::make_unique<RoomTemplate>();
  room->name = "shared";
  auto item = std::make_unique<ItemTemplate>();
  item->name = "shared";
  // The raw pointer is taken before the move empties room. Moving a unique_ptr leaves the object
  // at its address, so the pointer still identifies the template afterwards.
  const RoomTemplate* roomPtr = room.get();
  content.roomTemplates.push_back(std::move(room));
  content.itemTemplates.push_back(std::move(item));
  content.exitItemTemplate = std::make_unique<ItemTemplate>();
  content.exitItemTemplate->name = "shared";
  TemplateCatalog catalog(content);
  EXPECT_EQ(catalog.GetTemplateAs<RoomTemplate>("shared"), roomPtr);
  // The set holds one room that is not a Cave and no heroes, so lookups by type must give null
  // when nothing fits.
  EXPECT_EQ(catalog.GetTemplate(RoomType::Cave), nullptr);
  EXPECT_EQ(catalog.GetHero(HeroType::Monk), nullptr);
}

TEST_F(CatalogTest, EnemiesOfferedOnlyWhereTheirWeightIsPositive) {
  ContentSet content;
  auto makeEnemy = [&content](const std::string& name, float weight, std::vector<LevelFloat> overrides) {
    auto enemy = std::make_unique<EnemyTemplate>();
    enemy->name = name;
    enemy->levelProbabilityModifiers.defaultValue = weight;
    enemy->levelProbabilityModifiers.overrideProperties = std::move(overrides);
    content.enemyTemplates.push_back(std::move(enemy));
  };
  makeEnemy("everywhere", 5.0f, {});
  makeEnemy("notOnSeven", 5.0f, {{{7}, 0.0f}});
  // On floor 7 the first override gives 2.0, so the enemy is offered and the later 0.0 is ignored.
  // On floor 3 no override applies and the default of 0 keeps it out.
  makeEnemy("onlySeven", 0.0f, {{{6, 7}, 2.0f}, {{7}, 0.0f}});  // the first override listing 7 wins
  makeEnemy("never", -1.0f, {});
  TemplateCatalog catalog(content);
  auto names = [&catalog](int floor) {
    std::vector<std::string> result;
    for (const auto* enemy : catalog.GetEnemyTemplates(floor)) result.push_back(enemy->name);
    return result;
  };
  // The lists keep the order in which the enemies were added. On floor 7 the override takes
  // notOnSeven from 5 to 0, and a weight of -1 is left out just like 0.
  EXPECT_EQ(names(7), (std::vector<std::string>{"everywhere", "onlySeven"}));
  EXPECT_EQ(names(3), (std::vector<std::string>{"everywhere", "notOnSeven"}));

  TemplateCatalog shipped(Content());
  EXPECT_FALSE(shipped.GetEnemyTemplates(1).empty());
  EXPECT_FALSE(shipped.GetEnemyTemplates(Content().MaxLevel()).empty());
}

TEST_F(CatalogTest, SpawnerFindsDefinitionsByIdAndType) {
  Spawner spawner = SpawnerFactory::Create(Content());
  ASSERT_NE(spawner.GetCardInfo("trainingsword"), nullptr);
  EXPECT_EQ(spawner.GetCardInfo("trainingsword")->Type(), CardType::Equipment);
  EXPECT_EQ(spawner.GetCardInfo("shop")->Type(), CardType::Room);
  EXPECT_EQ(spawner.GetCardInfo("nothing"), nullptr);
  // Walking the enum means that a new ConsumableType without a card in the content fails here,
  // with its name in the message. None stands for no type and has no card to find.
  for (const auto& entry : EnumEntries<ConsumableType>()) {
    if (entry.value == ConsumableType::None) continue;
    ASSERT_NE(spawner.GetCardInfo(entry.value), nullptr) << entry.name;
    EXPECT_EQ(spawner.GetCardInfo(entry.value)->consumableType, entry.value);
  }
  // The id does not follow the enum name, so one cannot be derived from the other; code that looks
  // the card up by id must use this spelling.
  EXPECT_EQ(spawner.GetCardInfo(ConsumableType::HealingPotion)->id, "healingpoison");
  ASSERT_NE(spawner.GetRoomCardInfo(RoomType::Treasury), nullptr);
  EXPECT_EQ(spawner.GetRoomCardInfo(RoomType::Treasury)->TitleLanguageKey(), "TREASURY");
  // Unknown has a room template in the catalog but no room card, so callers must expect null here.
  EXPECT_EQ(spawner.GetRoomCardInfo(RoomType::Unknown), nullptr);

  ASSERT_NE(spawner.GetSkillInfo(SkillType::Fortune), nullptr);
  EXPECT_FALSE(spawner.GetSkillInfo(SkillType::Fortune)->IsSkillActive());
  // A skill that is not active is still found by GetSkillInfo, but GetActiveSkillInfo gives null
  // for it instead of a wrongly typed pointer.
  EXPECT_EQ(spawner.GetActiveSkillInfo(SkillType::Fortune), nullptr);
  ASSERT_NE(spawner.GetActiveSkillInfo(SkillType::Roar), nullptr);
  EXPECT_EQ(spawner.GetActiveSkillInfo(SkillType::Roar)->SkillSuccessLanguageKey(), "CONSOLE_MESSAGE_SUCCESS_ROAR");
  const auto* roar = spawner.GetActiveSkillInfo(SkillType::Roar);
  const auto* retreat = spawner.GetActiveSkillInfo(SkillType::Retreat);
  // The roar's total includes the perform time of the retreat that follows it, so changing
  // Retreat's timing also changes this sum.
  EXPECT_FLOAT_EQ(roar->TotalTime(), roar->performTime + roar->waitTime + retreat->performTime);

  ASSERT_NE(spawner.GetStatus(StatusType::Hangover), nullptr);
  EXPECT_EQ(spawner.GetStatus("hangover"), spawner.GetStatus(StatusType::Hangover));
  EXPECT_EQ(spawner.GetStatus("hangover")->NameLanguageKey(), "STATUS_NAME_HANGOVER");
  EXPECT_EQ(spawner.GetStatus("nothing"), nullptr);
}

TEST_F(CatalogTest, MissingArtGetsThePlaceholderForGood) {
  ContentSet content;
  auto card = std::make_unique<ConsumableCardInfo>();
  card->id = "mystery";
  content.consumableCards.push_back(std::move(card));
  content.noArtImage = "cards/noart";
  Spawner spawner = SpawnerFactory::Create(content);
  CardInfo* info = spawner.GetCardInfo("mystery");
  // The placeholder is written into the definition itself: the next lookup of the same id already
  // has the image.
  spawner.EnsureImage(*info);
  EXPECT_EQ(spawner.GetCardInfo("mystery")->image, "cards/noart");
}

TEST(CardInfoTest, InflationAndTextKeys) {
  ConsumableCardInfo card;
  card.id = "healingpoison";
  card.shopSellPrice = 7;
  card.shopBuyPrice = 3;
  EXPECT_EQ(card.ShopSellPrice(1.5f), 7);  // not affected: base price
  card.isAffectedByInflation = true;
  // 7 * 1.5 is 10.5 and gives 10, and 3 * 1.5 is 4.5 and gives 4, so a half is not rounded up in
  // either price.
  EXPECT_EQ(card.ShopSellPrice(1.5f), 10);
  EXPECT_EQ(card.ShopBuyPrice(1.5f), 4);
  EXPECT_EQ(card.TitleLanguageKey(), "CARD_TITLE_HEALINGPOISON");
  EXPECT_EQ(card.DescriptionLanguageKey(), "CARD_DESCRIPTION_HEALINGPOISON");
}

}  // namespace
}  // namespace cryptmoor
