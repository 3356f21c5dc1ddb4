/*
 * Holds what a character looks like at the moment as plain values: orientation, health bar,
 * floating texts, animation state and dissolve material. Show methods change these values and
 * trigger animations, and anything that must happen later goes through Delay. Without a usable
 * scheduler Delay runs its work at once, so the same calls also complete without timing. Init has
 * to come first, because the health figures are read from the owner it stores.
 */
#include "characters/CharacterVisualsState.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterGame.h"
#include "core/Utility.h"
#include "core/timing/DissolveEffects.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

// Tells the popup that its character is gone, so that it can let go of these visuals.
CharacterVisualsState::~CharacterVisualsState() {
  if (itemPopup) itemPopup->OnCharacterGone();
}

// The popup being replaced is told first; attaching the same one again sends no notice. Null
// detaches the current one.
void CharacterVisualsState::AttachItemPopup(CharacterItemPopup* popup) {
  if (itemPopup && itemPopup != popup) itemPopup->OnCharacterGone();
  itemPopup = popup;
}

void CharacterVisualsState::Init(Character& character) {
  owner = &character;
  playerVisuals = character.IsPlayer();
  UpdateOrientation(character.RoomOrientation());
  ToggleVisuals(false, false);
}

void CharacterVisualsState::UpdateOrientation(Direction direction) {
  scaleX = direction == Direction::Right ? -1.0f : 1.0f;
}

void CharacterVisualsState::ToggleVisuals(bool active, bool /*isSoft*/) {
  isOn = active;
}

void CharacterVisualsState::UpdateHealthBar(bool animate) {
  if (!owner) return;
  healthBarAnimated = animate;
  float maxHealth = owner->MaxHealth();
  // Health 30 of 40 gives 0.75. A maximum of 0 gives an empty bar instead of a division by zero.
  healthBarFraction = maxHealth > 0.0f ? std::clamp(owner->Health() / maxHealth, 0.0f, 1.0f) : 0.0f;
}

// Subtracts the damage from the owner's current health, so it must be called before the damage is
// applied: 20 of 40 with 5 damage shows 0.375. The callback runs before the stats popup is
// refreshed, so the popup reflects what the callback changed.
void CharacterVisualsState::ShowDamage(int32_t damage, const std::function<void()>& callback) {
  if (owner) {
    float maxHealth = owner->MaxHealth();
    healthBarFraction =
        maxHealth > 0.0f ? std::clamp((owner->Health() - static_cast<float>(damage)) / maxHealth, 0.0f, 1.0f) : 0.0f;
  }
  healthBarAnimated = true;
  // Damage counts as good news when it lands on anyone but the player.
  AddText(std::to_string(damage), !playerVisuals, 0);
  ShowTakeDamage();
  if (callback) callback();
  UpdateStatsPopup();
}

void CharacterVisualsState::ShowMessage(const std::string& message, bool isPositive, float delay, int32_t layer) {
  Delay(delay, [this, message, isPositive, layer] { AddText(message, isPositive, layer); });
}

void CharacterVisualsState::AddText(const std::string& text, bool isPositive, int32_t layer) {
  platform::Scheduler* scheduler = game.GetScheduler();
  // The serial lets the timed removal find its own text even after others have left the list and
  // shifted the positions.
  const uint64_t serial = nextTextSerial++;
  texts.push_back({text, isPositive, layer, scheduler ? scheduler->Clock().Time() : 0.0, serial});
  // A text lives as long as it fades, then it goes: a long battle must not pile them up.
  if (platform::SequenceOwner* owner = sequences.Get(scheduler)) {
    owner->After(FLOATING_TEXT_TIME, [this, serial] {
      std::erase_if(texts, [serial](const FloatingText& t) { return t.serial == serial; });
    });
  } else if (texts.size() > MAX_UNTIMED_TEXTS) {
    // With no timer to remove them, the oldest texts go and the newest MAX_UNTIMED_TEXTS stay.
    texts.erase(texts.begin(), texts.end() - static_cast<std::ptrdiff_t>(MAX_UNTIMED_TEXTS));
  }
}

