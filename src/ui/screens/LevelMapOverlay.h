#pragma once
// What the level screen floats over the map: the rooms' card bars, the markers of mining and of a room
// card's reveal with their cancel marker, and the room panel. It reads the run each tick through its
// models, places everything on the rooms as the camera shows them, and sends every press as a named
// action, so the map, the simulated player and the tests act the same way.
#include "ui/models/RoomActionsBarModel.h"
#include "ui/models/RoomInfoModel.h"

#include <memory>

namespace cryptmoor {

class MapMarkersView;
class MapPlacement;
class RoomActionBarView;
class RoomInfoPanel;
struct ViewContext;
namespace platform {
class Widget;
}

class LevelMapOverlay {
 public:
  // Builds its layer as the first child of `root`, under everything else the screen shows.
  LevelMapOverlay(ViewContext& ctx, platform::Widget& root, bool portrait);
  ~LevelMapOverlay();
  LevelMapOverlay(const LevelMapOverlay&) = delete;
  LevelMapOverlay& operator=(const LevelMapOverlay&) = delete;

  // Every tick while the level screen is shown; the room panel goes with the heads-up display.
  void Refresh(bool hudShown);
  // The back key ends a marker mode before it opens anything; true when there was one to end.
  bool Cancel();

 private:
  ViewContext& ctx;
  RoomActionsBarModel bars;
  RoomInfoModel info;
  std::unique_ptr<MapPlacement> placement;
  std::unique_ptr<RoomActionBarView> barView;
  std::unique_ptr<MapMarkersView> markers;
  std::unique_ptr<RoomInfoPanel> panel;
};

}  // namespace cryptmoor
