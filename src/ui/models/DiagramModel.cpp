/*
 * Turns statistics into bars whose height and, for the yellow charts, colour follow each value's
 * share of the largest one. PerFloor only makes numerals and hands over to Columns, while
 * ByRoomType sorts its values and takes colours from the wheel's sectors. Height and Yellow both
 * rest on Share, so they treat zero and negative values alike.
 */
#include "ui/models/DiagramModel.h"

#include <algorithm>
#include <cmath>

#include "core/GameText.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/SectorInfo.h"
#include "ui/UIManager.h"

namespace cryptmoor {

namespace {

// The negated comparisons also catch NaN, which then counts as 0.
float Share(float value, float largest) {
  if (!(largest > 0.0f) || !(value > 0.0f)) return 0.0f;
  return std::min(value / largest, 1.0f);
}

template <class T>
float Largest(const std::vector<T>& values) {
  // Starting from 0 makes an empty or all-negative list give 0, for which Share returns 0.
  float largest = 0.0f;
  for (T value : values) largest = std::max(largest, static_cast<float>(value));
  return largest;
}

}  // namespace

int32_t DiagramModel::Height(float value, float largest, int32_t maxHeight) {
  // The fraction is cut off: 1 of 3 at a height of 200 gives 66.
  return static_cast<int32_t>(Share(value, largest) * static_cast<float>(maxHeight));
}

Color DiagramModel::Yellow(float value, float largest) {
  const float saturation = Share(value, largest);
  // Only blue varies: the largest value gives 0, half of it 128 and nothing 255, which is white.
  return Color{255, 255, static_cast<uint8_t>(std::lround((1.0f - saturation) * 255.0f)), 255};
}

DiagramModel DiagramModel::PerFloor(const std::vector<int32_t>& values, int32_t maxHeight) {
  std::vector<std::string> numerals;
  for (size_t i = 0; i < values.size(); ++i) numerals.push_back(UIManager::ToRoman(static_cast<int>(i + 1)));
  return Columns(values, numerals, "", maxHeight);
}

DiagramModel DiagramModel::Columns(const std::vector<int32_t>& values, const std::vector<std::string>& names,
                                   const std::string& suffix, int32_t maxHeight) {
  DiagramModel diagram;
  diagram.maxHeight = maxHeight;
  diagram.shown = !values.empty();
  const float largest = Largest(values);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto value = static_cast<float>(values[i]);
    // A value without a name is captioned with its position, counted from 1.
    diagram.bars.push_back({Height(value, largest, maxHeight), Yellow(value, largest),
                            std::to_string(values[i]) + suffix, i < names.size() ? names[i] : std::to_string(i + 1)});
  }
  return diagram;
}

DiagramModel DiagramModel::ByRoomType(const OrderedMap<RoomType, float>& values,
                                      const std::vector<SectorInfo>& sectors, int32_t maxHeight) {
  std::vector<std::pair<RoomType, float>> sorted(values.begin(), values.end());
  // Stable, so room types with equal values keep the map's order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  DiagramModel diagram;
  diagram.maxHeight = maxHeight;
  diagram.shown = !sorted.empty();
  float largest = 0.0f;
  for (const auto& [type, value] : sorted) largest = std::max(largest, value);
  const GameText text;
  for (const auto& [type, value] : sorted) {
    Color color;
    for (const SectorInfo& sector : sectors) {
      // If several sectors share the type, the last one's colour wins; without a match the default
      // Color stays.
      if (sector.type == type) color = sector.color;
    }
    diagram.bars.push_back({Height(value, largest, maxHeight), color, text.Decimal(value, "0.##"),
                            Utility::LocalizedText(TermKeys::RoomTypeName(type))});
  }
  return diagram;
}

}  // namespace cryptmoor
