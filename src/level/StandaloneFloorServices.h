#pragma once
// The services of floors made without a run, for tools, tests and benchmarks that generate or inspect
// floors: the plain stand-ins of the three views of the game, all drawing from one generator of their own.
// Whoever needs them makes them, explicitly; a field of a stand-in (the inflation table, a scheduler, the
// hero) is set there too.
#include "cards/CardGame.h"
#include "characters/CharacterGame.h"
#include "level/FloorServices.h"
#include "level/LevelGame.h"
#include "platform/Random.h"

namespace cryptmoor {

struct StandaloneFloorServices {
  explicit StandaloneFloorServices(int32_t seed = 0) : random(seed) {}
  StandaloneFloorServices(const StandaloneFloorServices&) = delete;
  StandaloneFloorServices& operator=(const StandaloneFloorServices&) = delete;

  FloorServices Services() { return {level, cards, characters, random}; }

  platform::Random random;
  CharacterGame characters{random};
  CardGame cards{random};
  LevelGame level;
};

}  // namespace cryptmoor
