#pragma once
// One cell of a floor: its record, look, light, the character and items it holds in four layers of slots,
// and the connections that touch it. Scene state only; drawing reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/Vector2.h"
#include "cards/Item.h"
#include "cards/ItemRoom.h"
#include "core/data/RoomData.h"
#include "level/LevelProperties.h"
#include "level/RoomStat.h"

namespace cryptmoor {

class ItemTemplate;
class Level;
class RoomCharacter;
class RoomConnection;
class Shopkeeper;
struct RoomTemplate;

class Room : public ItemRoom {
 public:
  struct ItemLocation {
    std::unique_ptr<Item> item;
    int32_t layerIndex = 0;
  };

  // Creation from the template, with its draws: a background variation when there are several, then the
  // mirroring when the room may be mirrored. `level` is none for a placeholder.
  Room(const RoomTemplate& templ, Level* level);
  ~Room() override;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  std::shared_ptr<RoomData> GetState() const { return data; }
  void SetState(std::shared_ptr<RoomData> record);
  void CreateSnapshot();

  // Interior
  void GenerateInterior(int32_t levelNumber, const std::vector<const ItemTemplate*>& specialItems, bool generateEnemy,
                        bool generateItems, bool isStartRoom, bool isExitRoom);
  bool GenerateEnemy(int32_t levelNumber, bool showSpawn);
  void SpawnShopkeeper(int32_t levelNumber);
  // Places an item made later (a planted seed, a torch) in a random free slot of its layer.
  bool PlaceItem(const ItemTemplate& templ);
  bool PlaceItem(const std::string& templateName) override;
  int32_t FreeSlots(ItemHolderType holderType) const override;
  // The item leaves its slot at once and is freed by FlushRemovedItems (end of tick), so the item's own
  // code that asked for the removal may go on running.
  void RemoveItem(Item& item) override;
  void FlushRemovedItems() { removedItems.clear(); }
  void RemoveCharacter();
  // The level turn: every turn-based item, in placement order.
  void OnLevelTurn();
  // The room becomes visible, then every room directly connected to it (one step, two with DeepVision).
  void UnlockVisionAround(bool tryIterateVision) override;
  // The darkness statuses belong to the room's occupants, which the game flow brings in.
  void UpdateStatuses() override {}

  // Connections
  RoomConnection* GetConnection(Cell toCell) const;
  bool IsConnected(Cell targetCell, bool includeLocked, bool includeBlocks, bool includeOneDirectional) const;
  bool IsConnected(const Room* target, bool includeLocked, bool includeBlocks, bool includeOneDirectional) const;
  std::vector<Room*> GetConnectedRooms(bool includeOneDirectional, bool includeLocked, bool includeBlocks) const;
  bool HasHoleAbove() const;
  // Attaches this room to a neighbour's connection that still lacks a room at this room's end.
  void AdjustConnection(const Room& neighbourRoom);
  void InitLever(RoomConnection* connection, bool isLocked);
  void AddConnection(RoomConnection* connection);
  const std::vector<RoomConnection*>& Connections() const { return roomConnections; }
  void SetConnections(std::vector<RoomConnection*> connections) { roomConnections = std::move(connections); }

  // Look
  void ToggleUnknownAnimation(bool value);
  void SetMaterial(bool isGrayscale);
  void LightUp();
  void RevealAnimation();

  // Balancing: one entry per floor number, from the catalogue's item templates and the containers' loot
  // statistics (card prices at the running game's inflation).
  static RoomStat CalculateStat(RoomType type, int32_t levelNumber);
  void CalculateStats(int32_t maxLevel);
  const RoomStat* GetStat(int32_t levelNumber) const;

  RoomType Type() const override { return type; }
  Cell Location() const { return location; }
  void SetLocation(Cell cell);
  const RoomTemplate& Template() const { return *templ; }
  bool IsVisible() const { return isVisible; }
  void SetVisible(bool value);
  bool IsPlaceholder() const { return isPlaceholder; }
  void SetPlaceholder(bool value) {
    isPlaceholder = value;
    tapAreaEnabled = !value;
  }
  // The room holds at most one character: an enemy or the shopkeeper.
  bool HasCharacter() const { return roomCharacter != nullptr || shopkeeper != nullptr; }
  bool HasEnemy() const override;
  // The enemy, when there is one.
  RoomCharacter* Character() const { return roomCharacter.get(); }
  Shopkeeper* RoomShopkeeper() const { return shopkeeper.get(); }
  bool IsLighten() const override { return lightLevel > 0; }
  bool HasHolyPower() const override { return hasHolyPower; }
  bool HasOnTurnAction() const { return type == RoomType::Chapel || type == RoomType::Prison; }
  const std::vector<ItemLocation>& Items() const { return itemLocations; }
  int32_t PlacementSlotCount(ItemHolderType holderType) const;
  // The slots [first, last) of an m-slot layer that stand in front of slot i of an n-slot layer.
  static std::pair<int32_t, int32_t> CoveredSlots(int32_t i, int32_t n, int32_t m);

  // Persistent-ish state mirrored in the record at snapshot time.
  bool isRevealedWithCard = false;
  int32_t spriteNum = 0;
  int32_t lightLevel = 0;
  bool hasHolyPower = false;
  bool isStartRoom = false;
  bool isExitRoom = false;

  // Scene state.
  Vector2 position;                // local position under the floor's holder
  std::string backgroundSprite;    // the picture shown now
  bool isInverted = false;         // background (and foreground) mirrored
  bool isGrayscale = true;
  bool unknownLookActive = false;  // the hidden-room look: active or inactive
  float backgroundTint = 1.0f;     // grey level of the background tint
  float shadeAlpha = 0.0f;         // darkness shade over the room
  bool holyLightShown = false;
  bool tapAreaEnabled = true;
  int32_t revealAnimationsPlayed = 0;
  std::string revealSound;

 private:
  std::vector<const ItemTemplate*> GenerateLayer(ItemHolderType holder, int32_t levelNumber,
                                                 const std::vector<const ItemTemplate*>& specialItems,
                                                 const std::vector<const ItemTemplate*>& excluded,
                                                 bool generateItems);
  std::vector<int32_t> FreeSlotList(ItemHolderType holder) const;
  void SpawnItem(const ItemTemplate& templ, int32_t levelNumber, int32_t slot);
  Item& CreateItem(const ItemTemplate& templ, int32_t slot, bool spawnEmpty);
  void UpdateShade();
  // Either character replaces the other: a room holds one at most.
  void SetEnemy(std::unique_ptr<RoomCharacter> enemy);
  void SetShopkeeper(std::unique_ptr<Shopkeeper> keeper);

  const RoomTemplate* templ;
  Level* level;
  std::shared_ptr<RoomData> data = std::make_shared<RoomData>();
  RoomType type;
  Cell location;
  bool isVisible = false;
  bool isPlaceholder = false;
  std::vector<ItemLocation> itemLocations;
  std::unique_ptr<RoomCharacter> roomCharacter;
  std::unique_ptr<Shopkeeper> shopkeeper;
  std::vector<std::unique_ptr<Item>> removedItems;
  std::vector<RoomConnection*> roomConnections;
  std::vector<RoomStat> stats;
};

}  // namespace cryptmoor
