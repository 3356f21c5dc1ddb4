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
#include "core/data/RoomData.h"
#include "level/LevelProperties.h"
#include "level/RoomStat.h"

namespace cryptmoor {

class ItemTemplate;
class Level;
class RoomCharacter;
class RoomConnection;
class RoomItem;
struct RoomTemplate;

class Room {
 public:
  struct ItemLocation {
    std::unique_ptr<RoomItem> item;
    int32_t layerIndex = 0;
  };

  // Creation from the template, with its draws: a background variation when there are several, then the
  // mirroring when the room may be mirrored. `level` is none for a placeholder.
  Room(const RoomTemplate& templ, Level* level);
  ~Room();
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
  int32_t FreeSlots(ItemHolderType holderType) const;
  void RemoveItem(const RoomItem* item);
  void RemoveCharacter();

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

  // Balancing: one entry per floor number, from the catalogue's item templates.
  static RoomStat CalculateStat(RoomType type, int32_t levelNumber, float inflation);
  void CalculateStats(int32_t maxLevel, const FloatLevelProperties& inflation);
  const RoomStat* GetStat(int32_t levelNumber) const;

  RoomType Type() const { return type; }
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
  bool HasCharacter() const { return roomCharacter != nullptr; }
  bool HasEnemy() const;
  RoomCharacter* Character() const { return roomCharacter.get(); }
  bool IsLighten() const { return lightLevel > 0; }
  bool HasHolyPower() const { return hasHolyPower; }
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
  RoomItem& CreateItem(const ItemTemplate& templ, int32_t slot, bool spawnEmpty);
  void UpdateShade();

  const RoomTemplate* templ;
  Level* level;
  std::shared_ptr<RoomData> data = std::make_shared<RoomData>();
  RoomType type;
  Cell location;
  bool isVisible = false;
  bool isPlaceholder = false;
  std::vector<ItemLocation> itemLocations;
  std::unique_ptr<RoomCharacter> roomCharacter;
  std::vector<RoomConnection*> roomConnections;
  std::vector<RoomStat> stats;
};

}  // namespace cryptmoor
