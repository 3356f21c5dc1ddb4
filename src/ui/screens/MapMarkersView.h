#pragma once
// The markers of mining and of a room card's reveal, drawn from `LevelMapModes`: a framed, lit cover over
// every cell a tap can dig into or reveal, with the pick or the room card's wheel picture in its middle,
// and the cancel marker on the hero's room. They are buttons ("Marker:3,4", "CancelMarker") over the map,
// so a click on one never reaches the room beneath; each queues its named action and explains itself on
// hover. They follow the map as it pans and zooms and go the moment the mode ends.
#include "platform/draw/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

class ContentSet;
class LevelMapModes;
class MapPlacement;
namespace platform {
class Button;
class Image;
class Widget;
}  // namespace platform

class MapMarkersView {
 public:
  // `cancelKeyHint` names the key that cancels a mode as well.
  MapMarkersView(platform::Widget& layer, const std::string& cancelKeyHint);
  ~MapMarkersView();
  MapMarkersView(const MapMarkersView&) = delete;
  MapMarkersView& operator=(const MapMarkersView&) = delete;

  // A press on marker `index`, or on the cancel marker.
  std::function<void(size_t index)> onMarker;
  std::function<void()> onCancel;
  // True when anything drawn changed.
  bool Sync(const LevelMapModes& modes, const MapPlacement& map, const ContentSet& content);
  size_t MarkersShown() const { return shown; }

 private:
  struct Marker;
  Marker& MarkerAt(size_t index);
  bool SyncCancel(const LevelMapModes& modes, const MapPlacement& map);

  platform::Widget& layer;
  std::vector<std::unique_ptr<Marker>> markers;
  platform::Button* cancel = nullptr;
  size_t shown = 0;
};

}  // namespace cryptmoor
