/*
 * Owns a floor's grid of rooms and the passages between them, and builds, replaces, enlarges and
 * records them. Rooms sit in `gameMap` by cell and passages in `connections`; rooms refer to
 * passages through plain pointers. Rooms must be placed before the passages that join them, since
 * `GenerateConnection` looks both ends up in the grid. A replaced room moves to `destroyedRooms`
 * and stays valid until `FlushDestroyed`, so code still working with it can finish.
 * `CreateSnapshot` copies the live state into the record held in `data`.
 */
#include "level/Level.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "level/LevelDescription.h"
#include "level/Room.h"
#include "cards/LeverItem.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "level/LevelGame.h"
#include "level/LevelTemplates.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/Random.h"

namespace cryptmoor {

Level::Level(const FloorServices& services, Cell startCell, Cell exitCell, int32_t dimensionX, int32_t dimensionY,
             int32_t levelNumber, LevelDescription* levelDescription)
    : services(services),
      levelDescription(levelDescription),
      number(levelNumber),
      startCell(startCell),
      exitCell(exitCell),
      dimensionX(std::max(0, dimensionX)),
      dimensionY(std::max(0, dimensionY)) {
  // `this->` matters: the plain names are the parameters, which may still be negative, while the
  // members have been clamped to zero.
  gameMap.resize(static_cast<size_t>(this->dimensionX) * static_cast<size_t>(this->dimensionY));
}

// Takes the size from the description; without one the floor is 0 x 0 and has no cells.
Level::Level(const FloorServices& services, Cell startCell, Cell exitCell, int32_t levelNumber,
             LevelDescription* levelDescription)
    : Level(services, startCell, exitCell, levelDescription ? levelDescription->dimensionX : 0,
            levelDescription ? levelDescription->dimensionY : 0, levelNumber, levelDescription) {}

// Defined here, where the room, enemy and passage types are complete, as deleting them through
// `unique_ptr` requires.
Level::~Level() = default;

// The floor owns the enemy while it is between rooms, until `TakeParkedEnemy` hands it on; a null
// pointer is ignored.
void Level::ParkEnemy(std::unique_ptr<Enemy> enemy) {
  if (enemy) enemiesInTransit.push_back(std::move(enemy));
}

// Finds the enemy by address, not by likeness, and gives up ownership; null means it was not
// parked here.
std::unique_ptr<Enemy> Level::TakeParkedEnemy(const Enemy& enemy) {
  const auto found = std::find_if(enemiesInTransit.begin(), enemiesInTransit.end(),
                                  [&](const auto& parked) { return parked.get() == &enemy; });
  if (found == enemiesInTransit.end()) return nullptr;
  // Moved out before the erase, which then removes just an empty pointer.
  std::unique_ptr<Enemy> taken = std::move(*found);
  enemiesInTransit.erase(found);
  return taken;
}

void Level::SetState(std::shared_ptr<LevelData> record) {
  // A null record leaves the present one in place, because `CreateSnapshot` writes through `data`
  // without a test.
  if (record) data = std::move(record);
}

int32_t Level::RoomCount() const {
  return static_cast<int32_t>(
      std::count_if(gameMap.begin(), gameMap.end(), [](const auto& room) { return room != nullptr; }));
}

Room* Level::GetRoom(Cell cell) const {
  // Bounds come first, since an outside cell has no slot. Callers can therefore probe neighbours
  // of edge cells freely; null stands for outside and for an empty cell alike.
  if (!InGrid(cell)) return nullptr;
  return gameMap[Index(cell)].get();
}

std::vector<Room*> Level::AllRooms() const {
  std::vector<Room*> rooms;
  for (const auto& room : gameMap) {
    if (room) rooms.push_back(room.get());
  }
  return rooms;
}

std::vector<Room*> Level::GetRooms(RoomType type, bool onlyVisible) const {
  std::vector<Room*> rooms;
  for (const auto& room : gameMap) {
    if (room && room->Type() == type && (!onlyVisible || room->IsVisible())) rooms.push_back(room.get());
  }
  return rooms;
}

// ----------------------------------------------------------------------------------------------- rooms

Room* Level::GenerateRoom(RoomType type, Cell position, const RoomOptions& options) {
  // Both checks come before anything is changed, so a failed call leaves the grid as it was.
  const LevelTemplates* catalog = LevelTemplates::Instance();
  const RoomTemplate* templ = catalog ? catalog->RoomTemplateFor(type) : nullptr;
  if (!templ) {
    spdlog::error("No room template for type {}", static_cast<int32_t>(type));
    return nullptr;
  }
  if (!InGrid(position)) {
    spdlog::error("Room {} lies outside the {}x{} floor", position.ToString(), dimensionX, dimensionY);
    return nullptr;
  }
  auto room = std::make_unique<Room>(*templ, this, services);
  room->position = CellPosition(position);
  room->SetLocation(position);

  // Neighbours beyond the edge or not yet built come back as null and are skipped.
  for (Cell offset : {Cell(1, 0), Cell(-1, 0), Cell(0, 1), Cell(0, -1)}) {
    if (const Room* neighbour = GetRoom(position + offset)) room->AdjustConnection(*neighbour);
  }
  room->GenerateInterior(number, options);
  room->SubscribeTurnAction();
  if (type == RoomType::Unknown) room->ScheduleFirstFrame();

  // The old room has to be moved out before the slot is filled, or the assignment would destroy it
  // while `ReplaceRoom` still reads its passages.
  auto& slot = gameMap[Index(position)];
  if (slot) destroyedRooms.push_back(std::move(slot));  // a replaced room lives until the end of the tick
  slot = std::move(room);
  Room* created = slot.get();

  // Needs the room in its slot, because `GenerateConnection` fetches it by cell. The tests are
  // independent, so a corner gets two walls: on a 5 x 4 floor, (4,0) is closed towards (4,-1) and
  // (5,0).
  if (options.generateBounds) {
    if (position.x == 0) GenerateConnection(position, position + Cell(-1, 0), {.isBlock = true});
    if (position.y == 0) GenerateConnection(position, position + Cell(0, -1), {.isBlock = true});
    if (position.x == dimensionX - 1) GenerateConnection(position, position + Cell(1, 0), {.isBlock = true});
    if (position.y == dimensionY - 1) GenerateConnection(position, position + Cell(0, 1), {.isBlock = true});
  }
  return created;
}

// Builds a room that belongs to no floor: it has no level, takes no grid slot and is not
// subscribed to turns here. The caller owns it.
std::unique_ptr<Room> Level::GeneratePlaceholderRoom(const FloorServices& services, RoomType type,
                                                     int32_t levelNumber, const RoomOptions& options) {
  const LevelTemplates* catalog = LevelTemplates::Instance();
  const RoomTemplate* templ = catalog ? catalog->RoomTemplateFor(type) : nullptr;
  if (!templ) return nullptr;
  auto room = std::make_unique<Room>(*templ, nullptr, services);
  room->SetPlaceholder(true);
  // Just these three options are passed on; the remaining ones keep their defaults.
  room->GenerateInterior(levelNumber, {.specialItems = options.specialItems,
                                       .generateEnemy = options.generateEnemy,
                                       .generateItems = options.generateItems});
  room->SetVisible(true);
  room->ToggleUnknownAnimation(true);
  return room;
}

Room* Level::ReplaceRoom(RoomType type, Cell cell, const RoomOptions& options) {
  return ReplaceRoom(type, GetRoom(cell), options);
}

Room* Level::ReplaceRoom(RoomType type, Room* room, const RoomOptions& options) {
  if (!room) return nullptr;
  // A room that already has the wanted type is returned as it is, and `options` have no effect on
  // it.
  if (room->Type() == type) return room;
  // From here `room` is owned by `destroyedRooms`, so the pointer stays usable below. If no new
  // room could be made, the old one is still in the grid and is returned.
  Room* newRoom = GenerateRoom(type, room->Location(), options);
  if (!newRoom) return room;
  // Existing passages are kept and their matching end is turned to the new room, so the
  // neighbours' lists of passages stay valid.
  for (auto* connection : room->Connections()) {
    if (connection->FromRoom() == room) {
      connection->SetFromRoom(newRoom);
    } else {
      connection->SetToRoom(newRoom);
    }
  }
  // Hand the passages over before clearing the old room's list, which is their source.
  newRoom->SetConnections(room->Connections());
  room->SetConnections({});
  // A lever leaves with the room it stood in; its passage keeps its lock state but has no lever now.
  for (auto* connection : newRoom->Connections()) {
    if (connection->lever && connection->lever->locationRoom == static_cast<ItemRoom*>(room))
      connection->lever = nullptr;
  }
  newRoom->SetVisible(options.makeVisible);
  if (options.makeVisible) newRoom->RevealAnimation();
  // The old room waits for the end of the tick to be freed, but its rules end now.
  room->UnsubscribeTurns();
  return newRoom;
}

// Frees replaced rooms and removed items for good. Call it when nothing from the tick still points
// to them.
void Level::FlushDestroyed() {
  destroyedRooms.clear();
  for (auto& room : gameMap) {
    if (room) room->FlushRemovedItems();
  }
}

RoomType Level::RollRoomType() const {
  const int32_t r = services.random.Range(0, 1000);
  // Tenths of a percent: a draw of 437 becomes 43.7.
  float f = static_cast<float>(r) / 10.0f;
  RoomType pick = RoomType::Unknown;
  // The draw has already been made by now, so the random sequence advances even without a
  // description.
  if (!levelDescription) return pick;
  for (const auto& entry : levelDescription->baseRoomProbabilities) {
    if (f < entry.probability) {
      pick = entry.roomType;
    } else {
      f -= entry.probability;
    }
  }
  return pick;
}

// The null test comes before the roll, so a missing room uses up no random number. Rolling the
// room's present type leaves it unchanged.
Room* Level::ReplaceRoom(Room* room, const RoomOptions& options) {
  if (!room) return nullptr;
  return ReplaceRoom(RollRoomType(), room, options);
}

// ----------------------------------------------------------------------------------------- connections

RoomConnection& Level::NewConnection() {
  const LevelTemplates* catalog = LevelTemplates::Instance();
  // Each passage is allocated separately, so the returned reference and the rooms' pointers
  // survive when the vector grows.
  connections.push_back(std::make_unique<RoomConnection>(catalog ? catalog->PassageTemplate() : nullptr));
  return *connections.back();
}

// Matches the two cells in either order, so a passage from b to a also counts.
RoomConnection* Level::ConnectionBetween(const Room& room, Cell a, Cell b) {
  for (auto* connection : room.Connections()) {
    const Cell from = connection->FromLocation();
    const Cell to = connection->ToLocation();
    if ((from == a && to == b) || (from == b && to == a)) return connection;
  }
  return nullptr;
}

RoomConnection* Level::GenerateConnection(Cell from, Cell to, const ConnectionOptions& options) {
  // The names are bound by position and must follow the order of the fields in
  // `ConnectionOptions`.
  const auto [isBilateral, isLocked, isLockable, isBlock] = options;
  Room* fromRoom = GetRoom(from);
  if (!fromRoom) {
    spdlog::error("No room at {} for a connection to {}", from.ToString(), to.ToString());
    return nullptr;
  }
  Room* toRoom = GetRoom(to);
  // A wall may face an empty cell; a passage needs a room on both sides.
  if (!toRoom && !isBlock) {
    spdlog::error("No room at {} for a passage from {}", to.ToString(), from.ToString());
    return nullptr;
  }
  // One connection per pair of cells: asking again, even in reverse, returns the first one and
  // ignores the new options.
  if (RoomConnection* existing = ConnectionBetween(*fromRoom, from, to)) return existing;

  RoomConnection& connection = NewConnection();
  if (!toRoom) {
    // With no second room to measure from, the midpoint comes from the cells. From (0,2) to (-1,2)
    // x is half a step left of the first column, and y is two full steps.
    connection.position = {static_cast<float>((from.x + to.x) * ROOM_STEP_X) / 2.0f,
                           static_cast<float>((from.y + to.y) * ROOM_STEP_Y) / 2.0f};
    connection.SetFromRoom(fromRoom);
    connection.SetToLocation(to);
    connection.SetBlock(true);
    // With no room on the far side, just the inner one lists this wall.
    fromRoom->AddConnection(&connection);
    return &connection;
  }
  connection.position = {(fromRoom->position.x + toRoom->position.x) / 2.0f,
                         (fromRoom->position.y + toRoom->position.y) / 2.0f};
  connection.SetFromRoom(fromRoom);
  connection.SetToRoom(toRoom);
  // For a wall between two rooms the passage flags in `options` are not applied.
  if (isBlock) {
    connection.SetBlock(true);
  } else {
    connection.SetBilateral(isBilateral);
    connection.SetLocked(isLocked);
    connection.SetLockable(isLockable);
  }
  fromRoom->AddConnection(&connection);
  toRoom->AddConnection(&connection);
  // The lever is placed in the room the passage starts from, so the order of `from` and `to`
  // matters for lockable passages.
  if (!isBlock && isLockable) fromRoom->InitLever(&connection, isLocked);
  return &connection;
}

// The rooms must have been restored first. The record is attached last, also to a connection that
// already existed.
RoomConnection* Level::RestoreConnection(const std::shared_ptr<ConnectionData>& record) {
  if (!record) return nullptr;
  RoomConnection* connection = GenerateConnection(record->from, record->to,
                                                  {.isBilateral = record->isBilateral,
                                                   .isLocked = record->isLocked,
                                                   .isLockable = record->isLockable,
                                                   .isBlock = record->isBlock});
  if (connection) connection->SetState(record);
  return connection;
}

// ------------------------------------------------------------------------------------------ whole floor

void Level::RevealLevel(bool fullReveal) {
  if (fullReveal) {
    for (auto& room : gameMap) {
      if (room) room->SetVisible(true);
    }
    return;
  }
  std::vector<Room*> hidden;
  int32_t count = 0;
  for (auto& room : gameMap) {
    if (!room) continue;
    ++count;
    if (!room->IsVisible()) hidden.push_back(room.get());
  }
  // Reveals a third of the rooms but at least ten, capped by the hidden ones. Of 45 rooms with 30
  // hidden, 15 are shown; with 12 hidden, all 12 are.
  const auto toReveal = std::min(static_cast<int32_t>(hidden.size()), std::max(10, count / 3));
  for (int32_t k = 0; k < toReveal; ++k) {
    const int32_t i = services.random.Range(0, static_cast<int32_t>(hidden.size()));
    hidden[static_cast<size_t>(i)]->SetVisible(true);
    // Removing the drawn room keeps it from being picked twice, and the next draw uses the shorter
    // list.
    hidden.erase(hidden.begin() + i);
  }
}

Room* Level::GetRandomHiddenRoom() const {
  std::vector<Room*> candidates;
  for (const auto& room : gameMap) {
    if (room && !room->IsVisible()) candidates.push_back(room.get());
  }
  // With no room left hidden, any room of a known type without an enemy will do.
  if (candidates.empty()) {
    for (const auto& room : gameMap) {
      if (room && room->Type() != RoomType::Unknown && !room->HasEnemy()) candidates.push_back(room.get());
    }
  }
  // A floor without any candidate has nowhere to send the hero: answer none rather than read past the list.
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(services.random.Range(0, static_cast<int32_t>(candidates.size())))];
}

