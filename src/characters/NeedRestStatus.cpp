/*
 * Chains one status to the next when its time ends.
 */
#include "characters/NeedRestStatus.h"

#include "characters/Character.h"

namespace cryptmoor {

void NeedRestStatus::OnDecay(Character& character) {
  character.AddStatus(StatusType::Tired);
}

}  // namespace cryptmoor
