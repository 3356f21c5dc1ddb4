// What the card buttons do, through the named actions a screen queues: room cards played on the map,
// equipping, recycling and the backpack moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/ShopInventory.h"
#include "core/actions/PlayerAction.h"
#include "core/game/GameAudio.h"
#include "core/game/GameCardHooks.h"
#include "platform/audio/SilentAudioBackend.h"

namespace cryptmoor::testing {
namespace {

int32_t IndexOf(const CardList& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->Info().id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

class CardActionsTest : public GameTest {
 protected:
  void Act(const std::string& name, std::vector<int32_t> numbers = {}) {
    game->actions.Enqueue(name, std::move(numbers));
    game->Tick();
  }

  // Sound through a silent engine; false when the sound package is missing here.
  bool ListenToSounds() {
    game->EnableAudio(CRYPTMOOR_CONTENT_DIR, true);
    const SoundEntity* recycle = game->Audio()->catalog.Find("recycleSound");
    return recycle && !recycle->clips.empty();
  }
  // Which of these sounds started, in order (two sounds may share a clip: ask about one of them).
  std::vector<std::string> SoundsPlayed(const std::vector<std::string>& among) {
    auto& backend = dynamic_cast<platform::SilentAudioBackend&>(game->Audio()->engine.Backend());
    std::vector<std::string> ids;
    for (const auto& record : backend.Records()) {
      for (const std::string& id : among) {
        const SoundEntity* sound = game->Audio()->catalog.Find(id);
        for (const auto* clip : sound ? sound->clips : std::vector<const platform::AudioClip*>{}) {
          if (clip && clip->Name() == record.clip) ids.push_back(id);
        }
      }
    }
    return ids;
  }

  // A hidden room a room card can reveal from where the hero stands.
  Room* RevealTarget() {
    const std::vector<Room*> rooms = Manager().ValidRoomRevealLocations();
    return rooms.empty() ? nullptr : rooms.front();
  }
};

// The marker of a room card played on a hidden room outlived the card: sold in the meantime, a tap on the
// marker read the freed card.
TEST_F(CardActionsTest, AMarkerWhoseCardWasSoldEndsTheModeInsteadOfReadingTheCard) {
  StartRun("Monk", 7);
  Room* hidden = RevealTarget();
  ASSERT_NE(hidden, nullptr);
  const Cell cell = hidden->Location();
  Manager().DevGiveItems({"treasury"}, "");
  const int32_t index = IndexOf(Inventory().cards, "treasury");
  ASSERT_GE(index, 0);
  ASSERT_EQ(Inventory().cards[static_cast<size_t>(index)]->quantity, 1);

  Act(ActionNames::PLAY_ROOM_CARD, {index, cell.x, cell.y});
  ASSERT_TRUE(game->ui.MapModes().IsRoomTransform());
  ASSERT_EQ(game->ui.MapModes().Markers().size(), 1u);

  ShopInventory shop(game->CardHooks());
  shop.money = 10000;
  game->CardHooks().OpenShop(shop);
  Act(ActionNames::SHOP_SELL, {IndexOf(Inventory().cards, "treasury")});
  ASSERT_EQ(IndexOf(Inventory().cards, "treasury"), -1);
  Act(ActionNames::CLOSE_SHOP);

  Act(ActionNames::TAP_MARKER, {0});
  EXPECT_FALSE(game->ui.MapModes().IsRoomTransform());
  EXPECT_EQ(Floor().GetRoom(cell)->Type(), RoomType::Unknown);
}

// From the inventory a room card has no room yet: it offers every hidden room it can reveal, never the
// hero's own.
TEST_F(CardActionsTest, ARoomCardUsedFromTheInventoryMarksEveryRoomItCanReveal) {
  StartRun("Monk", 7);
  const std::vector<Cell> targets = Manager().ValidRevealCells();
  ASSERT_FALSE(targets.empty());
  Manager().DevGiveItems({"treasury"}, "");
  Act(ActionNames::USE_CARD, {IndexOf(Inventory().cards, "treasury")});
  const LevelMapModes& modes = game->ui.MapModes();
  ASSERT_TRUE(modes.IsRoomTransform());
  std::vector<Cell> marked;
  for (const RoomMarker& marker : modes.Markers()) marked.push_back(marker.location);
  EXPECT_EQ(marked, targets);
  EXPECT_EQ(modes.CancelMarker().location, Manager().PlayerRoomCell());

  Act(ActionNames::TAP_MARKER, {0});
  EXPECT_EQ(Floor().GetRoom(targets[0])->Type(), RoomType::Treasury);
  EXPECT_EQ(IndexOf(Inventory().cards, "treasury"), -1);
}

// The equip button of a digging tool is shown but cannot be pressed without the Mine skill; the action
// that button would queue refuses it too.
TEST_F(CardActionsTest, ADiggingToolIsEquippedOnlyByAHeroWhoCanDig) {
  StartRun("Monk", 7);
  ASSERT_FALSE(Hero().HasSkill(SkillType::Mine));
  Manager().DevGiveItems({"pickaxe"}, "");
  Act(ActionNames::EQUIP_CARD, {IndexOf(Inventory().cards, "pickaxe")});
  EXPECT_FALSE(Inventory().IsEquipped(EquipmentType::Utility));
  EXPECT_GE(IndexOf(Inventory().cards, "pickaxe"), 0);

  Hero().LearnSkill(SkillType::Mine);
  Act(ActionNames::EQUIP_CARD, {IndexOf(Inventory().cards, "pickaxe")});
  EXPECT_TRUE(Inventory().IsEquipped(EquipmentType::Utility));
}

// Recycling, from the list or from a slot: the console line, the recycle sound with the gold sound after
// it, one copy gone and its price in the purse.
TEST_F(CardActionsTest, RecyclingPaysTheRecyclePriceForOneCopyWithItsLineAndSounds) {
  GameConsole& console = game->ui.AddConsole(ConsoleType::Level);
  const bool sound = ListenToSounds();
  StartRun("Monk", 7);
  Manager().DevGiveItems({"bandage", "bandage", "shortsword"}, "");
  const int32_t money = Inventory().Money();
  Card& bandage = *Inventory().cards[static_cast<size_t>(IndexOf(Inventory().cards, "bandage"))];
  const int32_t copies = bandage.quantity;
  const int32_t price = bandage.RecyclePrice();
  Act(ActionNames::RECYCLE_CARD, {IndexOf(Inventory().cards, "bandage"), static_cast<int32_t>(CardPlace::List)});
  EXPECT_EQ(Inventory().GetCard("bandage")->quantity, copies - 1);
  EXPECT_EQ(Inventory().Money(), money + price);
  ASSERT_FALSE(console.Messages().empty());
  EXPECT_EQ(console.Messages().back().message, "CONSOLE_MESSAGE_RECYCLED_CARD");
  ASSERT_TRUE(console.Messages().back().args.has_value());
  EXPECT_EQ(console.Messages().back().args->at(1), std::to_string(price));
  if (sound) {
    const std::vector<std::string> among = {"recycleSound", "goldSound", "equipSound"};
    EXPECT_EQ(SoundsPlayed(among), std::vector<std::string>{"recycleSound"});
    game->StepSeconds(0.7);
    EXPECT_EQ(SoundsPlayed(among), (std::vector<std::string>{"recycleSound", "goldSound"}));
  }

  // A worn card is taken off as it goes.
  Act(ActionNames::EQUIP_CARD, {IndexOf(Inventory().cards, "shortsword")});
  ASSERT_TRUE(Inventory().IsEquipped(EquipmentType::Weapon));
  const int32_t swordPrice = Inventory().GetEquipment()[0]->RecyclePrice();
  const int32_t before = Inventory().Money();
  Act(ActionNames::RECYCLE_CARD, {0, static_cast<int32_t>(CardPlace::Equipment)});
  EXPECT_FALSE(Inventory().IsEquipped(EquipmentType::Weapon));
  EXPECT_EQ(IndexOf(Inventory().cards, "shortsword"), -1);
  EXPECT_EQ(Inventory().Money(), before + swordPrice);
}

TEST_F(CardActionsTest, TheWholeInventoryGoesIntoTheBackpackOnlyWhenItFitsAndComesBack) {
  StartRun("Monk", 7);
  Manager().DevGiveItems({"bandage", "torch"}, "");
  const int32_t stacks = Inventory().InventoryItemsCount(true);
  ASSERT_GE(Inventory().BackpackCapacity(), stacks);
  Act(ActionNames::ALL_TO_BACKPACK);
  EXPECT_TRUE(Inventory().cards.empty());
  EXPECT_EQ(Inventory().BackpackItemsCount(true), stacks);
  Act(ActionNames::ALL_TO_INVENTORY);
  EXPECT_TRUE(Inventory().backpackCards.empty());
  EXPECT_EQ(Inventory().InventoryItemsCount(true), stacks);

  // More stacks than the backpack holds: nothing moves.
  while (Inventory().InventoryItemsCount(true) <= Inventory().BackpackCapacity()) {
    Manager().DevGiveItems({"shortsword"}, "");
  }
  Act(ActionNames::ALL_TO_BACKPACK);
  EXPECT_TRUE(Inventory().backpackCards.empty());
}

TEST_F(CardActionsTest, CardInfoShowsTheLargeCardInADialogWithOneButton) {
  StartRun("Monk", 7);
  Manager().DevGiveItems({"torch"}, "");
  Act(ActionNames::CARD_INFO, {IndexOf(Inventory().cards, "torch"), static_cast<int32_t>(CardPlace::List)});
  game->Tick();
  ModalDialog* dialog = game->ui.TopDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->displayedContent, std::vector<std::string>{"card:torch"});
  EXPECT_FALSE(dialog->questionHolderShown);
  EXPECT_TRUE(dialog->Buttons()[0].visible);
  EXPECT_FALSE(dialog->Buttons()[1].visible);
  EXPECT_TRUE(dialog->cancelInteractable);

  // A card the action cannot find shows nothing.
  game->ui.TopDialog()->PressCancel();
  game->Tick();
  Act(ActionNames::CARD_INFO, {99, static_cast<int32_t>(CardPlace::Backpack)});
  game->Tick();
  EXPECT_EQ(game->ui.TopDialog(), nullptr);
}

}  // namespace
}  // namespace cryptmoor::testing