void Level::Expand(int32_t left, int32_t bottom, int32_t right, int32_t top) {
  // Growth is added to the description's size when there is one, otherwise to the current size: a
  // width of 5 with one column on either side becomes 7.
  const int32_t baseX = levelDescription ? levelDescription->dimensionX : dimensionX;
  const int32_t baseY = levelDescription ? levelDescription->dimensionY : dimensionY;
  const int32_t newX = std::max(0, baseX + left + right);
  const int32_t newY = std::max(0, baseY + bottom + top);
  // Just growth on the left and at the bottom moves cells; new columns on the right or rows on top
  // leave existing coordinates alone. With `left` 1, room (0,0) becomes (1,0).
  const Cell shift(left, bottom);
  const Vector2 sceneShift{static_cast<float>(left * ROOM_STEP_X), static_cast<float>(bottom * ROOM_STEP_Y)};

  std::vector<std::unique_ptr<Room>> grown(static_cast<size_t>(newX) * static_cast<size_t>(newY));
  for (auto& room : gameMap) {
    if (!room) continue;
    const Cell moved = room->Location() + shift;
    room->SetLocation(moved);
    room->position = room->position + sceneShift;
    if (moved.x < 0 || moved.y < 0 || moved.x >= newX || moved.y >= newY) {
      spdlog::error("Room {} falls outside the floor after growing it", moved.ToString());
      // The room is kept until the next flush rather than freed here, as with a replaced one.
      destroyedRooms.push_back(std::move(room));
      continue;
    }
    // Must be the layout `Index` uses, or lookups would find the wrong room. In a grid 4 high,
    // (2,1) goes to slot 2 * 4 + 1 = 9.
    grown[static_cast<size_t>(moved.x) * static_cast<size_t>(newY) + static_cast<size_t>(moved.y)] = std::move(room);
  }
  gameMap = std::move(grown);
  dimensionX = newX;
  dimensionY = newY;
  if (left > 0 || bottom > 0) {
    // `ConnectionBetween` compares these cells, so they have to move along with the rooms.
    for (auto& connection : connections) {
      connection->SetFromLocation(connection->FromLocation() + shift);
      connection->SetToLocation(connection->ToLocation() + shift);
    }
    startCell = startCell + shift;
    exitCell = exitCell + shift;
  }
  for (auto& connection : connections) connection->position = connection->position + sceneShift;
  if (hasCameraBounds) {
    cameraMin = cameraMin + shift;
    cameraMax = cameraMax + shift;
  }
}

