/*
 * Manages the player's loose cards, six equipment slots and backpack contents, and moves them to
 * and from saved records. A worn card is owned by its slot and not by the card list: Equip moves
 * the pointer out of the list and Unequip moves it back, so the same Card object lives through
 * both. Each of the two ends in OnEquipmentChanged, which caps the health and refreshes the room.
 * Stackable cards travel to and from the backpack one copy at a time, others as whole objects.
 */
#include "cards/PlayerInventory.h"

#include <algorithm>
#include <cmath>

#include "cards/CardGame.h"
#include "cards/CardInfo.h"
#include "cards/CardStatistics.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/ItemRoom.h"
#include "cards/ItemUser.h"
#include "cards/Spawner.h"
#include "characters/StatModifier.h"
#include "platform/Localization.h"

namespace cryptmoor {

namespace {

const char* VISION_RING_ID = "visionring";

const EquipmentCardInfo* AsEquipment(const Card& card) {
  // The type test is what makes the cast valid; other cards give null.
  return card.Info().Type() == CardType::Equipment ? static_cast<const EquipmentCardInfo*>(&card.Info()) : nullptr;
}

}  // namespace

PlayerInventory::PlayerInventory(ItemUser* player, CardGame& game)
    : Inventory(std::make_shared<PlayerInventoryData>()), player(player), game(game) {}

std::vector<Card*> PlayerInventory::GetCards(const InventoryFilter* filter, bool sort) const {
  std::vector<Card*> out;
  // For the backpack the filter's other conditions are not applied: its whole contents are
  // returned.
  if (filter && filter->backpack) {
    for (const auto& card : backpackCards) out.push_back(card.get());
  } else {
    out = FilterCards(filter);
  }
  if (sort) Sort(out);
  return out;
}

int32_t PlayerInventory::BackpackCapacity() const {
  return player ? static_cast<int32_t>(player->Capacity()) : 0;
}

std::array<Card*, 6> PlayerInventory::GetEquipment() const {
  // Empty slots stay in the array as null, so callers must test a pointer before reading through
  // it.
  return {weapon.get(), armor.get(), ring1.get(), ring2.get(), backpack.get(), utility.get()};
}

std::vector<Card*> PlayerInventory::GetEquipment(EquipmentType type) const {
  switch (type) {
    case EquipmentType::Weapon: return {weapon.get()};
    case EquipmentType::Armor: return {armor.get()};
    case EquipmentType::Ring: return {ring1.get(), ring2.get()};
    case EquipmentType::Backpack: return {backpack.get()};
    case EquipmentType::Utility: return {utility.get()};
  }
  return {};
}

bool PlayerInventory::IsEquipped(const Card& card) const {
  for (Card* slot : GetEquipment()) {
    // Compares addresses, so a second card with the same id does not count as worn; the overloads
    // taking a card info or an id do match it.
    if (slot == &card) return true;
  }
  return false;
}

bool PlayerInventory::IsEquipped(const CardInfo& cardInfo) const {
  for (Card* slot : GetEquipment()) {
    if (slot && slot->Info().id == cardInfo.id) return true;
  }
  return false;
}

bool PlayerInventory::IsEquipped(EquipmentType type) const {
  for (Card* slot : GetEquipment(type)) {
    if (slot) return true;
  }
  return false;
}

int32_t PlayerInventory::EquipmentValue() const {
  int32_t value = 0;
  for (Card* slot : GetEquipment()) {
    if (slot) value += slot->RecyclePrice();
  }
  return value;
}

float PlayerInventory::GetEquipmentBonus(float statValue, StatType statType) const {
  // Additive modifiers go first so that multipliers scale them too.
  std::vector<const StatModifier*> modifiers;
  for (Card* slot : GetEquipment()) {
    if (!slot) continue;
    const EquipmentCardInfo* info = AsEquipment(*slot);
    const StatModifier* modifier = info ? info->GetStatModifier(statType) : nullptr;
    if (!modifier) continue;
    if (modifier->isMultiplier) {
      modifiers.push_back(modifier);
    } else {
      modifiers.insert(modifiers.begin(), modifier);
    }
  }
  float bonus = 0.0f;
  for (const StatModifier* modifier : modifiers) {
    // Gives only the addition to the stat, not the new stat. For a stat of 10 with +5 and a
    // multiplier of 1.2, the bonus is 5, then grows by (10 + 5) * 0.2 = 3, making 8.
    bonus += modifier->isMultiplier ? (statValue + bonus) * (modifier->value - 1.0f) : modifier->value;
  }
  return bonus;
}

std::unique_ptr<Card>* PlayerInventory::SlotOf(const Card& card) {
  // Hands out the slot itself and not the card, so that Unequip can move the ownership out of it.
  for (auto* slot : {&weapon, &armor, &ring1, &ring2, &backpack, &utility}) {
    if (slot->get() == &card) return slot;
  }
  return nullptr;
}

bool PlayerInventory::Equip(Card& card) {
  const EquipmentCardInfo* info = AsEquipment(card);
  // Only a card in the loose list can be put on; one already worn or lying in the backpack is
  // refused.
  if (!info || !Contains(cards, card)) return false;
  // Without a player the event is still sent; only a dummy holds it back.
  if (!player || !player->IsDummy()) game.TutorialEvent(TutorialEvent::ItemEquipped);
  std::unique_ptr<Card>* slot = nullptr;
  switch (info->equipmentType) {
    case EquipmentType::Weapon: slot = &weapon; break;
    case EquipmentType::Armor: slot = &armor; break;
    // The first ring goes to ring1 and later ones to ring2, so a third ring replaces the second
    // while ring1 stays on.
    case EquipmentType::Ring: slot = ring1 ? &ring2 : &ring1; break;
    case EquipmentType::Backpack: slot = &backpack; break;
    case EquipmentType::Utility: slot = &utility; break;
  }
  if (*slot) Unequip(**slot);
  // Looked up only after Unequip, which appends to the same list: an iterator taken earlier might
  // no longer be valid. The card reference stays good because the list holds pointers.
  auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& held) { return held.get() == &card; });
  *slot = std::move(*it);
  // The move left a null pointer in the list, and it has to go before the list is read again.
  cards.erase(it);
  OnEquipmentChanged(**slot);
  return true;
}

