// Characters in motion: the floating texts' rise and fade, the animation clips that always end at rest,
// the health bar's tween and the figure that follows its visuals state.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "characters/CharacterGame.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "platform/Random.h"
#include "platform/art/SpriteCatalog.h"
#include "platform/draw/Node.h"
#include "presentation/visuals/CharacterAnimator.h"
#include "presentation/visuals/CharacterFigure.h"
#include "presentation/visuals/FigureLook.h"
#include "presentation/visuals/FloatingTextMotion.h"

namespace cryptmoor {
namespace {

TEST(FloatingTextMotionTest, RisesSteadilyAndFadesEverFaster) {
  struct Case {
    float v;
    int32_t layer;
    float alpha, height;
  };
  const float halfAlpha = std::sin(0.25f * 3.14159265f);
  for (const Case& c : {Case{0, 0, 1, 6}, Case{0.5f, 0, halfAlpha, 11}, Case{1, 0, 0, 16}, Case{0, 2, 1, 26},
                        Case{0.5f, 1, halfAlpha, 21}, Case{1, 1, 0, 26}}) {
    EXPECT_NEAR(FloatingTextMotion::Alpha(c.v), c.alpha, 1e-5) << c.v;
    EXPECT_NEAR(FloatingTextMotion::Height(c.v, c.layer), c.height, 1e-5) << c.v << " layer " << c.layer;
  }
  EXPECT_FLOAT_EQ(FloatingTextMotion::Progress(10.0, 11.25), 0.5f);
  EXPECT_FLOAT_EQ(FloatingTextMotion::Progress(10.0, 20.0), 1.0f);
  EXPECT_FLOAT_EQ(FloatingTextMotion::Progress(10.0, 9.0), 0.0f);
}

TEST(CharacterAnimatorTest, EveryClipMovesTheFigureAndEndsAtRest) {
  for (const char* trigger :
       {"attack", "headshot", "legshot", "punch", "retreat", "switch", "take damage", "action", "stun"}) {
    CharacterAnimator animator;
    animator.Trigger(trigger);
    EXPECT_GT(CharacterAnimator::Duration(trigger), 0.2f) << trigger;
    bool moved = false;
    for (int tick = 0; tick < 120; ++tick) {
      animator.Step(1.0f / 60);
      moved |= !(animator.Pose() == FigurePose{});
    }
    EXPECT_TRUE(moved) << trigger;
    EXPECT_EQ(animator.Pose(), FigurePose{}) << trigger;
    EXPECT_FALSE(animator.Animating()) << trigger << " is back to idle";
  }
  // A hit in the middle of a swing takes over from where the figure is; idle settles back.
  CharacterAnimator animator;
  animator.Trigger("attack");
  for (int tick = 0; tick < 15; ++tick) animator.Step(1.0f / 60);
  const FigurePose midSwing = animator.Pose();
  animator.Trigger("take damage");
  animator.Step(0.0f);
  EXPECT_EQ(animator.Pose(), midSwing);
  animator.Trigger("idle");
  for (int tick = 0; tick < 12; ++tick) animator.Step(1.0f / 60);
  EXPECT_EQ(animator.Pose(), FigurePose{});
  // A stunned figure sways until the stun goes, then comes to rest.
  animator.SetStunned(true);
  animator.Step(0.2f);
  EXPECT_NE(animator.Pose().head, 0.0f);
  animator.SetStunned(false);
  for (int tick = 0; tick < 30; ++tick) animator.Step(1.0f / 60);
  EXPECT_FALSE(animator.Animating());
}

class CharacterFigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sprites.LoadFile(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "art" / "sprites.json"));
    templ.name = templ.nameLanguageKey = "rat";
    templ.maxHealth = 40;
    templ.headSprite = "heroes/warrior_head";
    templ.bodySprite = "heroes/warrior_body";
    templ.legsSprite = "heroes/warrior_legs";
    templ.handsSprite = "heroes/warrior_hands";
    enemy = std::make_unique<Enemy>(game, &templ);
    enemy->characterVisuals.owner = enemy.get();
    enemy->characterVisuals.authoredParts = {templ.headSprite, templ.bodySprite, templ.legsSprite, templ.handsSprite,
                                             ""};
  }
  // Steps the figure `seconds` of game time from `start`.
  void Run(CharacterFigure& figure, double start, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
      figure.Sync(FigureLook::Of(*enemy), &enemy->characterVisuals, start + t, 1.0f / 60);
  }
  std::vector<const platform::Node*> Texts(const platform::Node& holder) const {
    std::vector<const platform::Node*> out;
    for (const auto& child : holder.Children())
      if (child->name == "FloatingText" && !child->Destroyed()) out.push_back(child.get());
    return out;
  }

  platform::SpriteCatalog sprites;
  platform::Node root{"root"};
  platform::Random random;
  CharacterGame game{random};
  EnemyTemplate templ;
  std::unique_ptr<Enemy> enemy;
};

