#include "ui/models/BattleSkillButtons.h"

#include "characters/ActiveSkill.h"
#include "characters/Player.h"
#include "core/GameText.h"
#include "core/SpriteKeys.h"

#include <algorithm>

namespace cryptmoor {

BattleSkillButtons::BattleSkillButtons(platform::TweenManager& tweens) : tweens(tweens) {}

BattleSkillButtons::~BattleSkillButtons() {
  StopTweens();
}

void BattleSkillButtons::StopTweens() {
  for (const auto& button : buttons) tweens.KillTweensOf(&button);
}

std::string BattleSkillButtons::ChanceCaption(float chance, bool aimed) {
  return (aimed ? "* " : "") + GameText().Decimal(chance, "0.#") + "%";
}

void BattleSkillButtons::Init(Player& player, Character* enemy) {
  StopTweens();
  buttons.clear();
  interactable = false;
  for (const ActiveSkill* skill : player.GetActiveSkills()) {
    BattleSkillButton button;
    button.type = skill->Type();
    button.picture = skill->Info().pic;
    button.pictureColor = skill->Info().picColor;
    button.showsTarget = skill->Type() == SkillType::Attack;
    buttons.push_back(button);
  }
  // The last skill learned comes first; from here on the order is fixed for the battle.
  std::reverse(buttons.begin(), buttons.end());
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i].key = static_cast<int32_t>(i) + 1;
  Refresh(player, enemy);
}

void BattleSkillButtons::Refresh(Player& player, Character* enemy) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    BattleSkillButton& button = buttons[i];
    ActiveSkill* skill = player.GetActiveSkill(button.type);
    std::string reason;
    button.canRun = skill && enemy && skill->TryExecute(player, *enemy, reason);
    button.target = player.Target();
    // The attack shows the body part it aims at.
    if (button.showsTarget) button.picture = SpriteKeys::Target(static_cast<int>(button.target));
    if (button.canRun) {
      const bool aimed = button.type == SkillType::Attack && player.Target() != TargetType::Body;
      button.caption = ChanceCaption(skill->SuccessChance(player, *enemy), aimed);
    } else {
      button.caption = reason;
    }
    const int32_t full = skill ? skill->CoolDown() : 0;
    const int32_t left = skill ? std::min(skill->CurrentCoolDown(), full) : 0;
    button.cooldownText = left > 0 ? std::to_string(left) : std::string();
    SetCooldownFill(i, full > 0 ? std::min(1.0f, static_cast<float>(left) / static_cast<float>(full)) : 0.0f);
    UpdateLook(button);
  }
}

void BattleSkillButtons::SetInteractable(bool value) {
  interactable = value;
  for (auto& button : buttons) UpdateLook(button);
}

void BattleSkillButtons::UpdateLook(BattleSkillButton& button) {
  button.interactable = interactable;
  button.pressable = interactable && button.canRun;
  button.pictureAlpha = button.pressable ? 1.0f : NOT_PRESSABLE_ALPHA;
  // A chance stays readable while the enemy moves; only a reason is written smaller.
  button.captionFontSize = button.canRun ? CHANCE_FONT_SIZE : REASON_FONT_SIZE;
  if (button.pressable) {
    button.captionTone = SkillCaptionTone::Pressable;
  } else if (!interactable) {
    button.captionTone = SkillCaptionTone::Disabled;
  } else {
    button.captionTone = SkillCaptionTone::Refused;
  }
}

void BattleSkillButtons::SetCooldownFill(size_t index, float target) {
  BattleSkillButton& button = buttons[index];
  if (target == button.cooldownFillTarget && target != button.cooldownFill) return;  // on its way already
  button.cooldownFillTarget = target;
  tweens.KillTweensOf(&button);
  // A cooldown that runs down is drawn running down; a new one is full at once.
  if (target >= button.cooldownFill) {
    button.cooldownFill = target;
    return;
  }
  // The buttons never move while a battle lasts, so the button's address tags its tween.
  tweens
      .Value(button.cooldownFill, target, COOLDOWN_ANIMATION_TIME,
             [&button](float value) { button.cooldownFill = value; })
      .SetTarget(&button);
}

std::optional<SkillType> BattleSkillButtons::SkillForKey(int32_t key) const {
  if (key < 1 || key > KEY_COUNT || static_cast<size_t>(key) > buttons.size()) return std::nullopt;
  const BattleSkillButton& button = buttons[static_cast<size_t>(key - 1)];
  if (!button.pressable) return std::nullopt;
  return button.type;
}

}  // namespace cryptmoor