// Clears enemies from the rooms connected to a chapel, not from the chapel itself.
void Level::RemoveRedundantEnemies() {
  for (auto& room : gameMap) {
    if (!room || room->Type() != RoomType::Chapel) continue;
    for (Room* neighbour : room->GetConnectedRooms(true, false, false)) {
      if (neighbour->HasEnemy()) neighbour->RemoveCharacter();
    }
  }
}

void Level::ToggleUnknownRoomActionBars(bool isOn) {
  const Player* hero = services.game.Hero();
  const bool discoverer = hero && hero->HasSkill(SkillType::Discoverer);
  // Null when there is no hero or the hero's location is not a `Room`; the connection test below
  // then fails.
  const Room* heroRoom = hero ? dynamic_cast<const Room*>(hero->LocationRoom()) : nullptr;
  for (auto& room : gameMap) {
    if (!room || room->Type() != RoomType::Unknown) continue;
    // With the Discoverer skill any visible unknown room qualifies, otherwise just those connected
    // to the hero's room. Rooms that fail the test are switched off, so a repeated call also
    // removes outdated bars.
    const bool show = isOn && room->IsVisible() &&
                      (discoverer || (heroRoom && heroRoom->IsConnected(room.get(), false, false, true)));
    room->ToggleActionBar(show);
  }
}