// Answers 0 when nothing dissolves. A material that matches neither the spawn nor the chapel name
// falls through to the ordinary death value.
float CharacterVisualsState::DissolveValue() const {
  const DissolveEffects* effects = game.Dissolve();
  if (!effects || currentMaterial.empty()) return 0.0f;
  if (currentMaterial == effects->spawnMaterial.name) return effects->spawnMaterial.value;
  if (currentMaterial == effects->chapelDeathMaterial.name) return effects->chapelDeathMaterial.value;
  return effects->deathMaterial.value;
}

// The mirror of damage: a miss is positive when the player is the one who was missed.
void CharacterVisualsState::ShowMiss(float delay) {
  ShowMessage(Utility::LocalizedText("MISS"), playerVisuals, delay, 0);
}

void CharacterVisualsState::ShowAttack(TargetType aim) {
  isStunned = false;
  // Any aim other than head or legs uses the plain attack animation.
  SetTrigger(aim == TargetType::Head ? "headshot" : aim == TargetType::Legs ? "legshot" : "attack");
}

void CharacterVisualsState::ShowStun() {
  isStunned = true;
  SetTrigger("stun");
}

void CharacterVisualsState::ShowIdle() {
  isStunned = false;
  SetTrigger("idle");
}

void CharacterVisualsState::ResetToIdle() {
  isStunned = false;
  currentState = "idle";
  ++idleResets;
}

void CharacterVisualsState::ShowSwitch(float resetDelay) {
  SetTrigger("switch");
  Delay(resetDelay, [this] { ResetToIdle(); });
}

void CharacterVisualsState::ShowTakeDamage() {
  // A second hit restarts the animation rather than being swallowed by the one still playing.
  if (currentState == "take damage") currentState = "idle";
  SetTrigger("take damage");
  currentState = "take damage";
}

void CharacterVisualsState::ShowItem(const CardInfo& card, bool playAnimation, float duration) {
  if (playAnimation) SetTrigger("action");
  // Keeps the address only, so the card definition must outlive these visuals.
  lastUsedItem = &card;
  if (itemPopup) itemPopup->ShowBattleItem(card, duration);
}

void CharacterVisualsState::ShowSpawn() {
  currentMaterial = "Spawn";
  if (DissolveEffects* effects = game.Dissolve()) effects->PlaySpawnAnimation(DISSOLVE_TIME);
  Delay(DISSOLVE_TIME, [this] { currentMaterial.clear(); });
}

void CharacterVisualsState::ShowDeath(bool isChapel, std::function<void()> callback) {
  currentMaterial = isChapel ? "ChapelDeath" : "Death";
  if (DissolveEffects* effects = game.Dissolve()) effects->PlayDeathAnimation(isChapel, DISSOLVE_TIME);
  // The material is cleared before the callback, so the callback finds no dissolve in progress.
  // StopAll during the dissolve calls off both.
  Delay(DISSOLVE_TIME, [this, callback = std::move(callback)] {
    currentMaterial.clear();
    if (callback) callback();
  });
}

void CharacterVisualsState::StopAll() {
  sequences.StopAll();
  // Their timed removals are called off with the rest: the texts go now.
  texts.clear();
}

// A delay of exactly 0, or no sequence owner, runs `fn` before this returns. Callers therefore set
// their state before calling, as ShowSpawn does with its material; set afterwards, it would undo
// the clearing.
void CharacterVisualsState::Delay(float seconds, std::function<void()> fn) {
  platform::SequenceOwner* owner = seconds == 0.0f ? nullptr : sequences.Get(game.GetScheduler());
  if (!owner) {
    fn();
    return;
  }
  owner->After(seconds, std::move(fn));
}

}  // namespace cryptmoor
