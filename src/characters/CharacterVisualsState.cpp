#include "characters/CharacterVisualsState.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterGame.h"
#include "core/Utility.h"
#include "core/timing/DissolveEffects.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

CharacterVisualsState::~CharacterVisualsState() {
  if (itemPopup) itemPopup->OnCharacterGone();
}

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

void CharacterVisualsState::UpdateHealthBar(bool /*animate*/) {
  if (!owner) return;
  float maxHealth = owner->MaxHealth();
  healthBarFraction = maxHealth > 0.0f ? std::clamp(owner->Health() / maxHealth, 0.0f, 1.0f) : 0.0f;
}

void CharacterVisualsState::ShowDamage(int32_t damage, const std::function<void()>& callback) {
  if (owner) {
    float maxHealth = owner->MaxHealth();
    healthBarFraction =
        maxHealth > 0.0f ? std::clamp((owner->Health() - static_cast<float>(damage)) / maxHealth, 0.0f, 1.0f) : 0.0f;
  }
  texts.push_back({std::to_string(damage), !playerVisuals, 0});
  ShowTakeDamage();
  if (callback) callback();
  UpdateStatsPopup();
}

void CharacterVisualsState::ShowMessage(const std::string& message, bool isPositive, float delay, int32_t layer) {
  Delay(delay, [this, message, isPositive, layer] { texts.push_back({message, isPositive, layer}); });
}

void CharacterVisualsState::ShowMiss(float delay) {
  ShowMessage(Utility::LocalizedText("MISS"), playerVisuals, delay, 0);
}

void CharacterVisualsState::ShowAttack(TargetType aim) {
  isStunned = false;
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
  Delay(DISSOLVE_TIME, [this, callback = std::move(callback)] {
    currentMaterial.clear();
    if (callback) callback();
  });
}

void CharacterVisualsState::StopAll() {
  sequences.StopAll();
}

void CharacterVisualsState::Delay(float seconds, std::function<void()> fn) {
  platform::SequenceOwner* owner = seconds == 0.0f ? nullptr : sequences.Get(game.GetScheduler());
  if (!owner) {
    fn();
    return;
  }
  owner->After(seconds, std::move(fn));
}

}  // namespace cryptmoor
