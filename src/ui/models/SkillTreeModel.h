#pragma once
// The skill tree popup: the content's nodes at their places with the elbow connectors to their parents,
// each node's look (learned, learnable, locked behind an unlearned parent), its level pips and price, and
// the detail panel of the selected node with one row per level and the learn button. "Learned" always
// means the learned-skills list (see SkillLearning); the learn button queues the game's LEARN_SKILL action,
// which plays the sound and writes the console line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/Vector2.h"
#include "core/actions/PlayerAction.h"

namespace cryptmoor {

class ContentSet;
class Game;
class Player;
class PlayerActions;
class SkillInfo;

// The colours the tree is drawn in; the greys the rules name are fixed, these are the tree's own look.
struct SkillTreeLook {
  Color buttonColor{216, 168, 76, 255};           // learned nodes and their connectors
  Color lightGrayscaleColor{200, 200, 200, 255};  // learnable: a root, or the parent learned
  Color darkGrayscaleColor{90, 90, 90, 255};      // locked behind an unlearned parent
  Color lineDeselectColor{70, 62, 54, 255};       // connectors not learned
};

enum class SkillNodeLook { Learned, Learnable, Locked };

// One straight piece of a connector, in the tree's reference pixels (y up).
struct ConnectorLine {
  Vector2 center;
  float length = 0.0f;
  bool vertical = true;

  friend bool operator==(const ConnectorLine&, const ConnectorLine&) = default;
};

struct SkillConnector {
  static constexpr float HIGHLIGHT_GREY = 0.64705884f;

  SkillType parent = SkillType::None;
  SkillType child = SkillType::None;
  std::vector<ConnectorLine> lines;  // one when the two share their x, else three
  Color color;
  bool beneath = false;  // drawn beneath the other connectors

  // The elbow from the parent's centre to the child's.
  static std::vector<ConnectorLine> Generate(Vector2 from, Vector2 to);
};

struct LevelPip {
  static constexpr float UNLEARNED_GREY = 0.6f;
  static constexpr float UNLEARNED_ALPHA = 0.5f;
  static constexpr float LEARNED_GREY = 0.8f;

  bool shown = false;
  Color color;
};

struct SkillNodeModel {
  static constexpr float PRICE_SHORT_GREY = 0.35f;  // cannot afford it, or the parent is not learned
  static constexpr float PRICE_GREY = 0.7f;

  SkillType skill = SkillType::None;
  SkillType parent = SkillType::None;
  Vector2 position;
  std::string picture;
  SkillNodeLook look = SkillNodeLook::Locked;
  Color pictureColor;  // the skill's own colour once learned, the look's grey otherwise
  Color buttonColor;
  Color pricePictureColor;
  std::vector<LevelPip> pips;  // shown only for skills with more than one level
  int32_t level = 0;           // learned level, 0 when not learned
  bool priceShown = false;     // hidden at the last level
  int32_t price = 0;
  std::string priceText;
  Color priceTextColor;
  bool selected = false;  // the selection frame and the price border
};

struct SkillLevelRow {
  std::string title;                                      // "Level 2:"
  std::string value;                                      // "2 SP, Chance: 65% "
  ConsoleMessageType tone = ConsoleMessageType::Regular;  // Positive on the learned level
};

struct SkillDetail {
  std::string name;
  std::string description;
  bool propertiesShown = false;
  // The three property lines ("Active: …", "* The enemy can dodge it", …); none when hidden.
  std::vector<std::optional<std::string>> lines{3};
  std::vector<SkillLevelRow> rows;
  bool learnShown = false;
  bool learnPressable = false;
  std::string learnText;
  std::string learnCaption;  // why it cannot be pressed, or empty
  std::optional<PlayerAction> learn;
};

class SkillTreeModel {
 public:
  SkillTreeModel() = default;
  explicit SkillTreeModel(SkillTreeLook look) : look(look) {}

  void Refresh(Game& game);
  // Without a run (tools, tests): `player` may be none, which shows every node as at the start.
  void Refresh(const ContentSet& content, const Player* player);

  // A tap on a node; Deselect empties the detail panel.
  void Select(SkillType skill);
  void Deselect() { selected = SkillType::None; }
  SkillType Selected() const { return selected; }
  // The learn button: queues its action when it can be pressed. Refresh after the tick that applies it.
  bool Learn(PlayerActions& actions);

  // The detail rows of a skill's levels and its property lines, as the rules build them.
  static std::vector<SkillLevelRow> LevelRows(const SkillInfo& skill, int32_t learnedLevel);
  static std::vector<std::optional<std::string>> PropertyLines(const SkillInfo& skill);

  std::string title;        // LABEL_SKILLS_POPUP
  std::string pointsLabel;  // "Skill points:"
  std::string pointsText;   // the hero's skill points
  std::vector<SkillNodeModel> nodes;
  std::vector<SkillConnector> connectors;
  SkillDetail detail;
  // The nodes' centres span this box (reference pixels): what a portrait window scales or scrolls.
  Vector2 boundsMin;
  Vector2 boundsMax;

 private:
  const SkillNodeModel* Node(SkillType skill) const;
  void BuildDetail(const ContentSet& content, const Player* player);

  SkillTreeLook look;
  SkillType selected = SkillType::None;
};

}  // namespace cryptmoor
