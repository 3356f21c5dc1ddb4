#pragma once
// One row of the stats popups: an optional picture, a title, a value and the colour both are drawn in.
// The four ways to fill one are the four kinds of row the popups show: a level or battle status, a passive
// skill, a labelled figure coloured like a console line, and a stat coloured by the sign of its bonus.
#include <string>

#include "core/Color.h"
#include "core/Enums.h"

namespace cryptmoor {

class CharacterStatus;
class SkillInfo;

struct UIRowColors {
  // The level console's colours, so a good or bad figure reads the same in the log and in the popup.
  Color neutral{232, 220, 200, 255};
  Color positive{140, 210, 120, 255};
  Color negative{230, 110, 90, 255};
};

struct UIRow {
  bool enabled = true;
  std::string picture;  // empty: no picture
  Color pictureColor;
  std::string title;
  std::string value;
  Color color;
  // Set by `ChangeFontSize`; 0 keeps the row's own size.
  int fontSize = 0;

  // Hidden once the status has decayed; "Name (3)" unless the status is permanent.
  static UIRow Status(const CharacterStatus& status, const UIRowColors& colors = {});
  static UIRow PassiveSkill(const SkillInfo& skill, const UIRowColors& colors = {});
  static UIRow Text(const std::string& titleText, const std::string& valueText, ConsoleMessageType type,
                    bool addSemicolon, const UIRowColors& colors = {});
  // "* " in front when a targeting bonus applies; negative, positive or neutral by the bonus's sign.
  static UIRow Stat(const std::string& titleString, const std::string& valueString, float bonusStatsValue,
                    float targetBonusValue, const UIRowColors& colors = {});
  void ChangeFontSize(int size) { fontSize = size; }
};

}  // namespace cryptmoor
