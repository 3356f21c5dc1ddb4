/*
 * Switches the bearer's visuals to the stun pose on spawn and back to idle on decay.
 */
#include "characters/StunStatus.h"

#include "characters/Character.h"

namespace cryptmoor {

void StunStatus::OnSpawn(Character& character) {
  character.characterVisuals.ShowStun();
}

void StunStatus::OnDecay(Character& character) {
  character.characterVisuals.ShowIdle();
}

}  // namespace cryptmoor