bool PlayerInventory::Unequip(Card& card) {
  std::unique_ptr<Card>* slot = SlotOf(card);
  if (!slot) return false;
  // The move empties the slot before OnEquipmentChanged runs, so the health cap is checked with
  // the card already off.
  cards.push_back(std::move(*slot));
  OnEquipmentChanged(*cards.back());
  return true;
}

void PlayerInventory::OnEquipmentChanged(const Card& card) {
  const EquipmentCardInfo* info = AsEquipment(card);
  if (info && info->equipmentType == EquipmentType::Utility) game.UpdateScreen(ScreenType::GameLevel);
  // Gear can lower the maximum (a heavy blade, a ring taken off): the health never stays above it.
  if (player && player->Health() > player->MaxHealth()) player->SetHealth(player->MaxHealth());
  // A vision ring counts as night vision, so the room's darkness statuses may change.
  ItemUser* active = game.ActivePlayer() ? game.ActivePlayer() : player;
  if (active && active->LocationRoom()) active->LocationRoom()->UpdateStatuses();
}

bool PlayerInventory::PlayerRoomIsLit() const {
  // The active player's room counts first; the inventory's owner is only the fallback.
  ItemUser* active = game.ActivePlayer() ? game.ActivePlayer() : player;
  return active && active->LocationRoom() && active->LocationRoom()->IsLighten();
}

