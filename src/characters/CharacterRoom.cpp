/*
 * Tells whether a room's occupant is a hostile character that still lives.
 */
#include "characters/CharacterRoom.h"

#include "characters/Character.h"

namespace cryptmoor {

bool CharacterRoom::HasEnemy() const {
  const Character* occupant = Occupant();
  return occupant && occupant->IsHostile() && !occupant->IsDead();
}

}  // namespace cryptmoor
