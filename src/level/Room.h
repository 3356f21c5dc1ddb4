#pragma once
// One cell of a floor: its record, look, light, the character and items it holds in four layers of slots,
// and the connections that touch it. Scene state only; drawing reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/Vector2.h"
#include "cards/Item.h"
#include "cards/ItemRoom.h"
#include "characters/CharacterRoom.h"
#include "core/data/RoomData.h"
#include "core/timing/LevelTurnEvent.h"
#include "core/LevelProperties.h"
#include "level/FloorServices.h"
#include "level/RoomStat.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"

namespace cryptmoor {

class CharacterItemUser;
class Enemy;
class ItemTemplate;
class CardGame;
class Level;
class RoomConnection;
struct RoomOptions;
class Shopkeeper;
struct RoomTemplate;

class Room : public ItemRoom, public CharacterRoom {
 public:
  struct ItemLocation {
    std::unique_ptr<Item> item;
    int32_t layerIndex = 0;
    LevelTurnEvent::Token turnToken = 0;  // turn-based items only
  };
  // How a character in the room is drawn: grey in the dark, and glowing when it can be talked to.
  struct CharacterLook {
    bool grayscale = false;
    bool highlighted = false;
    bool operator==(const CharacterLook&) const = default;
  };
  // Between two steps of the walk.
  static constexpr double WALK_STEP_DELAY = 0.4;
  static constexpr float MAKE_ROOM_SPEED = 150.0f;
  static constexpr const char* HOLY_POWER_ACHIEVEMENT = "holypower";
  static constexpr const char* HOLY_POWER_SOUND = "holyPowerSound";

  // Creation from the template, with its draws: a background variation when there are several, then the
  // mirroring when the room may be mirrored. `level` is none for a placeholder; `services` come from the
  // floor's owner.
  Room(const RoomTemplate& templ, Level* level, const FloorServices& services);
  ~Room() override;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  std::shared_ptr<RoomData> GetState() const { return data; }
  void SetState(std::shared_ptr<RoomData> record);
  void CreateSnapshot();

  // Interior
  // The enemy or shopkeeper and the items, as the options ask (their bounds and visibility are the
  // floor's business).
  void GenerateInterior(int32_t levelNumber, const RoomOptions& options);
  bool GenerateEnemy(int32_t levelNumber, bool showSpawn);
  void SpawnShopkeeper(int32_t levelNumber);
  // Places an item made later (a planted seed, a torch) in a random free slot of its layer.
  bool PlaceItem(const ItemTemplate& templ);
  bool PlaceItem(const std::string& templateName) override;
  int32_t FreeSlots(ItemHolderType holderType) const override;
  // The item leaves its slot at once and is freed by FlushRemovedItems (end of tick), so the item's own
  // code that asked for the removal may go on running.
  void RemoveItem(Item& item) override;
  // Frees what left the room during the tick: removed items and destroyed characters.
  void FlushRemovedItems();
  // At once, for floor generation (no one can be holding the character yet).
  void RemoveCharacter();
  // A dead enemy leaves the room now and is freed by FlushRemovedItems, so its own code may finish.
  void DestroyCharacter();
  // Takes ownership of an enemy about to be placed here with Init (spawns, restores, tests).
  void AdoptEnemy(std::unique_ptr<Enemy> enemy);
  // The room becomes visible, then every room directly connected to it (one step, two with DeepVision).
  void UnlockVisionAround(bool tryIterateVision) override;
  // In the dark the hero and the room's character see badly unless they have night vision.
  void UpdateStatuses() override;

  // Occupancy and movement.
  Cell Location() const override { return location; }
  bool IsConnected(Cell targetCell) const override { return IsConnected(targetCell, false, false, false); }
  CharacterRoom* RoomAt(Cell cell) const override;
  // The enemy only: the shopkeeper is not a character that fights or moves.
  Character* Occupant() const override;
  void PlayerEnter(Player& player, bool forcePosition) override;
  void PlayerExit(Player& player) override;
  void OnPlayerMoving(CharacterRoom& from) override;
  void EnemyEnter(Enemy& enemy) override;
  void EnemyExit(Enemy& enemy) override;
  void SwitchCharacters() override;
  CharacterRoom* RevealUnknownRoom(Cell cell) override;
  Vector2 CharacterPosition(Direction side) const override;

  // A tap on the room: handed to the input controller, which runs TapRule.
  void OnTap();
  void TapRule();
  // Walks the hero over `route` (cells after the hero's room, ending at the target), one room every
  // WALK_STEP_DELAY, stopping in front of hidden rooms and rooms with an enemy.
  void StartWalk(std::vector<Cell> route, bool animated);
  bool IsWalking() const;

  // Per-turn rules (chapels and prisons) and the chapel's holy power.
  void SubscribeTurnAction();
  // Leaves the end-of-turn event: the room's rule and every turn-based item.
  void UnsubscribeTurns();
  void OnPrisonTurn();
  void OnChapelTurn();
  void TryApplyHolyPower(Room& target);
  // True when a living hostile character was in the room (it dies).
  bool ApplyHolyPower();
  // What the room does on its first frame: the chapel's rule once, the hidden look away from the hero.
  void OnFirstFrame();
  void ScheduleFirstFrame();

