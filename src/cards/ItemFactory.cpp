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

std::unique_ptr<Item> ItemFactory::Create(const ItemTemplate& templ) {
  switch (templ.kind) {
    case ItemKind::Item: return std::make_unique<Item>(templ);
    case ItemKind::Bed: return std::make_unique<BedItem>(templ);
    case ItemKind::Door: return std::make_unique<DoorItem>(templ);
    case ItemKind::Food: return std::make_unique<FoodItem>(templ);
    case ItemKind::Lever: return std::make_unique<LeverItem>(templ);
    case ItemKind::Library: return std::make_unique<LibraryItem>(templ);
    case ItemKind::Loot: return std::make_unique<LootItem>(templ);
    case ItemKind::Plant: return std::make_unique<PlantItem>(templ);
    case ItemKind::Portal: return std::make_unique<PortalItem>(templ);
    case ItemKind::Spikes: return std::make_unique<SpikesItem>(templ);
  }
  return std::make_unique<Item>(templ);
}

}  // namespace cryptmoor
