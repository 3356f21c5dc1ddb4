/*
 * Builds and drops the picture room. Show clears the old room, seeds the private generator through
 * Seed, then asks Level for a placeholder, so one seed always starts one room.
 */
#include "roulette/RouletteBackgroundRoom.h"

#include "level/Level.h"
#include "level/Room.h"

namespace cryptmoor {

RouletteBackgroundRoom::RouletteBackgroundRoom() = default;
RouletteBackgroundRoom::~RouletteBackgroundRoom() = default;

int32_t RouletteBackgroundRoom::Seed(RoomType type, int32_t floor, int32_t runSeed) {
  // Any fixed mix of the three will do; these odd constants spread neighbouring floors and types apart.
  uint32_t seed = static_cast<uint32_t>(runSeed);
  // Unsigned arithmetic wraps on overflow, where signed arithmetic would be undefined.
  seed = seed * 0x9E3779B1u + static_cast<uint32_t>(floor);
  seed = seed * 0x85EBCA77u + static_cast<uint32_t>(type);
  return static_cast<int32_t>(seed ^ (seed >> 15));
}

void RouletteBackgroundRoom::Show(RoomType newType, int32_t floor, int32_t runSeed) {
  // Only the type is compared, so a new floor or run replaces a same-type room only after Clear.
  if (room && newType == type) return;
  Clear();
  if (newType == RoomType::Unknown) return;
  services.random.InitState(Seed(newType, floor, runSeed));
  room = Level::GeneratePlaceholderRoom(services.Services(), newType, floor,
                                        {.generateEnemy = true, .generateItems = true});
  // Stays Unknown when no room was made.
  if (room) type = newType;
}

void RouletteBackgroundRoom::Clear() {
  room.reset();
  type = RoomType::Unknown;
}

}  // namespace cryptmoor
