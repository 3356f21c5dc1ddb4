/*
 * Fills a grid of tiles from the hero's or the shop's inventory, starting afresh on each Build.
 * Texts and visibility come first; equipment then takes a short path of its own, while the lists
 * go through GetCards, are split into stacks or copies, and end with padding when the grid is
 * limited. Tiles hold raw card pointers and indices into the inventory's own list, so a grid has
 * to be rebuilt once the inventory changes. CardTiles and IsFull count what the last Build left.
 */
#include "ui/models/CardGridModel.h"

#include <algorithm>
#include <map>

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/InventoryFilter.h"
#include "cards/PlayerInventory.h"
#include "cards/ShopInventory.h"
#include "core/GameText.h"
#include "core/SpriteKeys.h"
#include "core/Utility.h"

namespace cryptmoor {

namespace {

// The slot types of the hero's six equipment places, in order.
constexpr EquipmentType SLOT_TYPES[] = {EquipmentType::Weapon, EquipmentType::Armor,    EquipmentType::Ring,
                                        EquipmentType::Ring,   EquipmentType::Backpack, EquipmentType::Utility};

// Matches by address, not by card id, so two entries of the same card keep their own indices.
// Gives -1 when the card is not in the list.
int32_t IndexIn(const CardList& list, const Card* card) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == card) return static_cast<int32_t>(i);
  }
  return -1;
}

bool ShowsEquipment(const CardFilter& filter) {
  return !filter.type || *filter.type == CardType::Equipment;
}

}  // namespace

// The type's number indexes EMPTY_SLOTS, so the enum's order and the table's order must stay in
// step.
std::string CardGridModel::EmptySlotPicture(EquipmentType type) {
  return std::string(SpriteKeys::EMPTY_SLOTS[static_cast<size_t>(type)]);
}

int32_t CardGridModel::CardTiles() const {
  return static_cast<int32_t>(std::count_if(tiles.begin(), tiles.end(), [](const CardTile& t) { return t.card; }));
}

// Counts real cards, not tiles: with a limit of 5 and 3 cards the grid holds 5 tiles, 2 of them
// padding, and is not full.
bool CardGridModel::IsFull() const {
  if (!config.isLimited) return false;
  return CardTiles() >= itemsLimit;
}

