#pragma once
// The way down: the hero's cards beside the backpack that travels to the next floor (limited to the
// hero's capacity, with its caption), the large card of the selected tile with recycle, to the backpack and
// back, all of it, and card info, and the next floor's room odds as coloured rows. Proceed goes down (the
// game asks before it sells what stays behind); Back (and the back key) empties the backpack and returns to
// the floor. Landscape: card, grids and odds side by side; portrait: grids, odds in two columns, then the
// card strip.
//
// The odds rows are named `Odds:<RoomType>` with their share in the row's `Share:<RoomType>` text, so a
// test reads what the screen shows.
#include "core/Enums.h"
#include "ui/models/FloorEndModel.h"
#include "ui/screens/CardPanelView.h"
#include "ui/screens/CardScreen.h"

#include <vector>

namespace cryptmoor {

namespace platform {
class GridLayoutGroup;
class Image;
class Text;
}  // namespace platform

class EndLevelUI : public CardScreen {
 public:
  explicit EndLevelUI(ViewContext& context);

  void UpdateData() override;
  void Refresh() override;

  FloorEndModel& Model() { return model; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;
  CardPanelModel& Cards() override { return model.cards; }

 private:
  struct OddsRow {
    RoomType type = RoomType::Unknown;
    platform::Image* background = nullptr;
    platform::Image* picture = nullptr;
    platform::Text* label = nullptr;
    platform::Text* share = nullptr;
  };
  void SyncTexts();
  void SyncOdds();

  FloorEndModel model;
  CardPanelView panel;
  platform::Text* floorTitle = nullptr;
  platform::Text* capacity = nullptr;
  platform::GridLayoutGroup* oddsGrid = nullptr;
  std::vector<OddsRow> odds;
  bool portraitLayout = false;
};

}  // namespace cryptmoor
