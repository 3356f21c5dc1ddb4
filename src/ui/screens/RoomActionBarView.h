#pragma once
// The card tiles over rooms, drawn from `RoomActionsBarModel`: a row of up to four small cards centred on
// a hidden room, or along the top of the hero's own room, following the map as it pans and zooms. Each
// tile is a button named after its card ("BarCard:torch") that explains itself on hover (the card, what it
// does, what a click does here) and reports its bar and tile when pressed. Bars are pooled; a tick where
// nothing moved and nothing was offered anew touches no widget.
#include "platform/draw/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace cryptmoor {

class MapPlacement;
class RoomActionsBarModel;
namespace platform {
class Widget;
}

class RoomActionBarView {
 public:
  // The tiles' size on the canvas, between these, a fifth of the room's width where that fits.
  static constexpr float MIN_TILE = 52, MAX_TILE = 104;

  explicit RoomActionBarView(platform::Widget& layer);
  ~RoomActionBarView();
  RoomActionBarView(const RoomActionBarView&) = delete;
  RoomActionBarView& operator=(const RoomActionBarView&) = delete;

  std::function<void(size_t bar, size_t tile)> onPress;
  // True when anything drawn changed.
  bool Sync(const RoomActionsBarModel& model, const MapPlacement& map);
  size_t BarsShown() const { return shown; }

 private:
  class BarView;
  std::vector<std::unique_ptr<BarView>> bars;
  platform::Widget& layer;
  size_t shown = 0;
};

}  // namespace cryptmoor