namespace cryptmoor::testing {
namespace {

class LearningTest : public CardActionsTest {
 protected:
  void Learn(SkillType skill) { Act(ActionNames::LEARN_SKILL, {static_cast<int32_t>(skill)}); }
  bool Learned(SkillType skill) { return Hero().GetSkill(skill) != nullptr; }
};

// A worn vision ring sees in the dark like NightVision, but it teaches nothing: the skills below
// NightVision still wait for it to be learned.
TEST_F(LearningTest, AVisionRingDoesNotStandInForTheLearnedParent) {
  GameConsole& console = game->ui.AddConsole(ConsoleType::Level);
  StartRun("Monk", 7);
  Manager().DevGiveItems({"visionring"}, "");
  Act(ActionNames::EQUIP_CARD, {IndexOf(Inventory().cards, "visionring")});
  ASSERT_TRUE(Hero().HasSkill(SkillType::NightVision));
  Hero().SetSkillPoints(20);
  for (SkillType child : {SkillType::Mine, SkillType::DeepVision}) {
    Learn(child);
    EXPECT_FALSE(Learned(child)) << static_cast<int>(child);
  }
  EXPECT_EQ(Hero().SkillPoints(), 20);
  Learn(SkillType::NightVision);
  ASSERT_FALSE(console.Messages().empty());
  EXPECT_EQ(console.Messages().back().message, "CONSOLE_MESSAGE_LEARNED_SKILL");
  EXPECT_EQ(console.Messages().back().type, ConsoleMessageType::Positive);
  EXPECT_EQ(console.Messages().back().args->at(1), "1");
  Learn(SkillType::Mine);
  EXPECT_TRUE(Learned(SkillType::NightVision));
  EXPECT_TRUE(Learned(SkillType::Mine));
}

// Learning DeepVision widens the sight around the hero at once, not on the next step: the hidden rooms two
// steps away wake up as the direct neighbours did.
TEST_F(LearningTest, DeepVisionSeesTwoStepsAroundTheHeroAsSoonAsItIsLearned) {
  std::vector<Room*> farther;
  for (int32_t seed = 1; seed < 40 && farther.empty(); ++seed) {
    game = std::make_unique<Game>(*catalogs);
    StartRun("Monk", seed);
    Room& here = *Manager().PlayerRoom();
    const std::vector<Room*> near = here.GetConnectedRooms(true, false, false);
    for (Room* step : near) {
      for (Room* far : step->GetConnectedRooms(true, false, false)) {
        const bool adjacent = far == &here || std::find(near.begin(), near.end(), far) != near.end();
        if (!adjacent && far->Type() == RoomType::Unknown && !far->unknownLookActive) farther.push_back(far);
      }
    }
  }
  ASSERT_FALSE(farther.empty()) << "no start room with a sleeping hidden room two steps away";
  Hero().SetSkillPoints(20);
  Learn(SkillType::NightVision);
  Learn(SkillType::DeepVision);
  ASSERT_TRUE(Learned(SkillType::DeepVision));
  for (Room* far : farther) {
    EXPECT_TRUE(far->unknownLookActive) << far->Location().x << "," << far->Location().y;
    EXPECT_TRUE(far->IsVisible());
  }
}

// With Discoverer every hidden room can be chosen from anywhere, so they all take the active look.
TEST_F(LearningTest, DiscovererWakesEveryHiddenRoomsLook) {
  StartRun("Monk", 7);
  const auto inactive = [this] {
    int count = 0;
    for (Room* room : Floor().GetRooms(RoomType::Unknown, false)) count += room->unknownLookActive ? 0 : 1;
    return count;
  };
  ASSERT_GT(inactive(), 0);
  Hero().SetSkillPoints(20);
  Learn(SkillType::NightVision);
  Learn(SkillType::DeepVision);
  Learn(SkillType::Discoverer);
  ASSERT_TRUE(Learned(SkillType::Discoverer));
  EXPECT_EQ(inactive(), 0);
}

}  // namespace
}  // namespace cryptmoor::testing
