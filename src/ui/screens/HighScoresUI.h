#pragma once
// The hall of fame: a table per difficulty (Extreme once the player has won on Regular), each kept run in
// a row with its rank, score, hero (standing as the run left it), whether it was a daily challenge, when
// it ended and its seed, and View, which opens the run's five tabs over the screen. A hall of fame whose
// file was damaged says so; the damaged file is kept beside the new one.
//
// Rows name their parts by position (`Rank:1`, `Score:1`, `Hero:1`, `Daily:1`, `Date:1`, `Seed:1`,
// `View:1`) so that a test reads what the screen shows.
#include "ui/models/HallOfFameModel.h"
#include "ui/screens/ScreenView.h"

#include <array>
#include <memory>
#include <vector>

#include "platform/ui/ToggleGroup.h"

namespace cryptmoor {

class FigureStage;
namespace platform {
class Button;
class Text;
class Toggle;
}  // namespace platform

class HighScoresUI : public ScreenView {
 public:
  static constexpr size_t ROWS = 5;

  explicit HighScoresUI(ViewContext& context);
  ~HighScoresUI() override;

  void UpdateData() override;
  void Update(bool cancelPressed) override;
  void Hide(bool isFading) override;

  void ShowTable(Difficulty difficulty);
  void View(size_t row);
  Difficulty Shown() const { return shown; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  struct RowView {
    platform::Widget* row = nullptr;
    platform::Text* rank = nullptr;
    platform::Text* score = nullptr;
    platform::Text* hero = nullptr;
    platform::Text* daily = nullptr;
    platform::Text* date = nullptr;
    platform::Text* seed = nullptr;
    platform::Button* view = nullptr;
  };
  void Fill();

  HallOfFameModel hall;
  Difficulty shown = Difficulty::Casual;
  platform::ToggleGroup tabGroup;
  std::array<platform::Toggle*, 3> tabs{};
  std::vector<RowView> rows;
  std::vector<std::unique_ptr<FigureStage>> figures;
  platform::Widget* header = nullptr;
  platform::Text* empty = nullptr;
  platform::Text* damaged = nullptr;
};

}  // namespace cryptmoor
