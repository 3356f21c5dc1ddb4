#pragma once
// The room panel of the level screen, drawn from `RoomInfoModel`: the room's name, what it does, and the
// notes under it (who is there, what a click on a hidden room does). It sits in a corner clear of the log
// and takes no clicks, so the map under it still answers.
#include <string>

namespace cryptmoor {

struct RoomInfoModel;
namespace platform {
class Text;
class Widget;
}  // namespace platform

class RoomInfoPanel {
 public:
  RoomInfoPanel(platform::Widget& layer, bool portrait);
  // True when anything drawn changed.
  bool Sync(const RoomInfoModel& model);

 private:
  platform::Widget* root = nullptr;
  platform::Text* title = nullptr;
  platform::Text* body = nullptr;
  platform::Text* notes = nullptr;
};

}  // namespace cryptmoor
