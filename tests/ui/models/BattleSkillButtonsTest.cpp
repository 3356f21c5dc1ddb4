// The battle's skill buttons: their order, captions, reasons, cooldowns and keys.
#include "ui/models/BattleSkillButtons.h"

#include "../../characters/CharacterFixture.h"
#include "characters/ActiveSkill.h"

namespace cryptmoor::testing {
namespace {

class BattleSkillButtonsTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    heroTemplate.learnedSkills = {LearnedSkill(SkillType::Attack), LearnedSkill(SkillType::Retreat),
                                  LearnedSkill(SkillType::Punch), LearnedSkill(SkillType::Bleed)};
    // Room 0 has nothing behind the hero, and the undead rat cannot bleed.
    hero = MakePlayer(HeroType::Catgirl, 0);
    enemy = MakeEnemy(0, {LearnedSkill(SkillType::Undead)});
    defs.Skill(SkillType::Punch).skillLevels = {Definitions::Level(3, 100.0f)};
    buttons.Init(*hero, enemy.get());
  }
  std::vector<SkillType> Order() const {
    std::vector<SkillType> order;
    for (const auto& button : buttons.Buttons()) order.push_back(button.type);
    return order;
  }
  const BattleSkillButton& Button(SkillType type) const {
    for (const auto& button : buttons.Buttons()) {
      if (button.type == type) return button;
    }
    throw std::logic_error("no button");
  }

  std::unique_ptr<Player> hero;
  std::unique_ptr<Enemy> enemy;
  BattleSkillButtons buttons{time.tweens};
};

TEST_F(BattleSkillButtonsTest, TheOrderIsSetOnceWhenTheBattleStarts) {
  const std::vector<SkillType> order = {SkillType::Bleed, SkillType::Punch, SkillType::Retreat, SkillType::Attack};
  EXPECT_EQ(Order(), order);
  for (int turn = 0; turn < 3; ++turn) {
    buttons.SetInteractable(turn % 2 == 0);
    buttons.Refresh(*hero, enemy.get());
    hero->SetTarget(turn == 1 ? TargetType::Head : TargetType::Body);
    buttons.Refresh(*hero, enemy.get());
    EXPECT_EQ(Order(), order) << "after refresh " << turn;
  }
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(buttons.Buttons()[i].key, static_cast<int32_t>(i) + 1);
}

TEST_F(BattleSkillButtonsTest, CaptionsSayTheChanceOrWhyNot) {
  struct Case {
    SkillType type;
    bool canRun;
    const char* caption;
  };
  const Case cases[] = {
      {SkillType::Bleed, false, "%SKILL_CAPTION_ENEMY_IS_UNDEAD%"},
      {SkillType::Punch, true, "100%"},
      {SkillType::Retreat, false, "%SKILL_CAPTION_NO_ROOM_BEHIND_ENEMY%"},
      {SkillType::Attack, true, "100%"},
  };
  for (bool on : {false, true}) {
    buttons.SetInteractable(on);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << EnumName(c.type) << (on ? " on" : " off"));
      const BattleSkillButton& button = Button(c.type);
      EXPECT_EQ(button.canRun, c.canRun);
      EXPECT_EQ(button.pressable, on && c.canRun);
      EXPECT_EQ(button.caption, c.caption);
      EXPECT_EQ(button.captionFontSize, c.canRun ? 25 : 20);
      EXPECT_FLOAT_EQ(button.pictureAlpha, on && c.canRun ? 1.0f : 0.5f);
      const SkillCaptionTone tone = !on        ? SkillCaptionTone::Disabled
                                    : c.canRun ? SkillCaptionTone::Pressable
                                               : SkillCaptionTone::Refused;
      EXPECT_EQ(button.captionTone, tone);
    }
  }
  // The attack's picture shows the aim, and its chance gains "* " while aimed away from the body; the
  // other skills keep their own pictures.
  EXPECT_TRUE(Button(SkillType::Attack).showsTarget);
  EXPECT_FALSE(Button(SkillType::Punch).showsTarget);
  EXPECT_EQ(Button(SkillType::Punch).picture, defs.Skill(SkillType::Punch).pic);
  const std::pair<TargetType, const char*> aims[] = {
      {TargetType::Head, "targets/head"}, {TargetType::Legs, "targets/legs"}, {TargetType::Body, "targets/body"}};
  for (const auto& [target, picture] : aims) {
    hero->SetTarget(target);
    buttons.Refresh(*hero, enemy.get());
    EXPECT_EQ(Button(SkillType::Attack).target, target);
    EXPECT_EQ(Button(SkillType::Attack).picture, picture);
    EXPECT_EQ(Button(SkillType::Attack).caption, target == TargetType::Body ? "100%" : "* 100%");
    EXPECT_EQ(Button(SkillType::Punch).caption, "100%");
  }
  // Without an enemy nothing can be used.
  buttons.Refresh(*hero, nullptr);
  EXPECT_FALSE(Button(SkillType::Attack).pressable);

  const std::pair<float, const char*> chances[] = {
      {62.5f, "62.5%"}, {62.54f, "62.5%"}, {0.04f, "0%"}, {99.96f, "100%"}};
  for (const auto& [chance, text] : chances) {
    EXPECT_EQ(BattleSkillButtons::ChanceCaption(chance, false), text);
    EXPECT_EQ(BattleSkillButtons::ChanceCaption(chance, true), std::string("* ") + text);
  }
}

