#pragma once
// The character side of items and consumables: the hero (and, for consumables in battle, an enemy). The
// character classes implement it; the player-only parts answer neutral values for anyone else.
#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace cryptmoor {

class ActiveItem;
class CardInfo;
class ItemRoom;
class PlayerInventory;

namespace platform {
class SequenceOwner;
}

class ItemUser {
 public:
  virtual ~ItemUser() = default;

  virtual bool IsPlayer() const = 0;
  virtual std::string NameLanguageKey() const = 0;
  virtual ItemRoom* LocationRoom() const = 0;

  virtual float Health() const = 0;
  virtual void SetHealth(float value) = 0;  // clamps to [0, MaxHealth]
  virtual float MaxHealth() const = 0;
  virtual float Evasion() const = 0;  // the effective stat
  virtual float Capacity() const { return 0.0f; }
  virtual bool HasSkill(SkillType type) const = 0;
  virtual bool HasStatus(StatusType type) const = 0;
  virtual void AddStatus(StatusType type) = 0;
  virtual void RemoveStatus(StatusType type) = 0;
  virtual void ResetActiveSkillCooldowns() = 0;

  virtual bool IsMovementLocked() const = 0;
  virtual void SetMovementLocked(bool value) = 0;

  // Player only.
  virtual bool IsDummy() const { return false; }
  virtual float Hunger() const { return 0.0f; }
  virtual void SetHunger(float) {}
  virtual int32_t SkillPoints() const { return 0; }
  virtual void SetSkillPoints(int32_t) {}
  virtual PlayerInventory* Inventory() { return nullptr; }
  // Walks to the item inside the room and uses it on arrival; without a walk it is used at once.
  virtual void MoveAnimation(ActiveItem& item);

  // Visuals and sound; a headless character shows nothing.
  virtual void ShowItem(const CardInfo&, bool /*playAnimation*/, float /*seconds*/) {}
  virtual void ShowTakeDamage() {}
  virtual void ShowText(const std::string& /*text*/, bool /*positive*/) {}
  virtual void PlaySound(const std::string& /*soundId*/) {}
  // Timed effects on the character stop with it; none falls back to the game's own.
  virtual platform::SequenceOwner* Sequences() { return nullptr; }
};

}  // namespace cryptmoor
