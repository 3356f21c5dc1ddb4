#pragma once
// The moment the wheel names its result: the rolled room's picture on a disc of its sector's colour and
// its name, over the wheel, for as long as the wheel shows its result (then the room opens). It takes no
// back key: the result is not the player's to close.
#include "ui/screens/PopupView.h"

namespace cryptmoor {

namespace platform {
class Image;
class Text;
}  // namespace platform

class RoomRolledPopup : public PopupView {
 public:
  explicit RoomRolledPopup(ViewContext& context);
  void UpdateData() override;
  void Refresh() override;
  // Over the wheel: its centre on the canvas (canvas units, y up).
  void PlaceOver(platform::Vec2 centre);

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  platform::Widget* card = nullptr;
  platform::Image* disc = nullptr;
  platform::Image* picture = nullptr;
  platform::Text* name = nullptr;
  platform::Vec2 centre{-1, -1};
};

}  // namespace cryptmoor
