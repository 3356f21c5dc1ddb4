#pragma once
// The roulette screen: the wheel (drawn by `RouletteWheelView` through a viewport over the whole window,
// the hoped-for room behind it) and beside it (below it in portrait) the panel with the luck and lucky-roll
// captions and switch, the room rows with their odds and card counts, the description panel under the
// tapped row with its card button, and Back and Spin. Everything shown is the wheel's own state
// (`Roulette`); every press goes back to it as a named action. Space or Enter spins (a second press cuts a
// normal spin short), a click on the wheel does the same, Escape is Back while Back is allowed.
#include "roulette/Roulette.h"
#include "ui/screens/ScreenView.h"

#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

class RouletteWheelView;
class RoomRolledPopup;
class SceneViewport;
namespace platform {
class Button;
class Image;
class ScrollView;
class Text;
class Toggle;
}  // namespace platform

class RouletteUI : public ScreenView {
 public:
  // Row heights, as the ScaleUI setting asks.
  static constexpr float ROW_HEIGHT_SCALED = 90.0f;
  static constexpr float ROW_HEIGHT = 80.0f;

  RouletteUI(ViewContext& context, RoomRolledPopup& resultPopup);
  ~RouletteUI() override;

  void Show(bool isFading) override;
  void UpdateData() override;
  void Refresh() override;
  void Update(bool cancelPressed) override;
  void Hide(bool isFading) override;

  // The wheel's world, for tests and the benchmark.
  RouletteWheelView& WheelView() { return *wheel; }
  // Where the wheel stands on the canvas (canvas units, y up): its centre and radius.
  platform::Vec2 WheelCentre() const { return wheelCentre; }
  float WheelRadius() const { return wheelRadius; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  struct RowWidgets {
    platform::Button* button = nullptr;
    platform::Image* face = nullptr;
    platform::Image* swatch = nullptr;
    platform::Image* picture = nullptr;
    platform::Text* name = nullptr;
    platform::Text* chance = nullptr;
    platform::Text* cards = nullptr;
  };

  Roulette& Wheel() const;
  void BuildPanel(platform::Widget& root, bool portrait);
  void BuildDescription(platform::Widget& parent);
  RowWidgets AddRow(platform::Widget& parent, size_t index);
  void SyncRows(bool force);
  void SyncRow(RowWidgets& widgets, const RouletteRow& row, bool hoped);
  void SyncDescription(bool force);
  void FitDescription();
  void RevealDescription();
  void SyncControls();
  void SyncResult();
  void PlaceWheel();
  void ResizeList();
  float RowHeight() const;
  void Spin();

  RoomRolledPopup& resultPopup;
  int layer = -1;
  std::unique_ptr<RouletteWheelView> wheel;

  SceneViewport* viewport = nullptr;
  platform::Button* wheelButton = nullptr;
  platform::Text* blockText = nullptr;
  platform::Widget* panel = nullptr;
  platform::Text* luckText = nullptr;
  platform::Toggle* specialToggle = nullptr;
  platform::Text* specialText = nullptr;
  platform::ScrollView* scroll = nullptr;
  platform::Widget* rowsHolder = nullptr;
  std::vector<RowWidgets> rows;
  platform::Widget* description = nullptr;
  platform::Text* descriptionText = nullptr;
  platform::Button* cardButton = nullptr;
  platform::Image* cardPicture = nullptr;
  platform::Text* cardCaption = nullptr;
  platform::Button* backButton = nullptr;
  platform::Button* spinButton = nullptr;

  // What the widgets show now.
  std::vector<RouletteRow> shownRows;
  RoomType shownHoped = RoomType::Unknown;
  RoomDescriptionPanel shownDescription;
  std::string shownLuck, shownSpecial;
  bool shownBlocked = false;
  platform::Vec2 placedFor{-1, -1};
  platform::Vec2 wheelCentre;
  float wheelRadius = 0;
  bool dataChanged = true;
  int revealDescription = 0;
  float measuredWidth = -1;
  std::string measuredText;
};

}  // namespace cryptmoor
