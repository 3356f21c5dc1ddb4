#pragma once
// One battle skill button drawn from its model (`BattleSkillButton`): the skill's picture in its colour (the
// attack's shows the body part it aims at) with the cooldown's dial over it and the turns left in its
// middle, the skill's name, the key that presses it, and the caption under them: the chance, or why the
// skill cannot be used now. The cooldown also darkens the button from below as far as it has left to run.
// Touched only where the model changed.
#include "ui/models/BattleSkillButtons.h"

#include <functional>
#include <string>

namespace cryptmoor {

namespace platform {
class Button;
class Image;
class Text;
class Widget;
}  // namespace platform

class SkillButtonView {
 public:
  // Where a button sits and how big it is: the caption's room is the button table's ("skillButton").
  static constexpr float HEIGHT = 132;
  static constexpr float PICTURE = 78;

  SkillButtonView(platform::Widget& parent, float width, float captionFontSize);

  std::function<void()> onPress;
  // True when anything drawn changed.
  bool Sync(const BattleSkillButton& button, const std::string& keyLabel);
  platform::Button& Root() { return *root; }

 private:
  platform::Button* root = nullptr;
  platform::Image* face = nullptr;
  platform::Image* shade = nullptr;
  platform::Image* picture = nullptr;
  platform::Image* dial = nullptr;
  platform::Text* cooldown = nullptr;
  platform::Text* name = nullptr;
  platform::Text* key = nullptr;
  platform::Text* caption = nullptr;
  BattleSkillButton shown;
  std::string shownKey;
  bool drawn = false;
};

}  // namespace cryptmoor
