// The skill tree: the rows its detail panel reads, the connectors' geometry, and the nodes and learn button
// over a real run.
#include <gtest/gtest.h>

#include "../../core/game/GameFixture.h"
#include "English.h"
#include "characters/ActiveSkillInfo.h"
#include "characters/PassiveSkillInfo.h"
#include "core/content/ContentSet.h"
#include "ui/models/ModelColors.h"
#include "ui/models/SkillTreeModel.h"

namespace cryptmoor::testing {
namespace {

// Checks the skill tree from its parts up to the whole: the text rows made from hand-built skills,
// the line geometry between two points, and then the full tree over a started run. The first two
// are parameter tables that call static functions and need no game. The run tests share one path:
// Select marks a node, Refresh derives nodes, connectors and detail panel from the hero, Learn
// queues an action, and after the ticks another Refresh shows the outcome.
SkillLevel Active(int32_t price, float chance, int32_t coolDown) {
  SkillLevel level;
  level.pointsPrice = price;
  level.successChance = chance;
  level.coolDown = coolDown;
  return level;
}

// Leaves chance and cooldown at their defaults, as the rows expected of passive skills hold only a
// price and modifiers.
SkillLevel Passive(int32_t price, std::vector<StatModifier> modifiers) {
  SkillLevel level;
  level.pointsPrice = price;
  level.statModifiers = std::move(modifiers);
  return level;
}

// The false marks a plain addition. The table writes true by hand for a multiplier, which a first
// level prints as "*1.5 damage" instead of "+1 damage".
StatModifier Add(StatType stat, float value) {
  return {stat, false, value};
}

// One skill and the rows it should give. The learned level counts from 1, with 0 for a skill not
// learned yet, and values holds one string per level. The trailing space in those strings is part
// of the expected text.
struct RowsCase {
  const char* name;
  bool active;
  std::vector<SkillLevel> levels;
  int32_t learned;
  std::vector<std::string> values;
};

// The expected rows are English sentences, so the shipped texts must be in place before a case
// runs.
class SkillRowsTable : public ::testing::TestWithParam<RowsCase> {
 protected:
  void SetUp() override { UseShippedEnglish(); }
};

TEST_P(SkillRowsTable, EachLevelReadsItsPriceAndWhatChanged) {
  const RowsCase& c = GetParam();
  std::unique_ptr<SkillInfo> skill;
  if (c.active) {
    skill = std::make_unique<ActiveSkillInfo>();
  } else {
    skill = std::make_unique<PassiveSkillInfo>();
  }
  skill->id = "testskill";
  skill->skillLevels = c.levels;
  const std::vector<SkillLevelRow> rows = SkillTreeModel::LevelRows(*skill, c.learned);
  // Must hold before the loop, which reads the expected values by the index of the row.
  ASSERT_EQ(rows.size(), c.values.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].value, c.values[i]) << "level " << i + 1;
    EXPECT_EQ(rows[i].title, "Level " + std::to_string(i + 1) + ":");
    // Only the row of the current level is Positive. With learned at 2 the second row stands out
    // while the first stays Regular, though it was passed on the way; with 0 no row does.
    EXPECT_EQ(rows[i].tone,
              static_cast<int32_t>(i + 1) == c.learned ? ConsoleMessageType::Positive : ConsoleMessageType::Regular);
  }
}

