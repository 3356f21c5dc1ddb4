/*
 * Rebuilds the whole skill tree popup from the content's tree and the hero's learned skills.
 * Refresh makes the nodes first, then the connectors, which look up both ends among the finished
 * nodes, and last the detail panel of the selected skill. Select only stores the choice, so the
 * frame, the highlighted connector and the detail follow at the next Refresh. Learn acts on the
 * detail which that Refresh left behind.
 */
#include "ui/models/SkillTreeModel.h"

#include <algorithm>
#include <cmath>

#include "characters/ActiveSkillInfo.h"
#include "characters/Player.h"
#include "characters/SkillInfo.h"
#include "core/GameText.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/actions/PlayerActions.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/game/SkillLearning.h"
#include "platform/Localization.h"
#include "ui/models/ModelColors.h"

namespace cryptmoor {

namespace {

bool IsPercent(StatType stat) {
  return stat == StatType::CritChance || stat == StatType::Evasion || stat == StatType::Accuracy ||
         stat == StatType::Luck;
}

// ", +3% evasion": sign, value, unit and the stat's name in lower case.
std::string ModifierPart(const GameText& text, StatType stat, const std::string& sign, const std::string& value) {
  return ", " + sign + value + (IsPercent(stat) ? "%" : "") + " " + text.Lower(TermKeys::StatName(stat));
}

// Names only what this level changes against the one before: a stat the previous level lacks is
// given in full, a changed one as the difference, an unchanged one not at all. Evasion of 3 and
// then 5 reads +3% in the first row and +2% in the second.
std::string PassiveLevelText(const GameText& text, const SkillInfo& skill, size_t level) {
  std::string out;
  const SkillLevel& now = skill.skillLevels[level];
  for (const StatModifier& modifier : now.statModifiers) {
    const StatModifier* before =
        level == 0 ? nullptr : StatModifier::Find(skill.skillLevels[level - 1].statModifiers, modifier.statType);
    if (!before) {
      const std::string sign = modifier.isMultiplier ? "*" : modifier.value > 0.0f ? "+" : "";
      out += ModifierPart(text, modifier.statType, sign, text.Shortest(modifier.value));
    } else if (before->value != modifier.value) {
      const float change = modifier.value - before->value;
      out += ModifierPart(text, modifier.statType, change > 0.0f ? "+" : "", text.Decimal(change, "0.##"));
    }
  }
  return out;
}

// Chance and cooldown are both given at the first level and later only when they differ from the
// level before. If the chance stays at 65 and the cooldown drops from 5 to 4, the second row names
// the cooldown alone.
std::string ActiveLevelText(const GameText& text, const SkillInfo& skill, size_t level) {
  std::string out;
  const SkillLevel& now = skill.skillLevels[level];
  const SkillLevel* before = level == 0 ? nullptr : &skill.skillLevels[level - 1];
  if (!before || before->successChance != now.successChance) {
    out += ", " + Utility::LocalizedText("CHANCE") + ": " + text.Shortest(now.successChance) + "%";
  }
  if (!before || before->coolDown != now.coolDown) {
    out += ", " + Utility::LocalizedText("COOLDOWN") + ": " + std::to_string(now.coolDown);
  }
  return out;
}

// Null when the content has no info for the skill; otherwise the content keeps ownership of the
// result.
const SkillInfo* InfoOf(const ContentSet& content, SkillType skill) {
  for (const auto& info : content.skillsInfo) {
    if (info->type == skill) return info.get();
  }
  return nullptr;
}

}  // namespace

std::vector<ConnectorLine> SkillConnector::Generate(Vector2 from, Vector2 to) {
  const float dy = to.y - from.y;
  // With equal x the crossbar would have no length, so a single line does: from (0, 100) to (0,
  // 20) it is centred at y 60 and 80 long.
  if (from.x == to.x) return {{{from.x, from.y + dy / 2.0f}, std::abs(dy), true}};
  // The signed height places the centres and its absolute value gives the lengths, so the child
  // may lie above or below. From (0, 100) to (60, 20): a 40 long piece centred at (0, 80), a 60
  // long crossbar at (30, 60), and a 40 long piece at (60, 40).
  return {
      {{from.x, from.y + dy / 4.0f}, std::abs(dy) / 2.0f, true},
      {{(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f}, std::abs(to.x - from.x), false},
      {{to.x, to.y - dy / 4.0f}, std::abs(dy) / 2.0f, true},
  };
}

std::vector<SkillLevelRow> SkillTreeModel::LevelRows(const SkillInfo& skill, int32_t learnedLevel) {
  const GameText text;
  const platform::Localization& texts = platform::GlobalLocalization();
  std::vector<SkillLevelRow> rows;
  for (size_t i = 0; i < skill.skillLevels.size(); ++i) {
    // Levels count from 1 while the vector counts from 0. A learned level of 0 therefore matches
    // no row, and none is marked Positive.
    const auto level = static_cast<int32_t>(i + 1);
    std::string value =
        std::to_string(skill.skillLevels[i].pointsPrice) + " " + Utility::LocalizedText("SKILL_POINT_SHORT");
    // Both helpers start every part with a comma, so their text joins onto the price and may also
    // be empty.
    value += skill.IsSkillActive() ? ActiveLevelText(text, skill, i) : PassiveLevelText(text, skill, i);
    const std::string levelKey = skill.LevelDescriptionLanguageKey(level);
    // The extra description is optional: a level without its own term gets nothing added.
    if (texts.TermExists(levelKey)) value += ", " + texts.Format(levelKey);
    rows.push_back({Utility::LocalizedText("LEVEL") + " " + std::to_string(level) + ":", value + " ",
                    level == learnedLevel ? ConsoleMessageType::Positive : ConsoleMessageType::Regular});
  }
  return rows;
}

std::vector<std::optional<std::string>> SkillTreeModel::PropertyLines(const SkillInfo& skill) {
  // The list has three fixed places, and an unused one stays empty instead of moving the next line
  // up.
  std::vector<std::optional<std::string>> lines(3);
  if (!skill.IsSkillActive()) {
    lines[0] = Utility::LocalizedText("SKILL_PASSIVE");
    return lines;
  }
  lines[0] = Utility::LocalizedText("SKILL_ACTIVE");
  // This cast is unchecked and relies on the early return above: every skill that reports itself
  // active must really be an ActiveSkillInfo.
  const auto& active = static_cast<const ActiveSkillInfo&>(skill);
  if (active.isAffectedByEvasion) lines[1] = "* " + Utility::LocalizedText("SKILL_AFFECTED_BY_EVASION");
  if (active.isAffectedByWeaponAccuracy) lines[2] = "* " + Utility::LocalizedText("SKILL_AFFECTED_BY_WEAPON");
  return lines;
}

void SkillTreeModel::Refresh(Game& game) {
  Refresh(game.Content(), game.Manager().GetPlayer());
}

void SkillTreeModel::Refresh(const ContentSet& content, const Player* player) {
  title = Utility::LocalizedText("LABEL_SKILLS_POPUP");
  pointsLabel = Utility::LocalizedText("LABEL_POINTS") + ":";
  const int32_t points = player ? player->SkillPoints() : 0;
  pointsText = std::to_string(points);
  // Gives 0 both for a skill not learned and for a missing player, so without a player the roots
  // come out learnable and the rest locked.
  auto learnedLevel = [player](SkillType skill) {
    const LearnedSkill* learned = player ? player->GetSkill(skill) : nullptr;
    return learned ? learned->level : 0;
  };

  nodes.clear();
  connectors.clear();
  // The box starts at the first node's place, not at zero; otherwise a tree lying between x 100
  // and 300 would be stretched to reach the origin.
  boundsMin = boundsMax = content.skillTree.empty() ? Vector2{} : content.skillTree.front().position;
  for (const SkillTreeNode& place : content.skillTree) {
    const SkillInfo* info = InfoOf(content, place.skill);
    if (!info) continue;
    SkillNodeModel node;
    node.skill = place.skill;
    node.parent = place.parent;
    node.position = place.position;
    node.picture = info->pic;
    node.level = learnedLevel(place.skill);
    // Asks the player and not the nodes built so far, so a child may come before its parent in the
    // content's list.
    const bool parentLearned = place.parent == SkillType::None || learnedLevel(place.parent) > 0;
    if (node.level > 0) {
      node.look = SkillNodeLook::Learned;
      node.buttonColor = node.pricePictureColor = look.buttonColor;
      node.pictureColor = info->picColor;
    } else {
      node.look = parentLearned ? SkillNodeLook::Learnable : SkillNodeLook::Locked;
      node.pictureColor = node.buttonColor = node.pricePictureColor =
          parentLearned ? look.lightGrayscaleColor : look.darkGrayscaleColor;
    }
    // A skill with a single level gets no pips. At level 2 of 3, the first two pips take the
    // learned grey and the third the half transparent one.
    if (info->MaxLevel() > 1) {
      for (int32_t level = 1; level <= info->MaxLevel(); ++level) {
        node.pips.push_back({true, level <= node.level
                                       ? ModelColors::Grey(LevelPip::LEARNED_GREY)
                                       : ModelColors::Grey(LevelPip::UNLEARNED_GREY, LevelPip::UNLEARNED_ALPHA)});
      }
    }
    const int32_t next = node.level + 1;
    // At the last level, say 3 of 3, `next` is 4: the price is hidden and never asked for a level
    // that does not exist.
    node.priceShown = next <= info->MaxLevel();
    if (node.priceShown) {
      node.price = info->SkillPointsNeeded(next);
      node.priceText = std::to_string(node.price);
      const bool out = points < node.price || !parentLearned;
      node.priceTextColor = ModelColors::Grey(out ? SkillNodeModel::PRICE_SHORT_GREY : SkillNodeModel::PRICE_GREY);
    }
    node.selected = place.skill == selected;
    boundsMin = {std::min(boundsMin.x, node.position.x), std::min(boundsMin.y, node.position.y)};
    boundsMax = {std::max(boundsMax.x, node.position.x), std::max(boundsMax.y, node.position.y)};
    nodes.push_back(std::move(node));
  }

  // A second pass is needed because Node returns pointers into `nodes`, which adding further nodes
  // could move. Nodes whose parent is not among them get no connector.
  for (const SkillNodeModel& node : nodes) {
    const SkillNodeModel* parent = Node(node.parent);
    if (!parent) continue;
    SkillConnector connector;
    connector.parent = parent->skill;
    connector.child = node.skill;
    connector.lines = SkillConnector::Generate(parent->position, node.position);
    const bool parentLearned = parent->level > 0;
    if (parentLearned && node.level > 0) {
      // The learned colour needs both ends learned. The highlight marks the way to a selected
      // skill that is not learned yet but whose parent is; all other connectors are muted and go
      // beneath.
      connector.color = look.buttonColor;
    } else if (parentLearned && node.selected) {
      connector.color = ModelColors::Grey(SkillConnector::HIGHLIGHT_GREY);
    } else {
      connector.color = look.lineDeselectColor;
      connector.beneath = true;
    }
    connectors.push_back(std::move(connector));
  }
  BuildDetail(content, player);
}

const SkillNodeModel* SkillTreeModel::Node(SkillType skill) const {
  for (const SkillNodeModel& node : nodes) {
    if (node.skill == skill) return &node;
  }
  return nullptr;
}

void SkillTreeModel::Select(SkillType skill) {
  selected = skill;
}

void SkillTreeModel::BuildDetail(const ContentSet& content, const Player* player) {
  // Starting from an empty detail keeps a learn action or caption of the previous selection from
  // surviving.
  detail = SkillDetail{};
  detail.learnText = Utility::LocalizedText("LEARN");
  const SkillNodeModel* node = Node(selected);
  const SkillInfo* info = node ? InfoOf(content, node->skill) : nullptr;
  // With nothing selected, or a skill the tree does not hold, the panel shows the general text and
  // the learn button stays hidden.
  if (!node || !info) {
    detail.name = Utility::LocalizedText("SKILL_SELECT_SKILL");
    detail.description = Utility::LocalizedText("SKILL_GENERAL_DESCRIPTION");
    return;
  }
  detail.name = Utility::LocalizedText(info->NameLanguageKey());
  detail.description = Utility::LocalizedText(info->DescriptionLanguageKey());
  detail.propertiesShown = true;
  detail.lines = PropertyLines(*info);
  detail.rows = LevelRows(*info, node->level);

  const int32_t next = node->level + 1;
  const bool hasNext = next <= info->MaxLevel();
  const bool parentLearned = node->parent == SkillType::None || (Node(node->parent) && Node(node->parent)->level > 0);
  const int32_t points = player ? player->SkillPoints() : 0;
  // Beyond the last level the price cannot be met.
  const bool affordable = hasNext && points >= info->SkillPointsNeeded(next);
  // The button disappears once the last level is learned.
  detail.learnShown = node->level == 0 || hasNext;
  // The learn action applies the same rule.
  detail.learnPressable = detail.learnShown && player && SkillLearning::CanLearn(*player, content, *info);
  // A missing parent is named before missing points, so with both lacking the caption speaks of
  // the parent.
  if (!parentLearned) {
    detail.learnCaption = Utility::LocalizedText("SKILL_UNLOCK_PARENT");
  } else if (!affordable) {
    detail.learnCaption = Utility::LocalizedText("SKILL_NOT_ENOUGH_POINTS");
  }
  if (detail.learnPressable) {
    detail.learn = PlayerAction(ActionNames::LEARN_SKILL, {static_cast<int32_t>(node->skill)});
  }
}

bool SkillTreeModel::Learn(PlayerActions& actions) {
  // Pressability was decided at the last Refresh and is not checked anew here. False means that
  // nothing was queued.
  if (!detail.learnPressable || !detail.learn) return false;
  actions.Enqueue(*detail.learn);
  return true;
}

}  // namespace cryptmoor
