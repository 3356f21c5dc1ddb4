#pragma once
// The look of a character as state: animation trigger and stun flag, facing, health bar, worn sprites,
// dissolve material and the floating texts. The rules call these operations; drawing reads the fields.
// Timed parts (delayed messages, the death effect) run on the game's scheduler and stop with the owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

class Character;
class CharacterGame;
class EquipmentCardInfo;
class CardInfo;

// The drawn parts of a character by sprite id (empty: not drawn), in the order they are worn.
struct CharacterParts {
  std::string head, body, legs, hands, weapon;
  bool operator==(const CharacterParts&) const = default;
};

// Where a character's used card is held up: the item popup over it, which the interface keeps per
// character. The visuals only hand the card on; the popup owns how long it stays.
class CharacterItemPopup {
 public:
  virtual ~CharacterItemPopup() = default;
  virtual void ShowBattleItem(const CardInfo& card, float duration) = 0;
  // The character is going: the popup lets go of it.
  virtual void OnCharacterGone() = 0;
};

// A message rising over a character: it fades over FLOATING_TEXT_TIME from when it appeared and is then
// removed.
struct FloatingText {
  std::string text;
  bool isPositive = false;
  int32_t layer = 0;
  double spawnTime = 0;  // game time it appeared
  uint64_t serial = 0;   // which one it is, for the view that draws it
};

class CharacterVisualsState {
 public:
  // How long the spawn and death effects run.
  static constexpr float DISSOLVE_TIME = 1.5f;
  // How long a floating text rises and fades before it goes.
  static constexpr float FLOATING_TEXT_TIME = 2.5f;
  // Without a clock texts cannot time out: no more than this many are kept (the oldest go first).
  static constexpr size_t MAX_UNTIMED_TEXTS = 8;
  // How long the health bar takes to reach a new value when it is animated.
  static constexpr float HEALTH_BAR_TWEEN_TIME = 0.35f;

  explicit CharacterVisualsState(CharacterGame& game) : game(game) {}
  ~CharacterVisualsState();
  CharacterVisualsState(const CharacterVisualsState&) = delete;
  CharacterVisualsState& operator=(const CharacterVisualsState&) = delete;

  void Init(Character& character);
  void UpdateOrientation(Direction direction);
  void ToggleVisuals(bool active, bool isSoft);
  void SetTarget(TargetType value) { target = value; }
  void UpdateStatsPopup() { ++statsPopupRefreshes; }
  void UpdateHealthBar(bool animate);
  // Draws the bar as if the damage had landed, shows the number, plays the hit and reports back at once.
  void ShowDamage(int32_t damage, const std::function<void()>& callback);
  void ShowMessage(const std::string& message, bool isPositive, float delay, int32_t layer);
  void ShowMiss(float delay);
  void ShowAttack(TargetType aim);
  void ShowStun();
  void ShowIdle();
  void ResetToIdle();
  void ShowSwitch(float resetDelay);
  void ShowPunch() { SetTrigger("punch"); }
  void ShowRetreat() { SetTrigger("retreat"); }
  void ShowRoar() { SetTrigger("action"); }
  void ShowTakeDamage();
  // The card goes to the attached item popup for `duration`; without one only the animation plays.
  void ShowItem(const CardInfo& card, bool playAnimation, float duration);
  // One popup at a time; attaching another (or none) lets the previous one go.
  void AttachItemPopup(CharacterItemPopup* popup);
  CharacterItemPopup* ItemPopup() const { return itemPopup; }
  void EquipWeapon(const EquipmentCardInfo* card) { weapon = card; }
  void EquipArmor(const EquipmentCardInfo* card) { armor = card; }
  void ShowSpawn();
  // The dissolve (a burn for a holy death) runs for 1.5 s; then the callback.
  void ShowDeath(bool isChapel, std::function<void()> callback);
  // Calls off every pending delayed effect.
  void StopAll();
  // The value the running spawn or death effect has reached (0 shown, 1 gone), for the current material.
  float DissolveValue() const;

  Character* owner = nullptr;
  // The template's own parts, before anything is worn (armour that lacks a part falls back to these).
  CharacterParts authoredParts;
  bool playerVisuals = false;
  bool isOn = false;
  bool isStunned = false;
  std::string lastTrigger;
  // Counts every trigger and every reset to idle, so a view sees the same trigger fired twice.
  uint32_t triggers = 0;
  uint32_t idleResets = 0;
  std::string currentState = "idle";
  float scaleX = 1.0f;
  float healthBarFraction = 1.0f;
  bool healthBarAnimated = false;  // the last change of the bar wants its tween
  TargetType target = TargetType::Body;
  const EquipmentCardInfo* weapon = nullptr;
  const EquipmentCardInfo* armor = nullptr;
  const CardInfo* lastUsedItem = nullptr;  // the card of the last ShowItem
  std::string currentMaterial;             // empty: none
  std::vector<FloatingText> texts;
  int32_t statsPopupRefreshes = 0;

 private:
  void SetTrigger(const std::string& trigger) {
    lastTrigger = trigger;
    ++triggers;
  }
  void AddText(const std::string& text, bool isPositive, int32_t layer);
  // After `seconds` (at once for 0 or without a scheduler).
  void Delay(float seconds, std::function<void()> fn);

  CharacterGame& game;
  CharacterItemPopup* itemPopup = nullptr;
  platform::LazySequenceOwner sequences;
  uint64_t nextTextSerial = 1;
};

}  // namespace cryptmoor
