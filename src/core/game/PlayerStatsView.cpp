/*
 * Reads the hero's state live for the statistics, holding no copies of its own. Every inventory
 * read allows for a player without one: money and values become 0, ids become empty strings.
 */
#include "core/game/PlayerStatsView.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"

namespace cryptmoor {

namespace {
constexpr size_t WEAPON_SLOT = 0;
constexpr size_t ARMOR_SLOT = 1;
}  // namespace

bool PlayerStatsView::IsTired() const {
  return player.HasStatus(StatusType::Tired);
}

bool PlayerStatsView::IsStarving() const {
  return player.HasStatus(StatusType::Starvation);
}

// An empty slot and an absent PlayerInventory both give an empty id, so a caller cannot tell them
// apart. The slot is used as an index without a range check.
std::string PlayerStatsView::EquippedId(size_t slot) const {
  const auto* inventory = dynamic_cast<const PlayerInventory*>(player.Inventory());
  if (inventory == nullptr) return {};
  const Card* card = inventory->GetEquipment()[slot];
  return card ? card->Info().id : std::string{};
}

std::string PlayerStatsView::WeaponId() const {
  return EquippedId(WEAPON_SLOT);
}

std::string PlayerStatsView::ArmorId() const {
  return EquippedId(ARMOR_SLOT);
}

int32_t PlayerStatsView::Money() const {
  return player.Inventory() ? player.Inventory()->Money() : 0;
}

int32_t PlayerStatsView::EquipmentValue() const {
  return player.Inventory() ? player.Inventory()->EquipmentValue() : 0;
}

int32_t PlayerStatsView::InventoryValue() const {
  return player.Inventory() ? player.Inventory()->InventoryValue() : 0;
}

// Gives null when the player's snapshot is not a PlayerData.
std::shared_ptr<PlayerData> PlayerStatsView::CreateSnapshot() const {
  return std::dynamic_pointer_cast<PlayerData>(player.CreateSnapshot());
}

}  // namespace cryptmoor
