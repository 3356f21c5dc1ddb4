#pragma once
// One grid of small card tiles bound to one inventory: the inventory popup's list and equipment slots, the
// end-of-floor screen's inventory and backpack, the shop's stock, best offers and the hero's cards, the
// battle's item bar. Built from the inventories each time it is refreshed; each tile names the card the
// way the player actions do (its place and its index in the unsorted list, or its equipment slot).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/actions/PlayerAction.h"

namespace cryptmoor {

class Card;
class PlayerInventory;
class ShopInventory;

enum class CardSource {
  HeroEquipment,  // the six slots: weapon, armour, ring, ring, backpack, utility
  HeroList,
  HeroBackpack,
  ShopStock,
  ShopBestOffers,
};

struct CardGridConfig {
  CardSource source = CardSource::HeroList;
  bool showInColumn = false;       // one column with labels and prices (the shop)
  bool stackItems = true;          // stackable cards as stacks of their stack size, else one tile per copy
  bool isLimited = false;          // a fixed number of places, padded with empty tiles
  bool usePlayerCapacity = false;  // the limit follows the hero's capacity
  int32_t itemsLimit = 0;
  // Shown only while the panel's filter shows equipment (or nothing in particular).
  bool onlyUnfilteredOrEquipment = false;
};

// What a grid is built from.
struct CardSources {
  const PlayerInventory* hero = nullptr;
  const ShopInventory* shop = nullptr;  // the open shop, for its stock and prices
  float capacity = 0.0f;                // the hero's capacity stat
};

// The panel's filter: a card type, and for the battle bar only cards usable in battle.
struct CardFilter {
  std::optional<CardType> type;
  bool forBattle = false;
};

struct CardTile {
  CardPlace place = CardPlace::List;
  int32_t index = -1;          // into the place's list, or the slot 0..5; -1 for padding
  const Card* card = nullptr;  // valid until the inventories change; none for an empty slot or padding
  std::string cardId;
  int32_t ordinal = 0;       // among the grid's tiles of the same card id, for keeping a selection
  std::string picture;       // the card's picture, or the empty slot's placeholder
  bool placeholder = false;  // an empty slot: the placeholder tinted black at alpha 0.19607843
  EquipmentType slotType = EquipmentType::Weapon;
  int32_t quantity = 0;        // cards on the tile
  bool quantityShown = false;  // stackable with a stack size above 1
  bool durabilityShown = false;
  float durability = 1.0f;   // 0..1
  bool overLimit = false;    // at or beyond a limited grid's limit: the over-limit background
  bool selected = false;     // drawn as an outline in the select colour
  bool interactable = true;  // picture and quantity at alpha 0.5 when not
  // Column layout: the price (the shop's asking price on its own tiles, what it pays on the hero's), "x3",
  // and the title.
  int32_t price = 0;
  std::string priceText;
  std::string quantityText;
  std::string title;

  bool HasCard() const { return card != nullptr; }
};

struct CardGridModel {
  static constexpr float EMPTY_SLOT_ALPHA = 0.19607843f;

  CardGridConfig config;
  bool shown = true;
  bool interactable = true;
  int32_t itemsLimit = 0;
  std::vector<CardTile> tiles;
  std::string moneyText;  // "25 ₴" of the grid's inventory
  std::string itemsText;  // "Capacity: 3 / 5"
  bool emptyNoteShown = false;
  std::string emptyNote;  // INVENTORY_NO_CARDS

  // Rebuilds the tiles; selection marks are the panel's.
  void Build(const CardSources& sources, const CardFilter& filter);
  // A limited grid is full at its limit of real cards; an unlimited one never is.
  bool IsFull() const;
  // No tiles at all (a limited grid's padding counts, so it is never empty).
  bool IsEmpty() const { return tiles.empty(); }
  int32_t CardTiles() const;
  // The placeholder picture of an empty slot of that type.
  static std::string EmptySlotPicture(EquipmentType type);
};

}  // namespace cryptmoor
