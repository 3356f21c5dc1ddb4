/*
 * Chooses the class to build from the template's kind and hands the new item to the caller, who
 * owns it. The item keeps a pointer to the template and a reference to the game, so both must
 * outlive it.
 */
#include "cards/ItemFactory.h"

#include "cards/BedItem.h"
#include "cards/DoorItem.h"
#include "cards/FoodItem.h"
#include "cards/ItemTemplate.h"
#include "cards/LeverItem.h"
#include "cards/LibraryItem.h"
#include "cards/LootItem.h"
#include "cards/PlantItem.h"
#include "cards/PortalItem.h"
#include "cards/SpikesItem.h"

namespace cryptmoor {

std::unique_ptr<Item> ItemFactory::Create(const ItemTemplate& templ, CardGame& game) {
  // There is no default case, which lets a compiler warn when a new kind is not handled here.
  switch (templ.kind) {
    case ItemKind::Item: return std::make_unique<Item>(templ, game);
    case ItemKind::Bed: return std::make_unique<BedItem>(templ, game);
    case ItemKind::Door: return std::make_unique<DoorItem>(templ, game);
    case ItemKind::Food: return std::make_unique<FoodItem>(templ, game);
    case ItemKind::Lever: return std::make_unique<LeverItem>(templ, game);
    case ItemKind::Library: return std::make_unique<LibraryItem>(templ, game);
    case ItemKind::Loot: return std::make_unique<LootItem>(templ, game);
    case ItemKind::Plant: return std::make_unique<PlantItem>(templ, game);
    case ItemKind::Portal: return std::make_unique<PortalItem>(templ, game);
    case ItemKind::Spikes: return std::make_unique<SpikesItem>(templ, game);
  }
  // Reached only when the value matches none of the cases; the result is then a plain Item.
  return std::make_unique<Item>(templ, game);
}

}  // namespace cryptmoor