void Level::StartRoomAnimations() {
  for (auto& room : gameMap) {
    if (room) room->ToggleUnknownAnimation(true);
  }
}

void Level::AddCameraBound(Cell cell) {
  // The first cell sets both corners, as merging it with the default values could stretch the
  // bounds to a cell nobody added. Adding (3,4) and then (5,2) gives (3,2) to (5,4).
  if (!hasCameraBounds) {
    cameraMin = cameraMax = cell;
    hasCameraBounds = true;
    return;
  }
  cameraMin = {std::min(cameraMin.x, cell.x), std::min(cameraMin.y, cell.y)};
  cameraMax = {std::max(cameraMax.x, cell.x), std::max(cameraMax.y, cell.y)};
}

// -------------------------------------------------------------------------------------------- snapshot

void Level::CreateSnapshot() {
  data->number = number;
  data->startCell = startCell;
  data->exitCell = exitCell;
  // The lists are rebuilt from scratch, so repeated snapshots do not pile up entries.
  data->rooms.clear();
  data->connections.clear();
  std::vector<RoomConnection*> noted;
  for (auto& room : gameMap) {
    if (!room) continue;
    for (auto* connection : room->Connections()) {
      // A passage between two rooms is listed by both, so it is noted at first sight and skipped
      // the second time. This also fixes the order of the records.
      if (std::find(noted.begin(), noted.end(), connection) == noted.end()) noted.push_back(connection);
    }
    // Refreshes the room's record before it is collected on the next line.
    room->CreateSnapshot();
    data->rooms.push_back(room->GetState());
  }
  for (auto* connection : noted) data->connections.push_back(connection->GetState());
}

}  // namespace cryptmoor
