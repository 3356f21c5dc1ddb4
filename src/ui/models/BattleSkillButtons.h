#pragma once
// The battle screen's skill buttons as state: one per active skill of the hero, laid out once when the
// battle starts (the skills in the hero's order, then reversed) and never re-sorted by a refresh, so a
// button stays where the player found it and keys 1 to 6 keep pressing the same skills. Each button says
// the chance of its skill against the enemy, or why the skill cannot be used now, and shows its cooldown.
#include "core/Color.h"
#include "core/Enums.h"
#include "platform/Tween.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor {

class Character;
class Player;

// The caption's colour: white when the button may be pressed, red when the skill cannot be used now, the
// button's disabled colour while the battle keeps the buttons off.
enum class SkillCaptionTone { Pressable, Refused, Disabled };

struct BattleSkillButton {
  SkillType type = SkillType::None;
  int32_t key = 0;  // the number key that presses it, 1 for the first button
  std::string picture;
  Color pictureColor;
  float pictureAlpha = 1.0f;  // half while the button cannot be pressed
  // The attack's picture shows the body part the hero aims at.
  bool showsTarget = false;
  TargetType target = TargetType::Body;

  bool canRun = false;        // the skill may be used now against the enemy
  bool interactable = false;  // the battle has the buttons on
  bool pressable = false;     // both
  std::string caption;        // the chance ("* 62.5%" for an aimed attack), or why the skill cannot be used
  int32_t captionFontSize = 20;
  SkillCaptionTone captionTone = SkillCaptionTone::Disabled;

  std::string cooldownText;         // turns left, or empty
  float cooldownFill = 0.0f;        // the overlay as drawn now
  float cooldownFillTarget = 0.0f;  // where it is going
};

class BattleSkillButtons {
 public:
  static constexpr float COOLDOWN_ANIMATION_TIME = 0.35f;
  static constexpr int32_t CHANCE_FONT_SIZE = 25;
  static constexpr int32_t REASON_FONT_SIZE = 20;
  static constexpr float NOT_PRESSABLE_ALPHA = 0.5f;
  static constexpr int32_t KEY_COUNT = 6;

  explicit BattleSkillButtons(platform::TweenManager& tweens);
  ~BattleSkillButtons();
  BattleSkillButtons(const BattleSkillButtons&) = delete;
  BattleSkillButtons& operator=(const BattleSkillButtons&) = delete;

  // A battle starts: the buttons and their order, then a first refresh. Buttons start off, as the
  // battle's controls do.
  void Init(Player& player, Character* enemy);
  // Every button's chance, reason and cooldown against the enemy (none: nothing can be used).
  void Refresh(Player& player, Character* enemy);
  void SetInteractable(bool value);
  bool IsInteractable() const { return interactable; }

  const std::vector<BattleSkillButton>& Buttons() const { return buttons; }
  // The skill a number key presses, when its button may be pressed now.
  std::optional<SkillType> SkillForKey(int32_t key) const;
  // The chance caption: "62.5%", with "* " in front for an attack aimed at the head or the legs.
  static std::string ChanceCaption(float chance, bool aimed);

 private:
  void UpdateLook(BattleSkillButton& button);
  void SetCooldownFill(size_t index, float target);
  void StopTweens();

  platform::TweenManager& tweens;
  std::vector<BattleSkillButton> buttons;
  bool interactable = false;
};

}  // namespace cryptmoor
