/*
 * Keeps a character's stats, skills, statuses and place in the rooms, and drives its turns.
 * Effective stats are computed afresh on each request by folding skill and status modifiers over
 * the base values, so nothing has to be refreshed when a skill or status changes. Init must run
 * before play: it builds the executable skills from the learned list, joins the level turn event
 * and places the character. Turns tick the statuses, which may add or drop others or deal damage
 * through TakeDamage. Delay carries the timed steps, and everything it is given for zero seconds
 * runs before it returns.
 */
#include "characters/Character.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterRoom.h"
#include "characters/CharacterTemplate.h"
#include "characters/SkillInfo.h"
#include "core/Settings.h"
#include "core/Utility.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace cryptmoor {

namespace {
std::string Upper(std::string text) {
  // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}
}  // namespace

// Without a template the header's default values stay. With one, only the learned list is filled;
// the executable skills are built from it later by InitSkills. Current health is not set here
// either, only its maximum.
Character::Character(CharacterGame& game, const CharacterTemplate* templ) : characterVisuals(game), game(game) {
  if (!templ) return;
  nameLanguageKey = templ->nameLanguageKey;
  templateName = templ->name;
  characterVisuals.authoredParts = {templ->headSprite, templ->bodySprite, templ->legsSprite, templ->handsSprite,
                                    templ->weaponSprite};
  bleedSound = templ->bleedSound;
  maxHealth = templ->maxHealth;
  damage = templ->damage;
  defence = templ->defence;
  critChance = templ->critChance;
  critMultiplier = templ->critMultiplier;
  evasion = templ->evasion;
  accuracy = templ->accuracy;
  learnedSkills = templ->learnedSkills;
}

Character::~Character() {
  // Only a character that went through Init has joined the turn event. Tweens aimed at this object
  // are killed so that none goes on writing to it after it is gone.
  if (subscribed) game.UnsubscribeLevelTurn(*this);
  if (platform::TweenManager* tweens = game.Tweens()) tweens->KillTweensOf(this);
}

// ---- stats ----

float Character::GetBaseStat(StatType type) const {
  switch (type) {
    case StatType::MaxHealth: return maxHealth;
    case StatType::Damage: return damage;
    case StatType::Defence: return defence;
    case StatType::CritChance: return critChance;
    case StatType::CritMultiplier: return critMultiplier;
    case StatType::Evasion: return evasion;
    case StatType::Accuracy: return accuracy;
    default: return 0.0f;
  }
}

void Character::SetBaseStat(StatType type, float value) {
  switch (type) {
    case StatType::MaxHealth: maxHealth = value; break;
    case StatType::Damage: damage = value; break;
    case StatType::Defence: defence = value; break;
    case StatType::CritChance: critChance = value; break;
    case StatType::CritMultiplier: critMultiplier = value; break;
    case StatType::Evasion: evasion = value; break;
    case StatType::Accuracy: accuracy = value; break;
    default: break;
  }
}

void Character::InsertOrdered(std::vector<const StatModifier*>& ordered, const StatModifier* modifier) {
  if (!modifier) return;
  if (modifier->isMultiplier) {
    ordered.push_back(modifier);
  } else {
    // Found in the order +2, x1.5, +3, the list becomes +3, +2, x1.5. A null modifier, meaning the
    // source does not touch this stat, is skipped above.
    ordered.insert(ordered.begin(), modifier);
  }
}

// Returns the bonus alone, without the value itself, so the caller has to add it. For a value of
// 10 with +5 and x1.2, the sum goes to 5, then grows by (10 + 5) * 0.2 = 3, giving 8 and a stat of
// 18. Multipliers compound: x1.5 and x2 on 10 give 5, then 15 more, for a stat of 30.
float Character::StageBonus(float value, const std::vector<const StatModifier*>& ordered) {
  float sum = 0.0f;
  for (const StatModifier* modifier : ordered) {
    if (modifier->isMultiplier) {
      sum += (value + sum) * (modifier->value - 1.0f);
    } else {
      sum += modifier->value;
    }
  }
  return sum;
}

float Character::SkillsStageBonus(StatType type, float value) const {
  std::vector<const StatModifier*> ordered;
  for (const LearnedSkill& learned : learnedSkills) {
    const SkillInfo* info = CharacterCatalog::GetSkillInfo(learned.type);
    if (info) InsertOrdered(ordered, info->GetStatModifier(type, learned.level));
  }
  return StageBonus(value, ordered);
}

float Character::StatusStageBonus(StatType type, float value) const {
  std::vector<const StatModifier*> ordered;
  for (const auto& status : statuses) InsertOrdered(ordered, status->Info().GetStatModifier(type));
  return StageBonus(value, ordered);
}

float Character::GetStat(StatType type, bool includeSkillsBonus, bool /*includeWeaponBonus*/, bool includeStatusBonus,
                         bool /*includeTargetBonus*/) const {
  float value = GetBaseStat(type);
  if (includeSkillsBonus) value += SkillsStageBonus(type, value);
  // The status stage works on the value that already holds the skill bonus. Base 10 with a +5
  // skill is 15, and a x2 status then adds another 15 for 30; the other order would give 25.
  if (includeStatusBonus) value += StatusStageBonus(type, value);
  return value;
}

float Character::GetStatBonus(StatType type, bool includeSkillsBonus, bool includeWeaponBonus,
                              bool includeStatusBonus, bool includeTargetBonus) const {
  // GetStat is virtual, so the difference also covers stages that a derived class folds in.
  return GetStat(type, includeSkillsBonus, includeWeaponBonus, includeStatusBonus, includeTargetBonus) -
         GetBaseStat(type);
}

int32_t Character::MinDamage(int32_t opponentDefence, bool includeTargetBonus) const {
  float hit = GetStat(StatType::Damage, true, true, true, includeTargetBonus) * Settings::DAMAGE_MIN_MODIFIER;
  // The subtraction is done in floats and truncated afterwards: a hit of 7.6 against defence 3
  // gives 4.6, so 4. A defence above the hit would go negative and is raised to 0, so a blow never
  // heals.
  return std::max(static_cast<int32_t>(hit - static_cast<float>(opponentDefence)), 0);
}

int32_t Character::MaxDamage(int32_t opponentDefence, bool includeTargetBonus) const {
  float hit = GetStat(StatType::Damage, true, true, true, includeTargetBonus) * Settings::DAMAGE_MAX_MODIFIER;
  return std::max(static_cast<int32_t>(hit - static_cast<float>(opponentDefence)), 0);
}

// ---- damage and turns ----

void Character::TakeDamage(int32_t amount, float delay) {
  // Checked when the damage is dealt out, not again when the delay ends.
  if (isDead) return;
  Delay(delay, [this, amount] {
    // The health changes only in the callback given to ShowDamage, and the game hears of the
    // damage before SetHealth, so it still sees the old health.
    characterVisuals.ShowDamage(amount, [this, amount] {
      game.OnDamageTaken(*this, amount);
      SetHealth(Health() - static_cast<float>(amount));
    });
  });
}

// Matches by address rather than by type, and erasing destroys the status. A status that already
// left the list is simply not found, so callers may ask after a tick that removed it.
void Character::RemoveStatusEntry(const CharacterStatus* status) {
  auto it = std::find_if(statuses.begin(), statuses.end(), [status](const auto& s) { return s.get() == status; });
  if (it != statuses.end()) statuses.erase(it);
}

namespace {
bool StillThere(const std::vector<std::unique_ptr<CharacterStatus>>& list, const CharacterStatus* status) {
  return std::any_of(list.begin(), list.end(), [status](const auto& s) { return s.get() == status; });
}
}  // namespace

// Cooldowns drop first, then the statuses tick from newest to oldest. The walk goes over a copied
// list of pointers because a tick can change the real one; a status added during the walk is not
// in the copy and first ticks on the next turn.
void Character::OnBattleTurn(float& visualsDelay) {
  for (auto& skill : activeSkills) skill->SetCurrentCoolDown(skill->CurrentCoolDown() - 1);
  // A tick may add or drop other statuses (energy, need of rest), so each one is checked before it runs.
  std::vector<CharacterStatus*> visit;
  for (auto& status : statuses) visit.push_back(status.get());
  for (auto it = visit.rbegin(); it != visit.rend(); ++it) {
    CharacterStatus* status = *it;
    if (!StillThere(statuses, status)) continue;
    // Added before the tick, so a status that ends on this turn still gets its pause.
    visualsDelay += status->Info().battlePerformDelay;
    bool isDecayed = false;
    status->OnBattleTurn(*this, isDecayed);
    // The status reports its end through the flag and is erased only after its own method has
    // returned; erasing it from inside would destroy the object while it is running.
    if (isDecayed) RemoveStatusEntry(status);
  }
}

void Character::OnLevelTurn() {
  // Level turns during a battle are skipped, so statuses are ticked by OnBattleTurn alone until it
  // ends.
  if (isDead || game.IsBattleActive()) return;
  std::vector<CharacterStatus*> visit;
  for (auto& status : statuses) visit.push_back(status.get());
  for (auto it = visit.rbegin(); it != visit.rend(); ++it) {
    CharacterStatus* status = *it;
    if (!StillThere(statuses, status)) continue;
    // A status that has no place on the level is dropped at the first level turn, without a tick.
    if (!status->Info().forLevel) {
      RemoveStatusEntry(status);
      continue;
    }
    bool isDecayed = false;
    status->OnLevelTurn(*this, isDecayed);
    if (isDecayed) RemoveStatusEntry(status);
  }
}

// ---- statuses ----

CharacterStatus* Character::GetStatus(StatusType type) const {
  for (const auto& status : statuses) {
    if (status->Type() == type) return status.get();
  }
  return nullptr;
}

// Keeps one entry per type: a status already present is re-spawned in place, so its position in
// the tick order stays. If the catalog builds nothing for the type, the list is left as it was.
void Character::AddStatus(StatusType type) {
  if (CharacterStatus* existing = GetStatus(type)) {
    existing->ReSpawn(*this);
    return;
  }
  if (auto status = CharacterCatalog::ConstructStatus(type, *this)) statuses.push_back(std::move(status));
}

void Character::AddStatus(StatusType type, int32_t duration) {
  if (CharacterStatus* existing = GetStatus(type)) {
    existing->ReSpawn(duration, *this);
    return;
  }
  if (auto status = CharacterCatalog::ConstructStatus(type, duration, *this)) statuses.push_back(std::move(status));
}

void Character::RemoveStatus(StatusType type) {
  auto it = std::find_if(statuses.begin(), statuses.end(), [type](const auto& s) { return s->Type() == type; });
  if (it != statuses.end()) statuses.erase(it);
}

// The pointers belong to the status list and hold only until that status is removed, so use them
// at once rather than keeping them.
std::vector<CharacterStatus*> Character::BattleStatuses() const {
  std::vector<CharacterStatus*> list;
  for (const auto& status : statuses) {
    if (status->Info().forBattle) list.push_back(status.get());
  }
  return list;
}

std::vector<CharacterStatus*> Character::LevelStatuses() const {
  std::vector<CharacterStatus*> list;
  for (const auto& status : statuses) {
    if (status->Info().forLevel) list.push_back(status.get());
  }
  return list;
}

// Records are built straight into the emptied list in their saved order, without passing through
// AddStatus; a record from which the catalog builds nothing is skipped.
void Character::RestoreStatuses(const std::vector<std::shared_ptr<StatusData>>& records) {
  statuses.clear();
  for (const auto& record : records) {
    if (auto status = CharacterCatalog::ConstructStatus(record, *this)) statuses.push_back(std::move(status));
  }
}

// ---- skills ----

void Character::LearnSkill(SkillType type) {
  if (const SkillInfo* info = CharacterCatalog::GetSkillInfo(type)) LearnSkill(type, *info);
}

void Character::LearnSkill(SkillType type, const SkillInfo& info) {
  const LearnedSkill* known = GetSkill(type);
  // A skill known at level 2 goes to 3, and an unknown one starts at 1.
  LearnSkill(type, info, known ? known->level + 1 : 1);
}

// An active skill lives in two lists, the learned entry and the executable object, and both must
// carry the same level. An existing object only has its level rewritten, so its cooldown is kept.
// The active part comes first because the loop below returns as soon as it finds the learned
// entry.
void Character::LearnSkill(SkillType type, const SkillInfo& info, int32_t level) {
  if (info.IsSkillActive()) {
    if (ActiveSkill* active = GetActiveSkill(type)) {
      // The cast further down relies on IsSkillActive being true only for infos that really are
      // ActiveSkillInfo.
      active->skillLevel = level;
    } else if (auto built =
                   CharacterCatalog::ConstructActiveSkill(static_cast<const ActiveSkillInfo&>(info), level)) {
      activeSkills.push_back(std::move(built));
    }
  }
  for (LearnedSkill& learned : learnedSkills) {
    if (learned.type == type) {
      learned.level = level;
      return;
    }
  }
  learnedSkills.emplace_back(type, level);
}

void Character::InitSkills() {
  // Walks a copy because LearnSkill writes to learnedSkills. The level is passed explicitly, since
  // the overload without one would raise every skill by a level; running this again therefore
  // changes no levels and builds no second object.
  std::vector<LearnedSkill> list = learnedSkills;
  for (const LearnedSkill& learned : list) {
    if (const SkillInfo* info = CharacterCatalog::GetSkillInfo(learned.type))
      LearnSkill(learned.type, *info, learned.level);
  }
}

const LearnedSkill* Character::GetSkill(SkillType type) const {
  for (const LearnedSkill& learned : learnedSkills) {
    // The address points into the vector, so learning a new skill can invalidate it.
    if (learned.type == type) return &learned;
  }
  return nullptr;
}

std::vector<LearnedSkill> Character::GetSkills(bool includeAttack) const {
  // The first learned skill is taken to be the attack, so the order of the list matters. The empty
  // case is handled here because begin() + 1 would run past the end.
  if (includeAttack || learnedSkills.empty()) return includeAttack ? learnedSkills : std::vector<LearnedSkill>{};
  return {learnedSkills.begin() + 1, learnedSkills.end()};
}

ActiveSkill* Character::GetActiveSkill(SkillType type) const {
  for (const auto& skill : activeSkills) {
    if (skill->Type() == type) return skill.get();
  }
  return nullptr;
}

std::vector<ActiveSkill*> Character::GetActiveSkills() const {
  std::vector<ActiveSkill*> list;
  for (const auto& skill : activeSkills) list.push_back(skill.get());
  return list;
}

void Character::ResetActiveSkills() {
  for (auto& skill : activeSkills) skill->SetCurrentCoolDown(0);
}

// Does nothing if the character has no such active skill. TryExecute is not asked here, so the
// caller has to check first that the skill may be used.
void Character::PerformSkill(SkillType type, Character& target) {
  for (ActiveSkill* skill : GetActiveSkills()) {
    if (skill->Type() != type) continue;
    // The extra 0.01 s puts the popup refresh just after effects timed to the perform time, and
    // keeps the delay from being zero, which would run it before Execute.
    Delay(skill->Info().performTime + 0.01f, [this, &target] {
      characterVisuals.UpdateStatsPopup();
      target.characterVisuals.UpdateStatsPopup();
    });
    skill->Execute(*this, target);
  }
}

std::vector<const SkillInfo*> Character::GetPassiveSkillsInfo(bool onlyBattle) const {
  std::vector<const SkillInfo*> list;
  for (const LearnedSkill& learned : learnedSkills) {
    const SkillInfo* info = CharacterCatalog::GetSkillInfo(learned.type);
    if (!info || info->IsSkillActive()) continue;
    if (onlyBattle && !info->IsAffectingBattle()) continue;
    list.push_back(info);
  }
  return list;
}

// ---- rooms ----

void Character::Init(CharacterRoom* targetRoom, Direction orientation, bool resetStats) {
  // Builds missing skill objects and sets levels from the learned list; the base stats are not
  // touched here.
  if (resetStats) InitSkills();
  // Always asked: loading a floor empties the turn event, and the hero must rejoin it behind the floor.
  game.SubscribeLevelTurn(*this);
  subscribed = true;
  isDead = false;
  // The side is set before Move, which may still turn the character if it comes from a room to the
  // left or right.
  SetRoomOrientation(orientation);
  characterVisuals.Init(*this);
  Move(targetRoom, true);
}

void Character::SetRoomOrientation(Direction value) {
  characterVisuals.UpdateOrientation(value);
  roomOrientation = value;
}

Cell Character::CellBehind() const {
  // Without a room the count starts from a default Cell, so the result means something only while
  // the character stands in one.
  Cell here = locationRoom ? locationRoom->Location() : Cell();
  return here + Utility::DirectionToCell(roomOrientation);
}

void Character::Move(CharacterRoom* targetRoom, bool forcePosition) {
  previousRoom = locationRoom;
  locationRoom = targetRoom;
  // A slide still running would go on changing the position after the move.
  if (platform::TweenManager* tweens = game.Tweens()) tweens->KillTweensOf(this);
  if (forcePosition) localPosition = {};
  if (previousRoom && targetRoom) {
    // The character stands on the side it entered from: a step to the left puts it on the right,
    // so CellBehind names the room it left. Steps in other directions keep the old side, and so
    // does a first placement with no previous room.
    Direction step = (targetRoom->Location() - previousRoom->Location()).ToDirection();
    if (step == Direction::Left) SetRoomOrientation(Direction::Right);
    if (step == Direction::Right) SetRoomOrientation(Direction::Left);
  }
}

bool Character::IsMovePossible(CharacterRoom* targetRoom) const {
  // The null check on the target comes first because the later tests read from it.
  return targetRoom && targetRoom->Type() != RoomType::Unknown && locationRoom &&
         locationRoom->IsConnected(targetRoom->Location()) && !isDead;
}

bool Character::TryMove(CharacterRoom* targetRoom, bool forcePosition) {
  if (!IsMovePossible(targetRoom)) return false;
  // The room changes only after the check; a refused move leaves position, rooms and side
  // untouched.
  Move(targetRoom, forcePosition);
  characterVisuals.ResetToIdle();
  return true;
}

void Character::Die(bool /*isChapel*/) {
  isDead = true;
}

// ---- names and records ----

std::string Character::NameLanguageKey() const {
  return Upper(nameLanguageKey);
}

std::string Character::DescriptionLanguageKey() const {
  return "DESCRIPTION_" + Upper(nameLanguageKey);
}

std::string Character::LocalizedName() const {
  return Utility::LocalizedText(NameLanguageKey());
}

// Saves the base values, not the effective ones, since saved bonuses would be folded in a second
// time after loading. A missing room is written as Cell::None, and the status list is cleared
// first so that a reused record gathers no duplicates.
void Character::WriteBaseStats(CharacterData& record) const {
  record.templateName = templateName;
  record.currentRoomLocation = locationRoom ? locationRoom->Location() : Cell::None;
  record.previousRoomLocation = previousRoom ? previousRoom->Location() : Cell::None;
  record.roomOrientation = roomOrientation;
  record.health = health;
  record.maxHealth = maxHealth;
  record.damage = damage;
  record.evasion = evasion;
  record.accuracy = accuracy;
  record.critMultiplier = critMultiplier;
  record.defence = defence;
  record.critChance = critChance;
  record.statuses.clear();
  for (const auto& status : statuses) record.statuses.push_back(status->CreateSnapshot());
}

// Restores the base stats only. Health, rooms, side and statuses are also in the record, but the
// caller has to apply them.
void Character::ReadBaseStats(const CharacterData& record) {
  maxHealth = record.maxHealth;
  damage = record.damage;
  evasion = record.evasion;
  accuracy = record.accuracy;
  critMultiplier = record.critMultiplier;
  defence = record.defence;
  critChance = record.critChance;
}

// ---- timing ----

void Character::Delay(float seconds, std::function<void()> fn) {
  // For zero seconds no owner is fetched and the function runs right here, before Delay returns.
  // Bleeding uses this: its damage goes to the visuals within the same tick.
  platform::SequenceOwner* owner = seconds == 0.0f ? nullptr : sequences.Get(game.GetScheduler());
  if (!owner) {
    fn();
    return;
  }
  owner->After(seconds, std::move(fn));
}

void Character::StopDelays() {
  // The character's delays and those of its visuals have separate owners, so both have to be
  // stopped.
  sequences.StopAll();
  characterVisuals.StopAll();
}

}  // namespace cryptmoor
