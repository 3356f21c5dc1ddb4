#pragma once
// A bar chart of the end-of-run statistics: one pooled bar per value, its height the value's share of the
// largest times the chart's height, with a caption above (the value) and below (what it counts). Bars are
// kept by position, so a screen reuses its bar widgets and only their state changes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/data/OrderedMap.h"

namespace cryptmoor {

struct SectorInfo;

struct DiagramBar {
  int32_t height = 0;
  Color color;
  std::string top;     // the value
  std::string bottom;  // I, II, … / the column / the room type
};

struct DiagramModel {
  static constexpr int32_t DEFAULT_HEIGHT = 200;

  bool shown = false;  // the chart's holder is hidden without values
  int32_t maxHeight = DEFAULT_HEIGHT;
  std::vector<DiagramBar> bars;

  // Per-floor values: bars in order, yellow paling with the value, captioned I, II, III, …
  static DiagramModel PerFloor(const std::vector<int32_t>& values, int32_t maxHeight = DEFAULT_HEIGHT);
  // Columns with names (the battle tab's head, body and legs) and a suffix for the values ("%").
  static DiagramModel Columns(const std::vector<int32_t>& values, const std::vector<std::string>& names,
                              const std::string& suffix, int32_t maxHeight = DEFAULT_HEIGHT);
  // Counts by room type, highest first, in each type's wheel colour, the value in "0.##".
  static DiagramModel ByRoomType(const OrderedMap<RoomType, float>& values, const std::vector<SectorInfo>& sectors,
                                 int32_t maxHeight = DEFAULT_HEIGHT);

  // The bar height of `value` against the largest; 0 when the largest is not above 0 (all zeros must not
  // divide by zero) and for values below 0.
  static int32_t Height(float value, float largest, int32_t maxHeight);
  // Yellow with its saturation scaled by the value's share of the largest: white for nothing.
  static Color Yellow(float value, float largest);
};

}  // namespace cryptmoor
