#pragma once
// What happened in a run, in five tabs: summary (the hero as it ended, the result, the score), character
// (the hero's level, stats and cards), survival, battle and roulette, with their figures and bar charts.
// Over the game-over screen it cannot be closed and offers try again (after a run that was not a daily
// challenge) and exit to the menu; opened from the high scores it closes with Escape, its close button or
// exit. Everything it shows comes from `RunEndModel`; its buttons queue the game's named actions.
//
// Figures carry their label's term as their text key and `Value:<term>` as the name of their value, the
// charts' bars `Bar:<chart>:<i>` and their captions `Top:`/`Bottom:`, so tests read what a player reads.
#include "ui/models/RunEndModel.h"
#include "ui/screens/PopupView.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ToggleGroup.h"
#include "presentation/visuals/FigureLook.h"

namespace cryptmoor {

class DiagramView;
class FigureStage;
class Player;
namespace platform {
class Button;
class ScrollView;
class Text;
class Toggle;
}  // namespace platform

class GameOverPopup : public PopupView {
 public:
  // Makes the model again (a new language).
  using Source = std::function<std::unique_ptr<RunEndModel>()>;

  explicit GameOverPopup(ViewContext& context);
  ~GameOverPopup() override;

  // The run to show and the hero at its end (may be none); shown with `Show`.
  void Init(Source source, const Player* hero);
  void UpdateData() override;
  void Hide(bool isFading) override;
  void Refresh() override;

  void SelectTab(RunStatisticsModel::Tab tab);
  RunStatisticsModel::Tab CurrentTab() const { return tab; }
  const RunEndModel* Model() const { return model.get(); }

  // The buttons.
  void TryAgain();
  void Exit();

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  void BuildPages();
  void BuildSummary(platform::Widget& column);
  void BuildCharacter(platform::Widget& column);
  void BuildCharts(platform::Widget& column, const StatisticsTab& tab, int perRow, float height);
  void BuildFigures(platform::Widget& column, const std::vector<StatFigure>& figures, int columns);
  void ShowTab();

  Source source;
  std::unique_ptr<RunEndModel> model;
  std::optional<FigureLook> heroLook;
  std::unique_ptr<FigureStage> stage;
  RunStatisticsModel::Tab tab = RunStatisticsModel::Summary;
  bool portrait = false;

  platform::ToggleGroup tabGroup;
  std::array<platform::Toggle*, RunStatisticsModel::TABS> tabs{};
  std::array<platform::ScrollView*, RunStatisticsModel::TABS> pages{};
  platform::Widget* pageArea = nullptr;
  platform::Text* title = nullptr;
  platform::Text* score = nullptr;
  platform::Button* tryAgain = nullptr;
  platform::Button* exit = nullptr;
  platform::Button* close = nullptr;
};

}  // namespace cryptmoor