// Returns true only when this call broke the card. An empty slot or gear that is not durable gives
// false and loses nothing.
bool PlayerInventory::Wear(std::unique_ptr<Card>& slot, float modifier) {
  if (!slot) return false;
  const EquipmentCardInfo* info = AsEquipment(*slot);
  if (!info || !info->isDurable) return false;
  // The vision ring does not wear while the room is lit.
  if (info->id == VISION_RING_ID && PlayerRoomIsLit()) return false;
  // A damage of 2 per use with a modifier of 0.5 takes 1 off.
  slot->durability -= info->durabilityDamagePerUse * modifier;
  if (slot->durability > Card::BROKEN_DURABILITY) return false;
  ConsoleMessage message("CONSOLE_MESSAGE_ITEM_BROKEN",
                         std::vector<std::string>{platform::GlobalLocalization().Format(info->TitleLanguageKey())},
                         ConsoleMessageType::Negative);
  game.WriteConsole(ConsoleType::Level, message, 0.0f);
  game.WriteConsole(ConsoleType::Battle, message, 0.0f);
  // Unequip empties the slot, so the card is held by reference from here. It passes through the
  // loose list because RemoveCard takes it from there.
  Card& broken = *slot;
  Unequip(broken);
  RemoveCard(broken, cards);
  return true;
}

bool PlayerInventory::DamageEquipment(EquipmentType type, float modifier) {
  switch (type) {
    case EquipmentType::Weapon: return Wear(weapon, modifier);
    case EquipmentType::Armor: return Wear(armor, modifier);
    case EquipmentType::Backpack: return Wear(backpack, modifier);
    case EquipmentType::Utility: return Wear(utility, modifier);
    case EquipmentType::Ring:
      // Both rings wear in one call, unless the first breaks: then the second is spared this time.
      if (Wear(ring1, modifier)) return true;
      return Wear(ring2, modifier);
  }
  return false;
}

Card* PlayerInventory::AddCard(const Card& card, CardList& list) {
  Card* holder = Inventory::AddCard(card, list);
  // The listener gets the card that was passed in, not the holder the base class returned. A
  // removal is told apart by a null argument.
  if (onInventoryChangedAction) onInventoryChangedAction(&card);
  return holder;
}

std::unique_ptr<Card> PlayerInventory::RemoveCard(Card& card, CardList& list) {
  // A worn card is not in the loose list, so it is first taken off to be found there.
  if (&list == &cards && IsEquipped(card)) Unequip(card);
  std::unique_ptr<Card> removed = Inventory::RemoveCard(card, list);
  if (onInventoryChangedAction) onInventoryChangedAction(nullptr);
  return removed;
}

void PlayerInventory::OnBought(const Card& card, int32_t price) {
  if (CardStatistics* statistics = game.Statistics()) statistics->OnBoughtCardInShop(card.Info(), price);
}

void PlayerInventory::MoveCopy(Card& card, CardList& from, CardList& to) {
  if (card.Info().isStackable) {
    // The copy is added before the original is removed, since removing the last one can end the
    // card that is being copied.
    AddCard(card, to);
    RemoveCard(card, from);
  } else {
    MoveWhole(card, from, to);
  }
}

void PlayerInventory::PutToBackpack(Card& card) {
  if (!Contains(cards, card)) return;
  // Moves one stack at most and never more than is held: a stack size of 5 with 3 copies moves 3.
  int32_t copies = std::min(std::max(card.Info().stackSize, 1), card.quantity);
  // The card may leave the list with its last copy, so the count is fixed first.
  for (int32_t i = 0; i < copies; ++i) MoveCopy(card, cards, backpackCards);
}

void PlayerInventory::TakeFromBackpack(Card& card) {
  if (!Contains(backpackCards, card)) return;
  int32_t stackSize = std::max(card.Info().stackSize, 1);
  // The incomplete stack leaves first: 12 copies in stacks of 5 go out as 2, then 5, then 5.
  int32_t partial = card.quantity % stackSize;
  int32_t copies = partial > 0 ? std::min(stackSize, partial) : std::min(stackSize, card.quantity);
  for (int32_t i = 0; i < copies; ++i) MoveCopy(card, backpackCards, cards);
}

void PlayerInventory::FillBackpack() {
  // All or nothing: with 10 places, 4 of them taken and 7 needed, no card moves.
  if (BackpackCapacity() - BackpackItemsCount(false) < InventoryItemsCount(true)) return;
  for (auto& card : cards) backpackCards.push_back(std::move(card));
  cards.clear();
}