TEST_F(BattleSkillButtonsTest, TheCooldownShowsTurnsLeftAndItsFillRunsDownSmoothly) {
  ActiveSkill* punch = hero->GetActiveSkill(SkillType::Punch);
  ASSERT_NE(punch, nullptr);
  // Two turns of three left: "2" and two thirds, drawn at once.
  punch->SetCurrentCoolDown(2);
  buttons.Refresh(*hero, enemy.get());
  const BattleSkillButton& button = Button(SkillType::Punch);
  EXPECT_FALSE(button.canRun);
  EXPECT_EQ(button.caption, "");
  EXPECT_EQ(button.cooldownText, "2");
  EXPECT_NEAR(button.cooldownFill, 2.0f / 3.0f, 1e-5f);

  // A turn later the overlay shrinks to a third over 0.35 s.
  punch->SetCurrentCoolDown(1);
  buttons.Refresh(*hero, enemy.get());
  EXPECT_EQ(button.cooldownText, "1");
  EXPECT_NEAR(button.cooldownFillTarget, 1.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(button.cooldownFill, 2.0f / 3.0f, 1e-5f);
  time.StepSeconds(BattleSkillButtons::COOLDOWN_ANIMATION_TIME / 2.0);
  EXPECT_GT(button.cooldownFill, 1.0f / 3.0f + 0.05f);
  EXPECT_LT(button.cooldownFill, 2.0f / 3.0f - 0.05f);
  buttons.Refresh(*hero, enemy.get());  // a refresh on the way does not restart it
  time.StepSeconds(BattleSkillButtons::COOLDOWN_ANIMATION_TIME / 2.0 + 0.02);
  EXPECT_NEAR(button.cooldownFill, 1.0f / 3.0f, 1e-5f);

  // Used again: the fresh cooldown (one above the full, as a skill starts it) shows the full count, full.
  punch->SetCurrentCoolDown(4);
  buttons.Refresh(*hero, enemy.get());
  EXPECT_EQ(button.cooldownText, "3");
  EXPECT_FLOAT_EQ(button.cooldownFill, 1.0f);
  punch->SetCurrentCoolDown(0);
  buttons.Refresh(*hero, enemy.get());
  EXPECT_EQ(button.cooldownText, "");
  time.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(button.cooldownFill, 0.0f);
  EXPECT_TRUE(button.canRun);
  // A skill without a cooldown never fills.
  EXPECT_FLOAT_EQ(Button(SkillType::Attack).cooldownFill, 0.0f);
}

TEST_F(BattleSkillButtonsTest, NumberKeysPressTheButtonsInTheirOrder) {
  EXPECT_EQ(buttons.SkillForKey(2), std::nullopt);  // the buttons start off
  buttons.SetInteractable(true);
  EXPECT_EQ(buttons.SkillForKey(2), SkillType::Punch);
  EXPECT_EQ(buttons.SkillForKey(4), SkillType::Attack);
  EXPECT_EQ(buttons.SkillForKey(1), std::nullopt);  // the bleed cannot be used on the undead
  for (int32_t key : {0, 5, 6, 7, -1}) EXPECT_EQ(buttons.SkillForKey(key), std::nullopt) << key;
  buttons.SetInteractable(false);
  EXPECT_EQ(buttons.SkillForKey(4), std::nullopt);
}

}  // namespace
}  // namespace cryptmoor::testing
