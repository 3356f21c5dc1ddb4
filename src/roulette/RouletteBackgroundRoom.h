#pragma once
// The room picture behind the wheel: a placeholder room of the hoped-for type, furnished and with its
// enemy, for the floor being played. It is made on views of its own (no floor, no hero, its own turn
// event) and from a generator of its own, seeded by the run, the floor and the type: looking at rows
// before a spin can never shift the run's draws, the picture's enemy never takes a turn or counts in the
// statistics, and the same row shows the same picture every time.
#include "core/Enums.h"
#include "level/StandaloneFloorServices.h"

#include <cstdint>
#include <memory>

namespace cryptmoor {

class Room;

class RouletteBackgroundRoom {
 public:
  RouletteBackgroundRoom();
  ~RouletteBackgroundRoom();
  RouletteBackgroundRoom(const RouletteBackgroundRoom&) = delete;
  RouletteBackgroundRoom& operator=(const RouletteBackgroundRoom&) = delete;

  // A room of `type` for floor `floor` of the run with `runSeed`; Unknown shows none. The same type keeps
  // the room already shown.
  void Show(RoomType type, int32_t floor, int32_t runSeed);
  void Clear();

  // None when nothing is shown (Unknown, or content without a template for the type).
  const Room* GetRoom() const { return room.get(); }
  RoomType Type() const { return type; }

  static int32_t Seed(RoomType type, int32_t floor, int32_t runSeed);

 private:
  // Declared before the room, which keeps references to them until it goes.
  StandaloneFloorServices services;
  std::unique_ptr<Room> room;
  RoomType type = RoomType::Unknown;
};

}  // namespace cryptmoor
