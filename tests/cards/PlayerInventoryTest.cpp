/*
 * Checks the player's inventory: stacking, the backpack, equipment slots, wear, values, purchases,
 * filters and saved state. A card starts in the list, and from there moves to the backpack or into
 * a slot and back again. The tests follow it by pointer, so they also show when a card object is
 * kept and when copies merge. Equip works on cards of the list, which is why each card is added
 * first. The fixture's room and game record side effects such as status updates, console lines and
 * purchases.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/EnemyInventory.h"

namespace cryptmoor::test {
namespace {

struct PlayerInventoryTest : CardsTest {
  // Refers to the inventory inside the player, so a change to player.capacity takes effect on the
  // same object.
  PlayerInventory& inventory = player.inventory;
};

TEST_F(PlayerInventoryTest, StackableCopiesMergeIntoOneCardAndLeaveOneAtATime) {
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion);
  auto& sword = Equipment("sword", EquipmentType::Weapon);
  std::vector<const Card*> changes;
  inventory.onInventoryChangedAction = [&](const Card* card) { changes.push_back(card); };

  Card* first = inventory.AddCard(potion);
  Card* second = inventory.AddCard(potion);
  // Adding a stackable card again raises the quantity of the card already there and returns that
  // same object.
  EXPECT_EQ(first, second);
  ASSERT_EQ(inventory.cards.size(), 1u);
  EXPECT_EQ(first->quantity, 2);

  // Non-stackable cards never merge.
  Card* swordA = inventory.AddCard(sword);
  Card* swordB = inventory.AddCard(sword);
  EXPECT_NE(swordA, swordB);
  EXPECT_EQ(inventory.cards.size(), 3u);

  inventory.RemoveCard(*first);
  EXPECT_EQ(inventory.GetCard("healingpoison")->quantity, 1);
  // The quantity goes from 1 to 0 here and the card leaves the list, so the pointer is not used
  // after this call.
  inventory.RemoveCard(*first);
  EXPECT_EQ(inventory.GetCard("healingpoison"), nullptr);
  // Every add reports a card, every removal reports none.
  ASSERT_EQ(changes.size(), 6u);
  // Four adds fill indexes 0 to 3 and the two removals fill 4 and 5.
  EXPECT_NE(changes[3], nullptr);
  EXPECT_EQ(changes[4], nullptr);
  EXPECT_EQ(changes[5], nullptr);

  // A card that is not in the list changes nothing.
  Card stranger(sword, 1.0f);
  // Removal goes by the card object, not by its kind: the stranger shares the sword's info, yet
  // both swords stay.
  inventory.RemoveCard(stranger);
  EXPECT_EQ(inventory.cards.size(), 2u);
}

TEST_F(PlayerInventoryTest, SevenCopiesOfStackSizeThreeFillThreePlacesAndComeBackPartialPlaceFirst) {
  auto& torch = Consumable("torch", ConsumableType::Torch, true, 3);
  player.capacity = 10;
  for (int i = 0; i < 7; ++i) inventory.AddCard(torch);
  EXPECT_EQ(inventory.InventoryItemsCount(false), 7);
  // With true the count is in places, not copies: 7 copies in stacks of 3 need 3 + 3 + 1, which is
  // three places.
  EXPECT_EQ(inventory.InventoryItemsCount(true), 3);

  // Putting into the backpack moves one full place at a time: 3, 3, then the last 1.
  const int32_t expectedInBackpack[] = {3, 6, 7};
  for (int32_t expected : expectedInBackpack) {
    // The card is looked up anew on each pass, since the list's card shrinks from 7 to 4 to 1 and
    // is gone after the last move.
    inventory.PutToBackpack(*inventory.GetCard("torch"));
    EXPECT_EQ(inventory.BackpackItemsCount(false), expected);
  }
  EXPECT_TRUE(inventory.cards.empty());
  EXPECT_EQ(inventory.BackpackItemsCount(true), 3);

  // Taking back moves the partial place (1) first, then whole places (3).
  Card& packed = *inventory.backpackCards.front();
  // The partial place holds 7 mod 3 = 1 copy. Once it is out, the 6 left are two full places, so
  // the next call moves 3. The packed card stays in the backpack throughout, which keeps the
  // reference usable.
  inventory.TakeFromBackpack(packed);
  EXPECT_EQ(inventory.GetCard("torch")->quantity, 1);
  EXPECT_EQ(packed.quantity, 6);
  inventory.TakeFromBackpack(packed);
  EXPECT_EQ(inventory.GetCard("torch")->quantity, 4);
  EXPECT_EQ(packed.quantity, 3);
}

TEST_F(PlayerInventoryTest, FillBackpackNeedsRoomForEveryPlaceAndEmptyingMergesStacks) {
  auto& torch = Consumable("torch", ConsumableType::Torch, true, 3);
  auto& sword = Equipment("sword", EquipmentType::Weapon);
  for (int i = 0; i < 4; ++i) inventory.AddCard(torch);  // 2 places
  inventory.AddCard(sword);                              // 1 place
  player.capacity = 2.9f;                                // truncated to 2: too small
  // Filling is all or nothing: three places are needed and two are free, so not even the torches
  // move.
  inventory.FillBackpack();
  EXPECT_TRUE(inventory.backpackCards.empty());
  EXPECT_EQ(inventory.cards.size(), 2u);

  // A capacity equal to the number of places needed is enough.
  player.capacity = 3.0f;
  inventory.FillBackpack();
  EXPECT_TRUE(inventory.cards.empty());
  EXPECT_EQ(inventory.BackpackItemsCount(false), 5);

  inventory.AddCard(torch);  // found after packing: merges again when the backpack is emptied
  inventory.EmptyBackpack();
  EXPECT_TRUE(inventory.backpackCards.empty());
  // The 4 packed torches join the 1 in the list, giving a single card of 5.
  EXPECT_EQ(inventory.GetCard("torch")->quantity, 5);
  EXPECT_NE(inventory.GetCard("sword"), nullptr);
}

TEST_F(PlayerInventoryTest, RingsFillBothSlotsAndAThirdReplacesTheSecond) {
  auto& ringA = Equipment("ringa", EquipmentType::Ring);
  auto& ringB = Equipment("ringb", EquipmentType::Ring);
  auto& ringC = Equipment("ringc", EquipmentType::Ring);
  Card* a = inventory.AddCard(ringA);
  Card* b = inventory.AddCard(ringB);
  Card* c = inventory.AddCard(ringC);

  struct Step {
    Card* equip;
    Card* ring1;
    Card* ring2;
    size_t inList;
  };
  // The list starts with three cards. The first two rings each leave it for a free slot. The third
  // leaves it too, but sends the second ring back, so the count stays at 1 while the first slot is
  // untouched.
  const Step steps[] = {{a, a, nullptr, 2}, {b, a, b, 1}, {c, a, c, 1}};
  for (const Step& step : steps) {
    EXPECT_TRUE(inventory.Equip(*step.equip));
    EXPECT_EQ(inventory.ring1.get(), step.ring1);
    EXPECT_EQ(inventory.ring2.get(), step.ring2);
    EXPECT_EQ(inventory.cards.size(), step.inList);
  }
  EXPECT_EQ(inventory.cards.front().get(), b);  // the replaced ring is back in the list
  EXPECT_TRUE(inventory.IsEquipped(EquipmentType::Ring));
  // Asking by card info matches any worn card of that kind, while the next line asks about one
  // particular card object.
  EXPECT_TRUE(inventory.IsEquipped(ringC));
  EXPECT_FALSE(inventory.IsEquipped(*b));
  // Every equip and the one unequip re-evaluate the room's vision statuses; each equip is a tutorial step.
  EXPECT_EQ(room.statusUpdates, 4);
  EXPECT_EQ(game.tutorial.size(), 3u);
}

TEST_F(PlayerInventoryTest, EquippingReplacesTheSlotAndRemovingAnEquippedCardUnequipsIt) {
  auto& sword = Equipment("sword", EquipmentType::Weapon);
  auto& axe = Equipment("axe", EquipmentType::Weapon);
  Card* s = inventory.AddCard(sword);
  Card* x = inventory.AddCard(axe);
  inventory.Equip(*s);
  inventory.Equip(*x);
  EXPECT_EQ(inventory.weapon.get(), x);
  ASSERT_EQ(inventory.cards.size(), 1u);
  EXPECT_EQ(inventory.cards.front().get(), s);

  // Removal also searches the slots. Unlike a replaced card, which returns to the list, the
  // removed weapon is gone from both places.
  inventory.RemoveCard(*x);
  EXPECT_EQ(inventory.weapon, nullptr);
  EXPECT_EQ(inventory.GetCard("axe"), nullptr);
  Card outside(sword, 1.0f);
  EXPECT_FALSE(inventory.Equip(outside));  // only cards of the list can be equipped
}

TEST_F(PlayerInventoryTest, VisionRingWearsOnlyInTheDark) {
  auto& vision = Equipment("visionring", EquipmentType::Ring, true, 0.25f);
  struct Case {
    int32_t light;
    float expected;
  };
  for (const Case& c : {Case{1, 1.0f}, Case{0, 0.75f}}) {
    // A new inventory for each case gives a ring at full durability, so wear from one case cannot
    // leak into the next.
    PlayerInventory fresh(&player, game);
    Card* ring = fresh.AddCard(vision);
    fresh.Equip(*ring);
    // The light is set after equipping, so the result depends on the level at the time of damage.
    // In the dark the ring goes from 1 to 1 - 0.25 = 0.75.
    room.lightLevel = c.light;
    EXPECT_FALSE(fresh.DamageEquipment(EquipmentType::Ring, 1.0f));
    EXPECT_FLOAT_EQ(ring->durability, c.expected) << "light " << c.light;
  }
}

TEST_F(PlayerInventoryTest, WeaponBreaksOnTheNextHitWithTheConsoleLine) {
  auto& sword = Equipment("sword", EquipmentType::Weapon, true, 0.1f);
  Card* card = inventory.AddCard(sword);
  inventory.Equip(*card);
  // 0.2 lasts for one hit of 0.1. The second hit uses up the rest, and only then does the call
  // return true.
  card->durability = 0.2f;
  EXPECT_FALSE(inventory.DamageEquipment(EquipmentType::Weapon, 1.0f));
  EXPECT_NEAR(card->durability, 0.1f, 1e-6);

  EXPECT_TRUE(inventory.DamageEquipment(EquipmentType::Weapon, 1.0f));
  EXPECT_EQ(inventory.weapon, nullptr);
  // A broken weapon is destroyed, not put back into the list.
  EXPECT_TRUE(inventory.cards.empty());
  int brokenLines = 0;
  for (const auto& line : game.lines) {
    // The game collects every console line, so other messages have to be skipped before counting.
    if (line.message.message != "CONSOLE_MESSAGE_ITEM_BROKEN") continue;
    ++brokenLines;
    EXPECT_EQ(line.message.type, ConsoleMessageType::Negative);
    ASSERT_TRUE(line.message.args);
    // The argument is the display name, which differs from the id "sword" by its capital letter.
    EXPECT_EQ(line.message.args->front(), "Sword");
  }
  EXPECT_EQ(brokenLines, 2);  // the level and the battle console
}

TEST_F(PlayerInventoryTest, SecondRingWearsOnlyWhenTheFirstHolds) {
  auto& fragile = Equipment("fragile", EquipmentType::Ring, true, 1.0f);
  auto& sturdy = Equipment("sturdy", EquipmentType::Ring, true, 0.1f);
  Card* first = inventory.AddCard(fragile);
  Card* second = inventory.AddCard(sturdy);
  inventory.Equip(*first);
  inventory.Equip(*second);
  // The first ring loses its whole durability and breaks. The call ends there, so the second ring
  // is still at 1. The next call finds the first slot empty and wears the second ring to 0.9.
  EXPECT_TRUE(inventory.DamageEquipment(EquipmentType::Ring, 1.0f));
  EXPECT_EQ(inventory.ring1, nullptr);
  EXPECT_FLOAT_EQ(second->durability, 1.0f);
  EXPECT_FALSE(inventory.DamageEquipment(EquipmentType::Ring, 1.0f));
  EXPECT_FLOAT_EQ(second->durability, 0.9f);
}

TEST_F(PlayerInventoryTest, EquipmentBonusPutsAdditiveModifiersBeforeMultipliers) {
  auto& sword = Equipment("sword", EquipmentType::Weapon);
  sword.statModifiers = {{StatType::Damage, true, 1.5f}};
  auto& ring = Equipment("ring", EquipmentType::Ring);
  // Two modifiers for the same stat on one card show that just the first counts. With both, the
  // total would be (10 + 102) * 1.5 = 168.
  ring.statModifiers = {{StatType::Damage, false, 2.0f}, {StatType::Damage, false, 100.0f}};
  inventory.Equip(*inventory.AddCard(sword));
  inventory.Equip(*inventory.AddCard(ring));
  // (10 + 2) * 1.5 = 18: the ring's first damage modifier only, added before the sword multiplies.
  EXPECT_FLOAT_EQ(inventory.GetEquipmentBonus(10.0f, StatType::Damage), 8.0f);
  EXPECT_FLOAT_EQ(inventory.GetEquipmentBonus(10.0f, StatType::Defence), 0.0f);
}

TEST_F(PlayerInventoryTest, ValuesCountCopiesAndWear) {
  auto& sword = Equipment("sword", EquipmentType::Weapon, true, 0.1f, 9);
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion, true, 5, 4);
  inventory.AddCard(potion);
  inventory.AddCard(potion);
  Card* s = inventory.AddCard(sword);
  s->durability = 0.5f;
  // The worn sword is worth 9 * 0.5 = 4.5, which counts as 4.
  EXPECT_EQ(inventory.InventoryValue(), 2 * 4 + 4);
  inventory.Equip(*s);
  EXPECT_EQ(inventory.EquipmentValue(), 4);
  inventory.money = 3;
  // Returns the money gained, 2 * 4 for the potions, and adds it to the 3 already held. The
  // equipped sword is neither sold nor counted.
  EXPECT_EQ(inventory.RecycleInventory(), 8);
  EXPECT_EQ(inventory.money, 11);
  EXPECT_TRUE(inventory.cards.empty());
  EXPECT_NE(inventory.weapon, nullptr);
}

TEST_F(PlayerInventoryTest, BuyingNeedsTheMoneyAndIsCounted) {
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion);
  Card offer(potion, 1.0f);
  inventory.money = 5;
  // One coin short leaves both the list and the money as they were. A price equal to the money is
  // accepted and brings it to 0.
  EXPECT_FALSE(inventory.BuyCard(offer, 6));
  EXPECT_TRUE(inventory.cards.empty());
  EXPECT_EQ(inventory.money, 5);
  EXPECT_TRUE(inventory.BuyCard(offer, 5));
  EXPECT_EQ(inventory.money, 0);
  // The refused purchase leaves no record, so there is one entry for two attempts.
  ASSERT_EQ(game.statistics.bought.size(), 1u);
  EXPECT_EQ(game.statistics.bought.front(), std::make_pair(std::string("healingpoison"), 5));
}

TEST_F(PlayerInventoryTest, ListsFilterByTypeBattleUseAndBackpack) {
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion);
  potion.usedInBattle = true;
  auto& torch = Consumable("torch", ConsumableType::Torch);
  auto& sword = Equipment("sword", EquipmentType::Weapon, false, 0.0f, 20);
  auto& cave = RoomCard("cave", RoomType::Cave);
  inventory.AddCard(potion);
  inventory.AddCard(torch);
  inventory.AddCard(cave);
  inventory.AddCard(sword);
  player.capacity = 5;
  // From here the torch counts as backpack content, so lists made without the backpack flag leave
  // it out.
  inventory.PutToBackpack(*inventory.GetCard("torch"));

  InventoryFilter battle(CardType::Consumable);
  battle.forBattle = true;
  auto forBattle = inventory.GetCards(&battle, false);
  ASSERT_EQ(forBattle.size(), 1u);
  EXPECT_EQ(forBattle.front()->Info().id, "healingpoison");

  InventoryFilter packed(CardType::Consumable);
  // This flag switches the search to the backpack instead of adding it: the potion is also a
  // consumable but sits in the list, so it is not returned.
  packed.backpack = true;
  auto inBackpack = inventory.GetCards(&packed, false);
  ASSERT_EQ(inBackpack.size(), 1u);
  EXPECT_EQ(inBackpack.front()->Info().id, "torch");

  // Sorted: equipment, then room cards, then consumables.
  auto all = inventory.GetCards(nullptr, true);
  // Without a filter every card of the list comes back, three here because the torch is packed.
  // They were added in the reverse of the sorted order, so unsorted output would fail.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Info().id, "sword");
  EXPECT_EQ(all[1]->Info().id, "cave");
  EXPECT_EQ(all[2]->Info().id, "healingpoison");
  EXPECT_EQ(inventory.GetCard(RoomType::Cave)->Info().id, "cave");

  EnemyInventory enemy;
  enemy.AddCard(potion);
  enemy.AddCard(torch);
  // The same filter works on an enemy's inventory, where the torch drops out because it is not
  // marked for battle.
  EXPECT_EQ(enemy.GetCards(&battle, true).size(), 1u);
}

TEST_F(PlayerInventoryTest, SnapshotEmptiesTheBackpackAndSetStateKeepsFilledSlots) {
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion);
  auto& sword = Equipment("sword", EquipmentType::Weapon, true);
  auto& armor = Equipment("armor", EquipmentType::Armor, true);
  inventory.AddCard(potion);
  inventory.PutToBackpack(*inventory.GetCard("healingpoison"));
  Card* s = inventory.AddCard(sword);
  s->durability = 0.35f;
  inventory.Equip(*s);
  inventory.money = 42;
  // The potion goes back to the list before the state is taken, which is why it appears among the
  // record's cards below.
  inventory.CreateSnapshot();
  EXPECT_TRUE(inventory.backpackCards.empty());
  auto record = std::dynamic_pointer_cast<PlayerInventoryData>(inventory.GetState());
  ASSERT_TRUE(record);
  ASSERT_TRUE(record->weapon);
  EXPECT_FLOAT_EQ(record->weapon->durability, 0.35f);
  EXPECT_EQ(record->armor, nullptr);
  // The equipped sword is stored in its own slot record and is not repeated in the list.
  ASSERT_EQ(record->cards.size(), 1u);
  EXPECT_EQ(record->cards.front()->id, "healingpoison");

  // A slot holding a card keeps it; an empty slot with a record is filled; a slot without one empties.
  FakeUser other{game};
  PlayerInventory restored(&other, game);
  Card* keptArmor = restored.AddCard(armor);
  restored.Equip(*keptArmor);
  // The armor record is filled on purpose, with another card's id, so the pointer check below can
  // tell a kept card from a restored one.
  record->armor = std::make_shared<CardData>();
  record->armor->id = "sword";
  record->armor->durability = 0.9f;
  record->armor->quantity = 1;
  restored.SetState(record);
  EXPECT_EQ(restored.money, 42);
  EXPECT_EQ(restored.armor.get(), keptArmor);
  ASSERT_NE(restored.weapon, nullptr);
  EXPECT_FLOAT_EQ(restored.weapon->durability, 0.35f);
  // With no record for the slot, the armor kept by the first call is dropped.
  record->armor = nullptr;
  restored.SetState(record);
  EXPECT_EQ(restored.armor, nullptr);
}

}  // namespace
}  // namespace cryptmoor::test
