#pragma once
// One floor: a grid of rooms (an empty cell is rock) and the connections between neighbouring cells. The
// floor owns its rooms and connections; rooms only link to the connections that touch them. It also owns
// what belongs to the floor as a whole rather than to one room: the enemy on its way from one room to the
// next and the one walk in progress. The run's services come from the floor's owner and go to its rooms.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/Vector2.h"
#include "core/data/LevelData.h"
#include "level/FloorServices.h"

namespace cryptmoor {

class Enemy;
class ItemTemplate;
class LevelDescription;
class Room;
class RoomConnection;

// What a room made by GenerateRoom or ReplaceRoom gets; everything is off unless asked for.
struct RoomOptions {
  std::vector<const ItemTemplate*> specialItems = {};  // placed before the drawn items
  bool makeVisible = false;                            // ReplaceRoom: shown at once, with its reveal animation
  bool generateEnemy = false;
  bool generateItems = false;
  bool generateBounds = false;  // a block on every side that faces the edge of the grid
  bool isStartRoom = false;
  bool isExitRoom = false;
};

// The kind of connection GenerateConnection makes: a one-way open passage unless asked otherwise. A block
// ignores the other flags.
struct ConnectionOptions {
  bool isBilateral = false;
  bool isLocked = false;
  bool isLockable = false;  // gets the lever of the from-room
  bool isBlock = false;
};

class Level {
 public:
  static constexpr int32_t ROOM_STEP_X = 250;
  static constexpr int32_t ROOM_STEP_Y = 150;
  // Where the room at `cell` stands in the world: what the floor, its views and their hit tests all place by.
  static Vector2 CellPosition(Cell cell) {
    return {static_cast<float>(cell.x * ROOM_STEP_X), static_cast<float>(cell.y * ROOM_STEP_Y)};
  }

  // A floor rebuilt from a snapshot gets its grid size given; a generated one takes the description's.
  Level(const FloorServices& services, Cell startCell, Cell exitCell, int32_t dimensionX, int32_t dimensionY,
        int32_t levelNumber, LevelDescription* levelDescription);
  Level(const FloorServices& services, Cell startCell, Cell exitCell, int32_t levelNumber,
        LevelDescription* levelDescription);
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  std::shared_ptr<LevelData> GetState() const { return data; }
  void SetState(std::shared_ptr<LevelData> record);
  void CreateSnapshot();

  const FloorServices& Services() const { return services; }
  int32_t Number() const { return number; }
  LevelDescription* Description() const { return levelDescription; }
  int32_t RoomCount() const;
  Vector2 Size() const { return {static_cast<float>(dimensionX), static_cast<float>(dimensionY)}; }
  int32_t DimensionX() const { return dimensionX; }
  int32_t DimensionY() const { return dimensionY; }
  Cell StartCell() const { return startCell; }
  Cell ExitCell() const { return exitCell; }

  // None for rock and for any cell outside the grid.
  Room* GetRoom(Cell cell) const;
  Room* GetRoom(int32_t x, int32_t y) const { return GetRoom(Cell(x, y)); }
  std::vector<Room*> GetRooms(RoomType type, bool onlyVisible) const;
  // Every room in grid order (x outer, y inner).
  std::vector<Room*> AllRooms() const;
  const std::vector<std::unique_ptr<RoomConnection>>& AllConnections() const { return connections; }

  // A new room in the cell (the one there waits for the end of the tick); `makeVisible` is ignored.
  Room* GenerateRoom(RoomType type, Cell position, const RoomOptions& options);
  // The roulette's background room: no floor, shown with its hidden look.
  static std::unique_ptr<Room> GeneratePlaceholderRoom(const FloorServices& services, RoomType type,
                                                       int32_t levelNumber, const RoomOptions& options);
  // A new room of the type takes over the old one's connections; a room of that type already is kept.
  Room* ReplaceRoom(RoomType type, Cell cell, const RoomOptions& options);
  Room* ReplaceRoom(RoomType type, Room* room, const RoomOptions& options);
  // Rolls the type from the description's base shares.
  Room* ReplaceRoom(Room* room, const RoomOptions& options);
  RoomType RollRoomType() const;

  RoomConnection* GenerateConnection(Cell from, Cell to, const ConnectionOptions& options);
  // Rebuilding from a snapshot: a connection made anew from its record's cells and flags, then restored.
  RoomConnection* RestoreConnection(const std::shared_ptr<ConnectionData>& record);

  void RevealLevel(bool fullReveal);
  Room* GetRandomHiddenRoom() const;
  void Expand(int32_t left, int32_t bottom, int32_t right, int32_t top);
  void Expand(int32_t value) { Expand(value, value, value, value); }
  void RemoveRedundantEnemies();
  void StartRoomAnimations();
  // Hidden rooms' action bars: on, they show for the visible hidden rooms the hero could reveal now.
  void ToggleUnknownRoomActionBars(bool isOn);

  // Rooms replaced, items removed and dead enemies destroyed during this tick are kept until the end of
  // it, so callers holding them stay safe.
  void FlushDestroyed();

  // An enemy between the room it left and the room it enters: a move tells the old room first, which
  // parks the enemy here, and the new room takes it over in the same call.
  void ParkEnemy(std::unique_ptr<Enemy> enemy);
  std::unique_ptr<Enemy> TakeParkedEnemy(const Enemy& enemy);
  // The one room whose walk is running; a new walk ends it.
  Room* WalkingRoom() const { return walkingRoom; }
  void SetWalkingRoom(Room* room) { walkingRoom = room; }

  // The cells the camera may show: the rectangle around every room made visible so far.
  void AddCameraBound(Cell cell);
  bool HasCameraBounds() const { return hasCameraBounds; }
  Cell CameraMin() const { return cameraMin; }
  Cell CameraMax() const { return cameraMax; }

  // Where the floor's holder object puts its children; moved by Expand.
  Vector2 holderOffset;

 private:
  size_t Index(Cell cell) const {
    return static_cast<size_t>(cell.x) * static_cast<size_t>(dimensionY) + static_cast<size_t>(cell.y);
  }
  bool InGrid(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < dimensionX && cell.y < dimensionY; }
  RoomConnection& NewConnection();
  static RoomConnection* ConnectionBetween(const Room& room, Cell a, Cell b);

  FloorServices services;
  // Declared before the rooms: a room that goes with the floor may still clear the walk it ran.
  Room* walkingRoom = nullptr;
  std::vector<std::unique_ptr<Enemy>> enemiesInTransit;
  std::shared_ptr<LevelData> data = std::make_shared<LevelData>();
  LevelDescription* levelDescription;
  int32_t number;
  Cell startCell;
  Cell exitCell;
  int32_t dimensionX;
  int32_t dimensionY;
  std::vector<std::unique_ptr<Room>> gameMap;  // [x, y] at x * dimensionY + y
  std::vector<std::unique_ptr<RoomConnection>> connections;
  std::vector<std::unique_ptr<Room>> destroyedRooms;
  bool hasCameraBounds = false;
  Cell cameraMin;
  Cell cameraMax;
};

}  // namespace cryptmoor