void CardGridModel::Build(const CardSources& sources, const CardFilter& filter) {
  tiles.clear();
  const GameText text;
  const PlayerInventory* hero = sources.hero;
  const ShopInventory* shop = sources.shop;
  const bool isShop = config.source == CardSource::ShopStock || config.source == CardSource::ShopBestOffers;
  // The capacity is a float and is cut to whole places: 5.9 gives 5.
  itemsLimit = config.usePlayerCapacity ? static_cast<int32_t>(sources.capacity) : config.itemsLimit;
  shown = !config.onlyUnfilteredOrEquipment || ShowsEquipment(filter);
  emptyNote = Utility::LocalizedText("INVENTORY_NO_CARDS");

  const int32_t money = isShop ? (shop ? shop->money : 0) : (hero ? hero->money : 0);
  moneyText = text.Price(money);
  const bool backpack = config.source == CardSource::HeroBackpack;
  const int32_t count = !hero      ? 0
                        : backpack ? hero->BackpackItemsCount(true)
                                   : hero->InventoryItemsCount(config.stackItems);
  itemsText = text.CapacityLine(count, static_cast<int32_t>(sources.capacity));

  if (config.source == CardSource::HeroEquipment) {
    // A hidden equipment grid is left without tiles, so a slot selected in it finds no match in
    // the panel's next ResolveSelection and is dropped.
    if (!hero || !shown) return;
    const auto slots = hero->GetEquipment();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      CardTile tile;
      tile.place = CardPlace::Equipment;
      tile.index = static_cast<int32_t>(slot);
      // SLOT_TYPES has six entries, so GetEquipment must not return more slots than that.
      tile.slotType = SLOT_TYPES[slot];
      if (const Card* card = slots[slot]) {
        tile.card = card;
        tile.cardId = card->Info().id;
        tile.picture = card->Info().image;
        tile.quantity = 1;
        tile.durabilityShown = card->IsDurableEquipment();
        tile.durability = std::clamp(card->durability, 0.0f, 1.0f);
      } else {
        tile.picture = EmptySlotPicture(tile.slotType);
        tile.placeholder = true;
      }
      tiles.push_back(std::move(tile));
    }
    return;
  }

  // The cards in the order the grid shows them, and the list the actions index.
  std::vector<Card*> cards;
  // Stays null only while `cards` stays empty, which is why addTile may dereference it unchecked.
  const CardList* list = nullptr;
  CardPlace place = CardPlace::List;
  switch (config.source) {
    case CardSource::HeroList:
    case CardSource::HeroBackpack: {
      if (!hero) break;
      std::optional<InventoryFilter> wanted;
      if (backpack) {
        wanted.emplace(CardType::Room);
        wanted->backpack = true;
      } else if (filter.type) {
        wanted.emplace(*filter.type);
        wanted->forBattle = filter.forBattle;
      }
      cards = hero->GetCards(wanted ? &*wanted : nullptr, !backpack);
      list = backpack ? &hero->backpackCards : &hero->cards;
      place = backpack ? CardPlace::Backpack : CardPlace::List;
      break;
    }
    case CardSource::ShopStock:
    case CardSource::ShopBestOffers: {
      if (!shop) break;
      std::optional<InventoryFilter> wanted;
      // Best offers are indexed in the shop's full card list like the stock, so a buy action means
      // the same card from either grid.
      if (config.source == CardSource::ShopBestOffers) {
        wanted.emplace(CardType::Room);
        wanted->highlight = true;
      }
      cards = shop->GetCards(wanted ? &*wanted : nullptr, true);
      list = &shop->cards;
      place = CardPlace::Shop;
      break;
    }
    case CardSource::HeroEquipment: break;
  }

  // Numbers the tiles of one card id within this grid: three tiles of a card get 0, 1 and 2.
  std::map<std::string, int32_t> ordinals;
  auto addTile = [&](const Card& card, int32_t quantity) {
    CardTile tile;
    tile.place = place;
    tile.index = IndexIn(*list, &card);
    tile.card = &card;
    tile.cardId = card.Info().id;
    tile.ordinal = ordinals[tile.cardId]++;
    tile.picture = card.Info().image;
    tile.quantity = quantity;
    tile.quantityShown = card.Info().isStackable && card.Info().stackSize > 1;
    tile.durabilityShown = card.IsDurableEquipment();
    tile.durability = std::clamp(card.durability, 0.0f, 1.0f);
    // The size before the push is this tile's position: with a limit of 5, positions 0 to 4 are
    // within it and the sixth tile, at 5, is marked.
    tile.overLimit = config.isLimited && static_cast<int32_t>(tiles.size()) >= itemsLimit;
    if (config.showInColumn) {
      if (shop) tile.price = isShop ? shop->QuotedSellPrice(card) : shop->QuotedBuyPrice(card);
      tile.priceText = text.Price(tile.price);
      tile.quantityText = "x" + std::to_string(quantity);
      tile.title = Utility::LocalizedText(card.Info().TitleLanguageKey());
    }
    tiles.push_back(std::move(tile));
  };
  for (const Card* card : cards) {
    // At least 1, since a stack size of 0 would keep the loop below from ever advancing.
    const int32_t stackSize = std::max(card->Info().stackSize, 1);
    if (config.stackItems && card->Info().isStackable) {
      // A quantity of 7 with stacks of 3 gives tiles of 3, 3 and 1, all with the same card and
      // index. A quantity of 0 gives no tile here, while the branch below makes at least one.
      for (int32_t left = card->quantity; left > 0; left -= stackSize) addTile(*card, std::min(left, stackSize));
    } else {
      for (int32_t copy = 0; copy < std::max(card->quantity, 1); ++copy) addTile(*card, 1);
    }
  }
  if (config.isLimited) {
    while (static_cast<int32_t>(tiles.size()) < itemsLimit) {
      CardTile padding;
      padding.place = place;
      tiles.push_back(std::move(padding));
    }
  }
  emptyNoteShown = tiles.empty();
}

}  // namespace cryptmoor