  // Action bar (drawn by the interface): for a revealed room it shows only while the hero is inside.
  void ToggleActionBar(bool active);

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
  static RoomStat CalculateStat(RoomType type, int32_t levelNumber, const CardGame& game);
  void CalculateStats(int32_t maxLevel);
  const RoomStat* GetStat(int32_t levelNumber) const;

  RoomType Type() const override { return type; }
  void SetLocation(Cell cell);
  const RoomTemplate& Template() const { return *templ; }
  bool IsVisible() const { return isVisible; }
  void SetVisible(bool value);
  bool IsPlaceholder() const { return isPlaceholder; }
  void SetPlaceholder(bool value) {
    isPlaceholder = value;
    tapAreaEnabled = !value;
  }
  // The room holds at most one character: an enemy or the shopkeeper (so no enemy is pushed into a shop).
  bool HasCharacter() const override { return roomCharacter != nullptr || shopkeeper != nullptr; }
  // A living enemy.
  bool HasEnemy() const override;
  Enemy* RoomEnemy() const { return roomCharacter; }
  Shopkeeper* RoomShopkeeper() const { return shopkeeper.get(); }
  Player* RoomPlayer() const { return roomPlayer; }
  bool HasPlayer() const { return roomPlayer != nullptr; }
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
  Vector2 position;              // local position under the floor's holder
  std::string backgroundSprite;  // the picture shown now
  bool isInverted = false;       // background (and foreground) mirrored
  bool isGrayscale = true;
  bool unknownLookActive = false;  // the hidden-room look: active or inactive
  float backgroundTint = 1.0f;     // grey level of the background tint
  float shadeAlpha = 0.0f;         // darkness shade over the room
  bool holyLightShown = false;
  bool tapAreaEnabled = true;
  int32_t revealAnimationsPlayed = 0;
  std::string revealSound;
  CharacterLook heroLook;
  CharacterLook characterLook;
  bool actionBarShown = false;

 private:
  std::vector<const ItemTemplate*> GenerateLayer(ItemHolderType holder, int32_t levelNumber,
                                                 const std::vector<const ItemTemplate*>& specialItems,
                                                 const std::vector<const ItemTemplate*>& excluded,
                                                 bool generateItems);
  std::vector<int32_t> FreeSlotList(ItemHolderType holder) const;
  void SpawnItem(const ItemTemplate& templ, int32_t levelNumber, int32_t slot);
  Item& CreateItem(const ItemTemplate& templ, int32_t slot, bool spawnEmpty);
  void UpdateShade();
  // How many of an item a room of that type gets on that floor (none when the template does not say).
  static ItemProbability ProbabilityFor(const ItemTemplate& templ, RoomType type, int32_t levelNumber);
  // One end-of-turn step of a turn-based item, unless it has left the turns already.
  static void TakeTurnStep(Item& item);
  // Either character replaces the other: a room holds one at most.
  void SetShopkeeper(std::unique_ptr<Shopkeeper> keeper);
  void ClearCharacter();
  void UnsubscribeItem(ItemLocation& entry);
  CharacterItemUser& UserFor(Character& character);
  Room* HeroRoom() const;
  bool IsSettingOn(SettingType setting) const;
  // The hero of the run: the floor's view first, the item rules' view of it otherwise.
  bool HeroHasSkill(SkillType skill) const;
  void UpdateCharacterLook();
  Direction CharacterFacing() const;
  void SetCharacterFacing(Direction facing);
  void ShowHiddenNeighbours(bool active);
  bool IsChapelNear() const;
  bool HeroIsMonk() const;
  // The holy death of an enemy: statistics, the burning death, the sound and the console line.
  void KillByHolyPower(Enemy& enemy);
  platform::SequenceOwner* Sequences();
  platform::Sequence Walk(std::vector<Cell> route, bool animated);

  const RoomTemplate* templ;
  Level* level;
  FloorServices services;
  std::shared_ptr<RoomData> data = std::make_shared<RoomData>();
  RoomType type;
  Cell location;
  bool isVisible = false;
  bool isPlaceholder = false;
  std::vector<ItemLocation> itemLocations;
  // Who is here and, when the room owns it, the enemy itself (an enemy that walks in is handed over).
  Enemy* roomCharacter = nullptr;
  std::unique_ptr<Enemy> ownedEnemy;
  std::unique_ptr<Shopkeeper> shopkeeper;
  Player* roomPlayer = nullptr;
  std::vector<std::unique_ptr<Item>> removedItems;
  std::vector<std::unique_ptr<Enemy>> destroyedCharacters;
  // Item-rule views of the characters that came in; kept while the room lives, since an item's timed
  // effect may still hold one after its character moved on.
  std::vector<std::pair<Character*, std::unique_ptr<CharacterItemUser>>> itemUsers;
  LevelTurnEvent::Token turnToken = 0;
  platform::LazySequenceOwner sequences;
  platform::TaskId walkTask;
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
  std::vector<RoomConnection*> roomConnections;
  std::vector<RoomStat> stats;
};

}  // namespace cryptmoor
