/*
 * Acts only through the character's own status calls; running out adds back the very tiredness
 * that appearing had removed.
 */
#include "characters/EnergizedStatus.h"

#include "characters/Character.h"

namespace cryptmoor {

void EnergizedStatus::OnSpawn(Character& character) {
  character.RemoveStatus(StatusType::NeedRest);
  character.RemoveStatus(StatusType::Tired);
  character.RemoveStatus(StatusType::Hangover);
}

void EnergizedStatus::OnDecay(Character& character) {
  character.AddStatus(StatusType::Tired);
}

}  // namespace cryptmoor
