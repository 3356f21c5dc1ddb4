// Rooms: creation, the record and the connections. The rest of the room is in the Room*.cpp files beside this one, one
// concern each.
#include "level/Room.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "cards/CardGame.h"
#include "cards/EnemyInventory.h"
#include "cards/ItemTemplate.h"
#include "cards/LeverItem.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "characters/Player.h"
#include "cards/ItemUser.h"
#include "cards/CharacterItemUser.h"
#include "cards/Item.h"
#include "level/Level.h"
#include "level/LevelGame.h"
#include "level/LevelTemplates.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/Random.h"

namespace cryptmoor {

Room::Room(const RoomTemplate& templ, Level* level, const FloorServices& services)
    : templ(&templ), level(level), services(services), type(templ.type) {
  data->type = type;
  lightLevel = templ.lightLevel;
  revealSound = templ.revealSound;
  backgroundSprite = templ.backgroundSprite;
  UpdateShade();
  platform::Random& random = services.random;
  // Each draw happens only when the template calls for it: one for the sprite if there are several
  // variations, one for the inversion if that is allowed. Adding, dropping or swapping a draw
  // shifts every later result taken from the same random sequence.
  if (templ.spriteVariations.size() > 1) {
    spriteNum = random.Range(0, static_cast<int32_t>(templ.spriteVariations.size()));
    backgroundSprite = templ.spriteVariations[static_cast<size_t>(spriteNum)];
  }
  if (templ.isInvertable && random.Range(0, 2) == 0) {
    data->isInverted = true;
    isInverted = true;
  }
  if (type != RoomType::Unknown) holyLightShown = hasHolyPower;
  if (type == RoomType::Unknown) ToggleUnknownAnimation(false);
}

Room::~Room() {
  UnsubscribeTurns();
  // Timed work first: a walk or a first-frame rule must not run on a room that is going.
  sequences.Reset();
}

// Null when there is no hero, and also when the hero's location is not a Room.
Room* Room::HeroRoom() const {
  const Player* hero = services.game.Hero();
  return hero ? dynamic_cast<Room*>(hero->LocationRoom()) : nullptr;
}

bool Room::IsSettingOn(SettingType setting) const {
  return services.cards.IsSettingActive(setting);
}

// A hero in the game decides alone, even when the answer is no. The active player of the card game
// is asked only when there is no hero, and with neither the answer is false.
bool Room::HeroHasSkill(SkillType skill) const {
  if (const Player* hero = services.game.Hero()) return hero->HasSkill(skill);
  const ItemUser* user = services.cards.ActivePlayer();
  return user && user->HasSkill(skill);
}

void Room::SetLocation(Cell cell) {
  location = cell;
  data->location = cell;
}

// Spreads n items over m slots and gives item i the half-open range [a, b). For i = 1, n = 3, m =
// 8 the bounds 2.67 and 5.33 truncate to [2, 5). With more items than slots a range can come out
// empty, so it is widened to one slot: i = 0, n = 4, m = 2 gives [0, 1), which item 1 shares. n
// must not be zero.
std::pair<int32_t, int32_t> Room::CoveredSlots(int32_t i, int32_t n, int32_t m) {
  // Single precision on purpose: which slots are covered is part of the layout contract.
  const volatile float low = static_cast<float>(i) / static_cast<float>(n) * static_cast<float>(m);
  const volatile float high = static_cast<float>(i + 1) / static_cast<float>(n) * static_cast<float>(m);
  const auto a = static_cast<int32_t>(low);
  auto b = static_cast<int32_t>(high);
  if (b == a) b = a + 1;
  return {a, b};
}

bool Room::HasEnemy() const {
  return roomCharacter && roomCharacter->IsHostile() && !roomCharacter->IsDead();
}

// The old occupant goes first, because a snapshot records a single occupant and prefers the
// character over the shopkeeper.
void Room::SetShopkeeper(std::unique_ptr<Shopkeeper> keeper) {
  ClearCharacter();
  shopkeeper = std::move(keeper);
}

int32_t Room::PlacementSlotCount(ItemHolderType holderType) const {
  // Items placed later know three kinds of place; whole-room pieces share the decoration slots.
  const ItemHolderType slots = holderType == ItemHolderType::Floor || holderType == ItemHolderType::Wall
                                   ? holderType
                                   : ItemHolderType::Decoration;
  return static_cast<int32_t>(templ->Holders(slots).size());
}

// Light 0 gives 60 / 255, light 1 gives 30 / 255, and 2 or more gives no shade. The clamp keeps
// stacked lights from making the alpha negative.
void Room::UpdateShade() {
  shadeAlpha = static_cast<float>(2 - std::clamp(lightLevel, 0, 2)) * 30.0f / 255.0f;
}

// Updates the room's record in place, so whoever shares it sees the new values. Occupant and items
// refresh their own records before those are attached here.
void Room::CreateSnapshot() {
  data->location = location;
  data->isVisible = isVisible;
  data->spriteNum = spriteNum;
  data->isRevealedWithCard = isRevealedWithCard;
  data->type = type;
  if (roomCharacter) {
    data->character = roomCharacter->CreateSnapshot();
  } else if (shopkeeper) {
    shopkeeper->CreateSnapshot();
    data->character = shopkeeper->GetState();
  } else {
    data->character = nullptr;
  }
  data->items.clear();
  for (auto& entry : itemLocations) {
    entry.item->CreateSnapshot();
    auto record = entry.item->GetState();
    // The slot is stored with the item because SetState needs it to put the item back in the same
    // place.
    record->orderInLayer = entry.layerIndex;
    data->items.push_back(record);
  }
}

// Adopts the given record as the room's own, so later snapshots write into that same object; a
// null record changes nothing. The occupant is rebuilt first, then the items, and last the looks
// that depend on them. A part that cannot be restored is logged and skipped, and the rest still
// loads.
void Room::SetState(std::shared_ptr<RoomData> record) {
  if (!record) return;
  data = std::move(record);
  location = data->location;
  SetVisible(data->isVisible);
  isRevealedWithCard = data->isRevealedWithCard;
  spriteNum = data->spriteNum;
  // A sprite number outside the template's list keeps the background the room already has.
  if (!templ->spriteVariations.empty() && spriteNum >= 0 &&
      static_cast<size_t>(spriteNum) < templ->spriteVariations.size()) {
    backgroundSprite = templ->spriteVariations[static_cast<size_t>(spriteNum)];
  }
  isInverted = data->isInverted;

  ClearCharacter();
  shopkeeper.reset();
  const LevelTemplates* catalog = LevelTemplates::Instance();
  if (data->character && catalog) {
    const std::string& name = data->character->templateName;
    // The stored name alone tells enemy from shopkeeper, enemies being looked up first. The record
    // must then be of the matching kind, or the room stays without an occupant.
    if (const auto* enemyTemplate = catalog->EnemyTemplateNamed(name)) {
      if (auto record = std::dynamic_pointer_cast<EnemyData>(data->character)) {
        auto enemy = std::make_unique<Enemy>(services.characters, enemyTemplate, std::make_unique<EnemyInventory>());
        enemy->SetState(record);
        // Ownership moves to the room on the next line, so the enemy is reached through this
        // reference afterwards; the unique_ptr is empty by then.
        Enemy& placed = *enemy;
        AdoptEnemy(std::move(enemy));
        placed.Init(this, record->roomOrientation, false);
        placed.SetPreviousRoom(RoomAt(record->previousRoomLocation));
      } else {
        spdlog::error("Room {}: the enemy's record is not an enemy's", location.ToString());
      }
    } else if (const auto* keeperTemplate = catalog->ShopkeeperTemplateNamed(name)) {
      if (auto record = std::dynamic_pointer_cast<ShopkeeperData>(data->character)) {
        shopkeeper = std::make_unique<Shopkeeper>(*keeperTemplate, services.cards);
        shopkeeper->SetState(std::move(record));
      } else {
        spdlog::error("Room {}: the shopkeeper's record has no shop", location.ToString());
      }
    } else {
      spdlog::error("Room {}: no character template \"{}\"", location.ToString(), name);
    }
  }

  // Items leave with their records kept in `data`; anything still pointing at them (a lever's passage)
  // is unbound first.
  for (auto* connection : roomConnections) {
    if (connection->lever && connection->lever->locationRoom == this) connection->lever = nullptr;
  }
  for (auto& entry : itemLocations) UnsubscribeItem(entry);
  itemLocations.clear();
  // The lights come back with their items: the room starts from its template's own light again, or
  // every restore would count the lights it already held a second time.
  lightLevel = templ->lightLevel;
  UpdateShade();
  // Loops over a copy, so whatever item creation does to the record's own list cannot upset the
  // iteration.
  const auto records = data->items;
  for (const auto& itemRecord : records) {
    if (!itemRecord || !catalog) continue;
    const auto* itemTemplate = catalog->ItemTemplateNamed(itemRecord->templateName);
    if (!itemTemplate) {
      spdlog::error("Room {}: no item template \"{}\"", location.ToString(), itemRecord->templateName);
      continue;
    }
    // Slots are counted for the holder kind this item uses, so with 3 of them only 0 to 2 are
    // accepted. Content that has changed since the record was made can fail this check.
    const auto slotCount = static_cast<int32_t>(templ->Holders(itemTemplate->itemHolder).size());
    if (itemRecord->orderInLayer < 0 || itemRecord->orderInLayer >= slotCount) {
      spdlog::error("Room {}: item \"{}\" in slot {} of {}", location.ToString(), itemRecord->templateName,
                    itemRecord->orderInLayer, slotCount);
      continue;
    }
    Item& item = CreateItem(*itemTemplate, itemRecord->orderInLayer, false);
    item.SetState(itemRecord);
  }
  // Waits until the items are back: levers were unbound above, and the light level tested on the
  // next line may have been raised by restored lights.
  for (auto* connection : roomConnections) connection->UpdateSprite();
  SetMaterial(lightLevel <= 0);
}

// The first entry for the room type wins. A type the template does not list on this floor gets a
// default entry built from the type alone.
ItemProbability Room::ProbabilityFor(const ItemTemplate& templ, RoomType type, int32_t levelNumber) {
  for (const auto& entry : templ.probability.GetValue(levelNumber)) {
    if (entry.roomType == type) return entry;
  }
  return ItemProbability(type);
}

// ---------------------------------------------------------------------------------------------- records

// ------------------------------------------------------------------------------------------- connections

void Room::AddConnection(RoomConnection* connection) {
  // Adding the same connection again is harmless, which lets both setup and AdjustConnection call
  // this without checking.
  if (std::find(roomConnections.begin(), roomConnections.end(), connection) == roomConnections.end()) {
    roomConnections.push_back(connection);
  }
}

// Matches either end and ignores direction, locks and blocks. Pass the neighbour's cell: the
// room's own cell would match the first connection that touches it.
RoomConnection* Room::GetConnection(Cell toCell) const {
  for (auto* connection : roomConnections) {
    if (connection->ToLocation() == toCell || connection->FromLocation() == toCell) return connection;
  }
  return nullptr;
}

// Asks whether one can go from this room to the target. For a one-way passage from A to B, A is
// connected to B, but B to A only with includeOneDirectional. A block, once let in by
// includeBlocks, counts from both sides.
bool Room::IsConnected(Cell targetCell, bool includeLocked, bool includeBlocks, bool includeOneDirectional) const {
  for (const auto* connection : roomConnections) {
    if (connection->IsLocked() && !includeLocked) continue;
    if (connection->IsBlock() && !includeBlocks) continue;
    if (connection->FromLocation() == location && connection->ToLocation() == targetCell) return true;
    if (connection->FromLocation() == targetCell && connection->ToLocation() == location &&
        (connection->IsBilateral() || connection->IsBlock() || includeOneDirectional)) {
      return true;
    }
  }
  return false;
}

bool Room::IsConnected(const Room* target, bool includeLocked, bool includeBlocks, bool includeOneDirectional) const {
  return target && IsConnected(target->Location(), includeLocked, includeBlocks, includeOneDirectional);
}

// Applies the rules of IsConnected but follows room pointers, so an end with no room attached yet
// is left out. The result keeps the order of the connections, and a neighbour reached by two of
// them appears twice.
std::vector<Room*> Room::GetConnectedRooms(bool includeOneDirectional, bool includeLocked, bool includeBlocks) const {
  std::vector<Room*> rooms;
  for (const auto* connection : roomConnections) {
    if (connection->IsLocked() && !includeLocked) continue;
    if (connection->IsBlock() && !includeBlocks) continue;
    if (connection->FromRoom() == this) {
      if (connection->ToRoom()) rooms.push_back(connection->ToRoom());
    } else if (connection->IsBilateral() || connection->IsBlock() || includeOneDirectional) {
      if (connection->FromRoom()) rooms.push_back(connection->FromRoom());
    }
  }
  return rooms;
}

// Above means y + 1. Only an open one-way passage touching that cell counts; two-way, locked and
// blocked ones do not.
bool Room::HasHoleAbove() const {
  const Cell above = location + Cell(0, 1);
  for (const auto* connection : roomConnections) {
    const bool towardsAbove = connection->FromLocation() == above || connection->ToLocation() == above;
    if (towardsAbove && !connection->IsBilateral() && !connection->IsLocked() && !connection->IsBlock()) return true;
  }
  return false;
}

// Completes a passage the neighbour already holds with one end still unattached. The connection's
// own cells decide which end this room takes, so the direction survives; one with both rooms set
// is left alone.
void Room::AdjustConnection(const Room& neighbourRoom) {
  RoomConnection* connection = neighbourRoom.GetConnection(location);
  if (!connection) return;
  if (connection->FromRoom() && connection->ToRoom()) return;
  if (connection->FromLocation() == location) {
    connection->SetFromRoom(this);
  } else {
    connection->SetToRoom(this);
  }
  AddConnection(connection);
}

// Binds the first free lever in item order and links both sides, so several levers in a room serve
// successive connections. The lever item must already be placed; otherwise the connection stays
// without one and the failure is only logged.
void Room::InitLever(RoomConnection* connection, bool isLocked) {
  for (auto& entry : itemLocations) {
    auto* lever = dynamic_cast<LeverItem*>(entry.item.get());
    if (lever && !lever->IsBinded()) {
      lever->Init(connection, isLocked);
      connection->lever = lever;
      return;
    }
  }
  spdlog::error("Failed to init lever!");
}

}  // namespace cryptmoor