void PlayerInventory::EmptyBackpack() {
  CardList leaving = std::move(backpackCards);
  backpackCards.clear();
  for (auto& card : leaving) {
    if (!card->Info().isStackable) {
      // The object itself moves, so its durability goes with it.
      cards.push_back(std::move(card));
      if (onInventoryChangedAction) onInventoryChangedAction(cards.back().get());
      continue;
    }
    // One AddCard call stands for one copy, hence the loop; the old card objects end together with
    // the local list.
    for (int32_t i = 0; i < card->quantity; ++i) AddCard(*card, cards);
  }
}

void PlayerInventory::SetState(std::shared_ptr<InventoryData> record) {
  // A record of another type gives null here, and then all six slots are emptied below.
  auto playerRecord = std::dynamic_pointer_cast<PlayerInventoryData>(record);
  Inventory::SetState(record);
  std::array<std::pair<std::unique_ptr<Card>*, std::shared_ptr<CardData>>, 6> slots = {{
      {&weapon, playerRecord ? playerRecord->weapon : nullptr},
      {&armor, playerRecord ? playerRecord->armor : nullptr},
      {&ring1, playerRecord ? playerRecord->ring1 : nullptr},
      {&ring2, playerRecord ? playerRecord->ring2 : nullptr},
      {&backpack, playerRecord ? playerRecord->backpack : nullptr},
      {&utility, playerRecord ? playerRecord->utility : nullptr},
  }};
  for (auto& [slot, slotRecord] : slots) {
    if (!slotRecord) {
      slot->reset();
    } else if (!*slot) {
      *slot = Card::FromData(slotRecord);
    }
  }
}

void PlayerInventory::CreateSnapshot() {
  // Backpack cards return to the loose list before anything is recorded, so taking a snapshot also
  // changes the live inventory.
  EmptyBackpack();
  auto playerRecord = std::dynamic_pointer_cast<PlayerInventoryData>(data);
  // The slot records need the player's own record type, so a record of another type is replaced.
  if (!playerRecord) {
    playerRecord = std::make_shared<PlayerInventoryData>();
    data = playerRecord;
  }
  auto slotRecord = [](const std::unique_ptr<Card>& slot) -> std::shared_ptr<CardData> {
    if (!slot) return nullptr;
    // The card brings its record up to date before that record is shared with the inventory's.
    slot->CreateSnapshot();
    return slot->GetState();
  };
  playerRecord->weapon = slotRecord(weapon);
  playerRecord->armor = slotRecord(armor);
  playerRecord->ring1 = slotRecord(ring1);
  playerRecord->ring2 = slotRecord(ring2);
  playerRecord->backpack = slotRecord(backpack);
  playerRecord->utility = slotRecord(utility);
  // Runs last, when data already points to the record that has the slots.
  Inventory::CreateSnapshot();
}

}  // namespace cryptmoor

namespace cryptmoor {

bool PlayerInventory::IsEquipped(const std::string& cardId) const {
  for (Card* slot : GetEquipment()) {
    if (slot && slot->Info().id == cardId) return true;
  }
  return false;
}

const EquipmentCardInfo* PlayerInventory::EquippedInfo(EquipmentType type) const {
  std::vector<Card*> slots = GetEquipment(type);
  // Only the first slot of the type is read, which for rings is ring1.
  if (slots.empty() || !slots.front()) return nullptr;
  return AsEquipment(*slots.front());
}

void PlayerInventory::EquipNew(const std::string& cardId, float durability) {
  Spawner* spawner = Spawner::Instance();
  const CardInfo* info = spawner ? spawner->GetCardInfo(cardId) : nullptr;
  // An unknown id, a card that is not equipment or a missing spawner leaves the inventory as it
  // was.
  if (!info || info->Type() != CardType::Equipment) return;
  // The card enters the loose list first because Equip accepts cards only from there. Gear it
  // replaces ends up in that list.
  cards.push_back(std::make_unique<Card>(*info, durability));
  Equip(*cards.back());
}

}  // namespace cryptmoor
