/*
 * Runs the life of a status: a spawn sets its duration, level and battle turns count it down
 * through the shared Tick, and its record carries it across snapshots. Permanent statuses skip the
 * duration changes of spawning and ticking, and never report decay.
 */
#include "characters/CharacterStatus.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"
#include "platform/Random.h"

namespace cryptmoor {

CharacterStatus::CharacterStatus(const StatusInfo& definition) : info(&definition) {}

int32_t CharacterStatus::RollDuration(platform::Random& random) const {
  return random.Range(info->minDuration, info->maxDuration + 1);
}

void CharacterStatus::Spawn(Character& character) {
  if (!info->isPermanent) currentDuration = RollDuration(character.Game().Random());
  OnSpawn(character);
}

void CharacterStatus::Spawn(int32_t duration, Character& character) {
  if (!info->isPermanent) currentDuration = duration;
  OnSpawn(character);
}

void CharacterStatus::ReSpawn(Character& character) {
  // With 3 turns left, a roll of 2 keeps 3 and a roll of 5 gives 5. The draw is taken either way.
  if (!info->isPermanent) currentDuration = std::max(currentDuration, RollDuration(character.Game().Random()));
  OnSpawn(character);
}

void CharacterStatus::ReSpawn(int32_t duration, Character& character) {
  if (!info->isPermanent) currentDuration = std::max(currentDuration, duration);
  OnSpawn(character);
}

void CharacterStatus::Tick(Character& character, bool lives, bool decays, bool& isDecayed) {
  // A status that does not live in this mode neither counts down nor runs OnDecay; it only reports
  // whether it has already run out.
  if (!lives) {
    isDecayed = IsDecayed();
    return;
  }
  if (decays && !info->isPermanent) currentDuration -= 1;
  if (currentDuration != 0) {
    isDecayed = false;
    return;
  }
  // A duration of 1 that decays drops to 0 here, reports decay and runs OnDecay, while 2 drops to
  // 1 and returns above. A permanent status at 0 also gets here but stays.
  isDecayed = !info->isPermanent;
  if (!info->isPermanent) OnDecay(character);
}

void CharacterStatus::OnLevelTurn(Character& character, bool& isDecayed) {
  Tick(character, info->forLevel, info->decayInLevel, isDecayed);
}

void CharacterStatus::OnBattleTurn(Character& character, bool& isDecayed) {
  Tick(character, info->forBattle, info->decayInBattle, isDecayed);
}

void CharacterStatus::SetState(std::shared_ptr<StatusData> record) {
  if (!record) return;
  data = std::move(record);
  currentDuration = data->currentDuration;
  // An id that cannot be found keeps the definition the status was built with, so `info` is never
  // null.
  if (const StatusInfo* found = CharacterCatalog::GetStatus(data->id)) info = found;
}

// Writes into the shared record itself, so whoever holds the pointer from GetState sees the new
// values.
std::shared_ptr<StatusData> CharacterStatus::CreateSnapshot() {
  data->id = info->id;
  data->currentDuration = currentDuration;
  return data;
}

}  // namespace cryptmoor