TEST_F(CharacterFigureTest, TriggersPlayTextsRiseAndGoAndTheBarEasesToItsValue) {
  CharacterFigure figure(root, 0, sprites, 10);
  CharacterVisualsState& visuals = enemy->characterVisuals;
  visuals.ToggleVisuals(true, false);
  EXPECT_TRUE(figure.Sync(FigureLook::Of(*enemy), &visuals, 0, 0));
  EXPECT_FALSE(figure.Sync(FigureLook::Of(*enemy), &visuals, 0, 1.0f / 60)) << "a still figure touches nothing";
  EXPECT_FALSE(figure.Animating());

  // A hit: the bar eases down over 0.35 s, the number rises and fades, the figure flinches and recovers.
  enemy->SetHealth(40);
  visuals.ShowDamage(20, nullptr);
  Run(figure, 0, 1.0 / 60);
  EXPECT_EQ(figure.Animator().Playing(), "take damage");
  ASSERT_EQ(Texts(figure.Holder()).size(), 1u);
  const platform::Node& text = *Texts(figure.Holder())[0];
  EXPECT_EQ(text.text->text, "20");
  EXPECT_EQ(text.sortingOrder, CharacterFigure::TEXT_ORDER + 1);
  Run(figure, 1.0 / 60, 0.17);
  EXPECT_GT(figure.ShownHealth(), 0.5f);
  EXPECT_LT(figure.ShownHealth(), 0.5f + 0.5f * 0.5f) << "eased out: past half of the way at half the time";
  const float lowText = text.position.y;
  Run(figure, 0.19, 0.2);
  EXPECT_FLOAT_EQ(figure.ShownHealth(), 0.5f);
  EXPECT_GT(text.position.y, lowText);
  EXPECT_LT(text.text->style.color.a, 1.0f);
  // The state drops the text (it has faded): the figure lets its nodes go and is still again.
  visuals.texts.clear();
  Run(figure, 2.6, 0.5);
  EXPECT_TRUE(Texts(figure.Holder()).empty());
  EXPECT_FALSE(figure.Animating());
  EXPECT_EQ(figure.View().Body().rotation, 0.0f);
  // A bar changed without animation jumps.
  visuals.healthBarFraction = 0.25f;
  visuals.healthBarAnimated = false;
  Run(figure, 3.1, 1.0 / 60);
  EXPECT_FLOAT_EQ(figure.ShownHealth(), 0.25f);
}

TEST_F(CharacterFigureTest, OldTriggersDoNotReplayAndDissolvesTakeTheMaterial) {
  CharacterVisualsState& visuals = enemy->characterVisuals;
  visuals.ShowAttack(TargetType::Head);
  CharacterFigure figure(root, 0, sprites, 10);
  Run(figure, 0, 1.0 / 60);
  EXPECT_TRUE(figure.Animator().Playing().empty()) << "the attack happened before the figure was made";
  visuals.ShowAttack(TargetType::Head);
  Run(figure, 0, 1.0 / 60);
  EXPECT_EQ(figure.Animator().Playing(), "headshot");
  visuals.currentMaterial = "ChapelDeath";
  EXPECT_EQ(FigureLook::Of(*enemy).material.kind, platform::MaterialKind::Burn);
  visuals.currentMaterial = "Death";
  EXPECT_EQ(FigureLook::Of(*enemy).material.kind, platform::MaterialKind::Dissolve);
}

// A new number starts clear above the health bar, whatever base the view asks for, and then only rises:
// it never hides the health it reports on, on the floor or in the battle's close view.
TEST_F(CharacterFigureTest, FloatingTextsRiseClearOfTheHealthBar) {
  struct Case {
    float bar, base, scale;
  };
  const Case cases[] = {{CharacterFigure::BAR_HEIGHT, CharacterFigure::TEXT_BASE, 1.0f},
                        {94, 82, 0.5f},  // a base under the bar is raised over it
                        {88, 88, 0.5f},
                        {60, 200, 1.0f}};  // one already high enough stays where it was asked
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bar << " " << c.base << " " << c.scale);
    CharacterFigure figure(root, 0, sprites, 10);
    figure.SetOverhead(c.bar, c.base, c.scale);
    CharacterVisualsState& visuals = enemy->characterVisuals;
    visuals.texts.clear();
    visuals.ToggleVisuals(true, false);
    enemy->SetHealth(40);
    visuals.ShowDamage(5, nullptr);
    Run(figure, 0, 1.0 / 60);
    ASSERT_EQ(Texts(figure.Holder()).size(), 1u);
    const platform::Node& text = *Texts(figure.Holder())[0];
    const platform::Node* bar = nullptr;
    for (const auto& child : figure.Holder().Children())
      if (child->name == "HealthBar") bar = child.get();
    ASSERT_NE(bar, nullptr);
    const float barTop = bar->position.y + bar->shape->size.y * bar->scale.y / 2;
    const float textBottom = text.position.y - CharacterFigure::TEXT_SIZE * text.scale.y / 2;
    EXPECT_GE(textBottom, barTop - 1e-3f);
    if (c.base == 200) {
      EXPECT_GT(textBottom, 200);
    }
  }
}

}  // namespace
}  // namespace cryptmoor