// A first level spells out all its values, a later one only what differs from the level before.
// Chance and cooldown are then given as the new value: 50 to 65 reads "Chance: 65%". Modifiers are
// given as the difference: evasion 3 then 6 reads "+3%", accuracy -5 then -2 reads "+3%", and a
// multiplier going from 1.5 to 1.75 reads "+0.25 damage". An unchanged stat is dropped, so the
// third level of the evasion skill names only its new damage.
INSTANTIATE_TEST_SUITE_P(
    Levels, SkillRowsTable,
    ::testing::Values(RowsCase{"ActiveChanceAndCooldownChange",
                               true,
                               {Active(0, 50, 3), Active(2, 65, 2)},
                               1,
                               {"0 SP, Chance: 50%, Cooldown: 3 ", "2 SP, Chance: 65%, Cooldown: 2 "}},
                      RowsCase{"ActiveOnlyTheCooldownChanges",
                               true,
                               {Active(1, 50, 4), Active(2, 50, 3)},
                               0,
                               {"1 SP, Chance: 50%, Cooldown: 4 ", "2 SP, Cooldown: 3 "}},
                      RowsCase{"ActiveOnlyTheChanceChanges",
                               true,
                               {Active(1, 40, 5), Active(3, 62.5f, 5)},
                               2,
                               {"1 SP, Chance: 40%, Cooldown: 5 ", "3 SP, Chance: 62.5% "}},
                      RowsCase{"ActiveNothingChanges",
                               true,
                               {Active(1, 40, 5), Active(2, 40, 5)},
                               0,
                               {"1 SP, Chance: 40%, Cooldown: 5 ", "2 SP "}},
                      RowsCase{"PassiveChangedSameAndNewStats",
                               false,
                               {Passive(1, {Add(StatType::Evasion, 3)}), Passive(2, {Add(StatType::Evasion, 6)}),
                                Passive(3, {Add(StatType::Evasion, 6), Add(StatType::Damage, 1)})},
                               2,
                               {"1 SP, +3% evasion ", "2 SP, +3% evasion ", "3 SP, +1 damage "}},
                      RowsCase{"PassiveMultiplierNegativeAndSmaller",
                               false,
                               {Passive(2, {{StatType::Damage, true, 1.5f}, Add(StatType::Accuracy, -5)}),
                                Passive(3, {{StatType::Damage, true, 1.75f}, Add(StatType::Accuracy, -2)})},
                               0,
                               {"2 SP, *1.5 damage, -5% accuracy ", "3 SP, +0.25 damage, +3% accuracy "}},
                      RowsCase{"PassiveWithoutModifiers", false, {Passive(5, {})}, 1, {"5 SP "}}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

// Level 2 keeps the cooldown of 3, so its row holds the price, the changed chance and then the
// level's own sentence. The rows of "testskill" in the table above get no such sentence.
TEST(SkillRows, ALevelWithItsOwnDescriptionAppendsIt) {
  UseShippedEnglish();
  ActiveSkillInfo retreat;
  retreat.id = "retreat";
  retreat.isAffectedByEvasion = false;
  retreat.isAffectedByWeaponAccuracy = true;
  retreat.skillLevels = {Active(0, 50, 3), Active(2, 65, 3)};
  const auto rows = SkillTreeModel::LevelRows(retreat, 1);
  EXPECT_EQ(rows[1].value, "2 SP, Chance: 65%, can flee into a hidden room ");
  const auto lines = SkillTreeModel::PropertyLines(retreat);
  EXPECT_EQ(lines[0], "Active: a button in battle");
  // The lines keep fixed places: one that does not apply is an empty optional rather than being
  // left out, so the accuracy line stays at index 2 when evasion plays no part.
  EXPECT_FALSE(lines[1].has_value());
  EXPECT_EQ(lines[2], "* Your weapon's accuracy counts");
  EXPECT_EQ(SkillTreeModel::PropertyLines(PassiveSkillInfo())[0], "Passive: always working");
}

// Two node positions and the lines expected between them. A line is given by its centre, its
// length and whether it is vertical.
struct ConnectorCase {
  const char* name;
  Vector2 from;
  Vector2 to;
  std::vector<ConnectorLine> lines;
};

class ConnectorTable : public ::testing::TestWithParam<ConnectorCase> {};

// Equal x gives one vertical line, upwards or downwards; otherwise the result has three, in order
// from the first point to the second. The comparison covers order and exact floats, so the inputs
// are chosen to halve without rounding.
TEST_P(ConnectorTable, OneLineStraightDownElseAnElbowOfThree) {
  EXPECT_EQ(SkillConnector::Generate(GetParam().from, GetParam().to), GetParam().lines);
}

// An elbow turns at half height. From (-600, 300) to (-750, 150) the turn lies at y 225: a
// vertical of 75 centred at 262.5, a horizontal of 150 centred at x -675, and a vertical of 75
// centred at 187.5. Lengths are positive in both directions. Points side by side still give three
// lines, the two verticals with length 0, so the count does not depend on the height.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ConnectorTable,
    ::testing::Values(
        ConnectorCase{"StraightDown", {-750, 150}, {-750, 0}, {{{-750, 75}, 150, true}}},
        ConnectorCase{"StraightUp", {10, -20}, {10, 100}, {{{10, 40}, 120, true}}},
        ConnectorCase{"ElbowDownLeft",
                      {-600, 300},
                      {-750, 150},
                      {{{-600, 262.5f}, 75, true}, {{-675, 225}, 150, false}, {{-750, 187.5f}, 75, true}}},
        ConnectorCase{"ElbowDownRight",
                      {400, 300},
                      {550, 150},
                      {{{400, 262.5f}, 75, true}, {{475, 225}, 150, false}, {{550, 187.5f}, 75, true}}},
        ConnectorCase{
            "SideBySide", {0, 0}, {100, 0}, {{{0, 0}, 0, true}, {{50, 0}, 100, false}, {{100, 0}, 0, true}}}),
    [](const ::testing::TestParamInfo<ConnectorCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------------ the tree

class SkillTreeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseShippedEnglish();
    // Knows Attack, Retreat and Trader only.
    StartRun("Entrepreneur", 7);
  }
  // Returns a reference into the tree's own nodes, so a value needed across a Refresh should be
  // copied first. A missing skill fails the test but does not stop it; the first node is then
  // returned to have something to refer to, which needs a tree that is not empty.
  const SkillNodeModel& NodeOf(const SkillTreeModel& tree, SkillType skill) {
    for (const SkillNodeModel& node : tree.nodes) {
      if (node.skill == skill) return node;
    }
    ADD_FAILURE() << "no node " << static_cast<int>(skill);
    return tree.nodes.front();
  }
  // Learn only queues its action. These ticks let the game carry it out before the tree is
  // refreshed again.
  void Apply() {
    game->Tick();
    game->Tick();
  }
};

TEST_F(SkillTreeTest, EveryNodeOfTheLayoutWithAConnectorToItsParent) {
  SkillTreeModel tree;
  tree.Refresh(*game);
  EXPECT_EQ(tree.nodes.size(), game->Content().skillTree.size());
  EXPECT_EQ(tree.nodes.size(), 19u);
  size_t children = 0;
  // The comparison adds 1 for a node with a parent and 0 for a root, which gives the number of
  // connectors the tree should have.
  for (const SkillTreeNode& node : game->Content().skillTree) children += node.parent != SkillType::None;
  EXPECT_EQ(tree.connectors.size(), children);
  EXPECT_EQ(tree.title, "Skills");
  EXPECT_EQ(tree.pointsLabel, "Skill points:");
  EXPECT_EQ(tree.detail.name, "Pick a skill");
  EXPECT_FALSE(tree.detail.learnShown);
  EXPECT_LT(tree.boundsMin.x, tree.boundsMax.x);

  // Attack is known: its children are learnable, the grandchildren locked.
  EXPECT_EQ(NodeOf(tree, SkillType::Attack).look, SkillNodeLook::Learned);
  EXPECT_EQ(NodeOf(tree, SkillType::Punch).look, SkillNodeLook::Learnable);
  EXPECT_EQ(NodeOf(tree, SkillType::Bleed).look, SkillNodeLook::Locked);
  const SkillNodeModel& retreat = NodeOf(tree, SkillType::Retreat);
  ASSERT_EQ(retreat.pips.size(), 3u);
  // Retreat has three levels and the hero starts with the first, so pip 0 has the colour of a
  // learned level and pip 1 that of one still to come.
  EXPECT_EQ(retreat.pips[0].color, ModelColors::Grey(0.8f));
  EXPECT_EQ(retreat.pips[1].color, ModelColors::Grey(0.6f, 0.5f));
  EXPECT_TRUE(NodeOf(tree, SkillType::Undead).pips.empty()) << "one level: no pips";
}

TEST_F(SkillTreeTest, LearningPunchSpendsItsPriceAndTheNodeShowsLearned) {
  Hero().SetSkillPoints(5);
  SkillTreeModel tree;
  // Selecting comes before Refresh, which fills the detail panel for the node selected at that
  // time.
  tree.Select(SkillType::Punch);
  tree.Refresh(*game);
  const SkillNodeModel& before = NodeOf(tree, SkillType::Punch);
  // Copied, because the price is compared after the second Refresh, when the node describes the
  // learned skill.
  const int32_t price = before.price;
  EXPECT_TRUE(before.priceShown);
  EXPECT_TRUE(tree.detail.learnPressable);
  EXPECT_TRUE(tree.detail.learnCaption.empty());
  ASSERT_TRUE(tree.Learn(game->actions));
  Apply();
  tree.Refresh(*game);
  EXPECT_EQ(Hero().SkillPoints(), 5 - price);
  EXPECT_EQ(tree.pointsText, std::to_string(5 - price));
  const SkillNodeModel& after = NodeOf(tree, SkillType::Punch);
  EXPECT_EQ(after.look, SkillNodeLook::Learned);
  EXPECT_EQ(after.level, 1);
  EXPECT_EQ(tree.detail.rows[0].tone, ConsoleMessageType::Positive);
  for (const SkillConnector& connector : tree.connectors) {
    // Connectors are found by the node at their lower end. Punch is still selected here, yet its
    // connector has the learned colour and not the highlight that a selected learnable node gets.
    if (connector.child == SkillType::Punch) {
      EXPECT_EQ(connector.color, SkillTreeLook().buttonColor);
    }
  }
}

// A locked node cannot be learned even with points to spare, and a worn vision ring, which lends the hero
// NightVision's sight, does not unlock the skills below NightVision.
TEST_F(SkillTreeTest, ANodeBehindAnUnlearnedParentCannotBePressedWhateverTheHeroWears) {
  Hero().SetSkillPoints(30);
  Manager().DevGiveItems({"visionring"}, "");
  Inventory().Equip(*Inventory().GetCard("visionring"));
  // Confirms that the ring really lends the skill. Without this the DeepVision case would pass
  // even if the tree took lent skills for learned ones.
  ASSERT_TRUE(Hero().HasSkill(SkillType::NightVision));
  SkillTreeModel tree;
  for (SkillType locked : {SkillType::Bleed, SkillType::Mine, SkillType::DeepVision}) {
    SCOPED_TRACE(static_cast<int>(locked));
    tree.Select(locked);
    tree.Refresh(*game);
    EXPECT_EQ(NodeOf(tree, locked).look, SkillNodeLook::Locked);
    EXPECT_TRUE(tree.detail.learnShown);
    EXPECT_FALSE(tree.detail.learnPressable);
    EXPECT_EQ(tree.detail.learnCaption, "Learn the skill above first");
    // A refused Learn returns false and queues nothing, which the check for pending actions after
    // the loop confirms for the three skills together.
    EXPECT_FALSE(tree.Learn(game->actions));
    EXPECT_EQ(NodeOf(tree, locked).priceTextColor, ModelColors::Grey(0.35f));
  }
  EXPECT_EQ(game->actions.Pending(), 0u);
}

TEST_F(SkillTreeTest, ShortPointsSayTheyAreShortAndTheLastLevelHidesPriceAndButton) {
  Hero().SetSkillPoints(0);
  SkillTreeModel tree;
  // Strong is open to this hero, so with 0 points the caption speaks of points and not of the
  // skill above.
  tree.Select(SkillType::Strong);
  tree.Refresh(*game);
  EXPECT_FALSE(tree.detail.learnPressable);
  EXPECT_EQ(tree.detail.learnCaption, "Not enough skill points");

  // Taught directly to the hero, past the price and the action queue. Undead has a single level,
  // so this is also its last and nothing remains to be bought.
  Hero().LearnSkill(SkillType::Undead);
  tree.Select(SkillType::Undead);
  tree.Refresh(*game);
  EXPECT_FALSE(NodeOf(tree, SkillType::Undead).priceShown);
  EXPECT_FALSE(tree.detail.learnShown);
  EXPECT_FALSE(tree.detail.learnPressable);
}

TEST_F(SkillTreeTest, ASelectedLearnableNodeHighlightsItsConnector) {
  SkillTreeModel tree;
  tree.Select(SkillType::Punch);
  tree.Refresh(*game);
  for (const SkillConnector& connector : tree.connectors) {
    if (connector.child == SkillType::Punch) {
      // The highlight needs both conditions, selected and learnable. Bleed, neither selected nor
      // open, keeps the plain line colour and is marked to lie beneath.
      EXPECT_EQ(connector.color, ModelColors::Grey(SkillConnector::HIGHLIGHT_GREY));
      EXPECT_FALSE(connector.beneath);
    } else if (connector.child == SkillType::Bleed) {
      EXPECT_EQ(connector.color, SkillTreeLook().lineDeselectColor);
      EXPECT_TRUE(connector.beneath);
    }
  }
  EXPECT_TRUE(NodeOf(tree, SkillType::Punch).selected);
}

}  // namespace
}  // namespace cryptmoor::testing
