#pragma once
// The battle screen, over the fighters' room that the camera frames between the letterbox strips: the
// skill buttons in the bottom strip (laid out once when the battle starts; keys 1 to 6 press them in their
// order), the bag of battle items beside them (one item per battle, a tap uses it), whose turn it is, the
// target selector beside the enemy (head, body, legs: keys 7 to 9 or Q, W, E) and the battle log in the top
// strip. Everything shown is the battle's own state; every press goes back as a named action. The back key
// opens the game menu.
#include "ui/models/BattleItemPopup.h"
#include "ui/models/BattleSkillButtons.h"
#include "ui/models/BattleStatsModel.h"
#include "ui/models/CardPanelModel.h"
#include "ui/screens/ScreenView.h"

#include "platform/ui/ToggleGroup.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

class CardPanelView;
class SkillButtonView;
namespace platform {
class Button;
class GridLayoutGroup;
class Image;
class Text;
class Toggle;
}  // namespace platform

class BattleUI : public ScreenView {
 public:
  static constexpr const char* SKILL_INPUTS[BattleSkillButtons::KEY_COUNT] = {"Skill 1", "Skill 2", "Skill 3",
                                                                              "Skill 4", "Skill 5", "Skill 6"};
  static constexpr const char* TARGET_INPUTS[3] = {"Target head", "Target body", "Target legs"};
  static constexpr const char* ITEMS_INPUT = "Inventory";

  explicit BattleUI(ViewContext& context);
  ~BattleUI() override;

  void Show(bool isFading) override;
  void Hide(bool isFading) override;
  void UpdateData() override;
  void Refresh() override;
  void Update(bool cancelPressed) override;
  bool ShowsWorld() const override { return true; }

  // A battle starts: the skill buttons and their order for this battle.
  void Init();
  const BattleSkillButtons& SkillButtons() const { return skills; }
  // The card each fighter holds up when it uses one (the hero's first, the enemy's second).
  const BattleItemPopup& ItemPopup(size_t fighter) const { return *itemPopups[fighter]; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  void BuildSkills(platform::Widget& root, bool portrait);
  void BuildTargets(platform::Widget& root);
  void BuildLog(platform::Widget& root, bool portrait);
  void BuildStats(platform::Widget& root, bool portrait);
  void SyncStats();
  void SyncHealthBars();
  void BuildItemPopups(platform::Widget& root);
  void SyncItemPopups();
  void SyncSkills();
  void SyncItems();
  void SyncTargets();
  void SyncTurn();
  void SyncLog();
  void PlaceTargets();
  void LayOutSkillGrid();
  void PressSkill(int key);
  void ChooseTarget(TargetType target);
  void ToggleItems();

  BattleSkillButtons skills;
  CardPanelModel items;
  std::unique_ptr<CardPanelView> itemsView;

  platform::GridLayoutGroup* skillGrid = nullptr;
  std::vector<std::unique_ptr<SkillButtonView>> skillViews;
  platform::Button* bagButton = nullptr;
  platform::Image* bagPicture = nullptr;
  platform::Widget* bag = nullptr;
  bool bagOpen = false;
  platform::Text* turnText = nullptr;
  // Behind the turn caption when it stands over the room rather than on the black strip.
  platform::Image* turnPlate = nullptr;
  platform::Widget* targets = nullptr;
  platform::ToggleGroup targetGroup;
  std::array<platform::Toggle*, 3> targetToggles{};
  std::array<platform::Text*, 5> logLines{};
  // The two fighters' stats: the hero's at the left of the view, the enemy's at the right.
  struct StatsPanel {
    platform::Widget* holder = nullptr;
    platform::Image* panel = nullptr;
    platform::Text* title = nullptr;
    platform::Widget* rows = nullptr;
    BattleStatsRows shown;
    bool drawn = false;
  };
  std::array<StatsPanel, 2> stats{};
  bool statsOneColumn = false;
  std::array<std::unique_ptr<BattleItemPopup>, 2> itemPopups;
  struct HeldCard {
    platform::Widget* holder = nullptr;
    platform::Image* picture = nullptr;
    float alpha = -1;
    std::string sprite;
    platform::Vec2 at{-1e9f, -1e9f};
  };
  std::array<HeldCard, 2> heldCards{};

  // What the widgets show now.
  std::vector<SkillType> shownSkills;
  bool freshTree = true;  // built since the last refresh: every widget shows its default
  bool shownBagLive = false;
  bool shownItemsLive = false;
  bool shownTargetsVisible = false;
  TargetType shownTarget = TargetType::Body;
  std::string shownTurn;
  platform::Vec2 targetsFor{-1e9f, -1e9f};
  float skillGridWidth = -1;
  float skillCellWidth = 0;  // the skill button's own width, before a narrow window takes some off
};

}  // namespace cryptmoor
