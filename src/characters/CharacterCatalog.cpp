/*
 * Turns definitions into live statuses and active skills. Lookups go to the installed
 * CharacterDefinitions instance and give null when there is none. A status is built in steps: its
 * definition is found by type or by the record's id, Instantiate picks the class, and Spawn sets
 * the duration and runs the spawn effect on the character. Skills are made from a definition the
 * caller already holds, so that path does not consult the installed instance.
 */
#include "characters/CharacterCatalog.h"

#include "characters/AttackSkill.h"
#include "characters/BleedSkill.h"
#include "characters/BleedingStatus.h"
#include "characters/CharacterDefinitions.h"
#include "characters/CharacterStatus.h"
#include "characters/EnergizedStatus.h"
#include "characters/NeedRestStatus.h"
#include "characters/PunchSkill.h"
#include "characters/RetreatSkill.h"
#include "characters/RoarSkill.h"
#include "characters/RoarSkillInfo.h"
#include "characters/StarvationStatus.h"
#include "characters/StunStatus.h"
#include "characters/SwitchSkill.h"
#include "core/Utility.h"

namespace cryptmoor {

// The instance is read again on each call, so a later SetInstance takes effect from the next
// lookup.
const SkillInfo* CharacterCatalog::GetSkillInfo(SkillType type) {
  const CharacterDefinitions* definitions = CharacterDefinitions::Instance();
  return definitions ? definitions->GetSkillInfo(type) : nullptr;
}

const ActiveSkillInfo* CharacterCatalog::GetActiveSkillInfo(SkillType type) {
  const CharacterDefinitions* definitions = CharacterDefinitions::Instance();
  return definitions ? definitions->GetActiveSkillInfo(type) : nullptr;
}

const StatusInfo* CharacterCatalog::GetStatus(StatusType type) {
  const CharacterDefinitions* definitions = CharacterDefinitions::Instance();
  return definitions ? definitions->GetStatus(type) : nullptr;
}

// Records are resolved through this overload, because a snapshot stores the status id rather than
// its type.
const StatusInfo* CharacterCatalog::GetStatus(const std::string& id) {
  const CharacterDefinitions* definitions = CharacterDefinitions::Instance();
  return definitions ? definitions->GetStatus(id) : nullptr;
}

// Picks the class only. A CharacterStatus starts with duration 0, which counts as decayed unless
// it is permanent, so callers must run Spawn before handing it out. The status keeps a pointer to
// `info`, so the definition has to outlive it.
std::unique_ptr<CharacterStatus> CharacterCatalog::Instantiate(const StatusInfo& info) {
  switch (info.type) {
    case StatusType::NeedRest: return std::make_unique<NeedRestStatus>(info);
    case StatusType::Stunned: return std::make_unique<StunStatus>(info);
    case StatusType::Bleeding: return std::make_unique<BleedingStatus>(info);
    case StatusType::Starvation: return std::make_unique<StarvationStatus>(info);
    case StatusType::Energized: return std::make_unique<EnergizedStatus>(info);
    // A kind without a class of its own still counts its turns; it just has no spawn or decay
    // effect.
    default: return std::make_unique<CharacterStatus>(info);
  }
}

std::unique_ptr<CharacterStatus> CharacterCatalog::ConstructStatus(const StatusInfo& info, Character& character) {
  auto status = Instantiate(info);
  status->Spawn(character);
  return status;
}

std::unique_ptr<CharacterStatus> CharacterCatalog::ConstructStatus(StatusType type, Character& character) {
  const StatusInfo* info = GetStatus(type);
  return info ? ConstructStatus(*info, character) : nullptr;
}

std::unique_ptr<CharacterStatus> CharacterCatalog::ConstructStatus(StatusType type, int32_t duration,
                                                                   Character& character) {
  const StatusInfo* info = GetStatus(type);
  if (!info) return nullptr;
  // Goes through Instantiate rather than the StatusInfo overload, which would roll a duration and
  // run the spawn effect first.
  auto status = Instantiate(*info);
  status->Spawn(duration, character);
  return status;
}

std::unique_ptr<CharacterStatus> CharacterCatalog::ConstructStatus(std::shared_ptr<StatusData> data,
                                                                   Character& character) {
  if (!data) return nullptr;
  // The id has to be read before the record is moved into the status below.
  const StatusInfo* info = GetStatus(data->id);
  if (!info) return nullptr;
  // Spawning comes first, so the spawn effect runs on restore too, and a status that is not
  // permanent takes a draw from the game's generator. SetState then overwrites the result: a roll
  // of 4 with a stored duration of 2 leaves 2.
  auto status = ConstructStatus(*info, character);
  status->SetState(std::move(data));
  return status;
}

std::unique_ptr<ActiveSkill> CharacterCatalog::ConstructActiveSkill(const ActiveSkillInfo& info, int32_t level) {
  switch (info.type) {
    case SkillType::Attack: return std::make_unique<AttackSkill>(info, level);
    case SkillType::Retreat: return std::make_unique<RetreatSkill>(info, level);
    case SkillType::Switch: return std::make_unique<SwitchSkill>(info, level);
    case SkillType::Roar: {
      // The retreat definition exists only on RoarSkillInfo. A Roar definition of another class
      // fails the cast and yields a roar with a null retreat definition.
      const auto* roar = dynamic_cast<const RoarSkillInfo*>(&info);
      return std::make_unique<RoarSkill>(info, level, roar ? roar->retreatSkillInfo : nullptr);
    }
    case SkillType::Punch: return std::make_unique<PunchSkill>(info, level);
    case SkillType::Bleed: return std::make_unique<BleedSkill>(info, level);
    default: return nullptr;
  }
}

std::string CharacterCatalog::StatusTitle(StatusType type) {
  const StatusInfo* status = GetStatus(type);
  return status ? Utility::LocalizedText(status->NameLanguageKey()) : std::string();
}

}  // namespace cryptmoor
