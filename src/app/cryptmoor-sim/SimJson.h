#pragma once
// JSON shapes the tools share.
#include <nlohmann/json.hpp>

#include "core/StrFloatDictionary.h"

namespace cryptmoor::sim {

// A balancing map as a JSON object, in the map's own order.
inline nlohmann::ordered_json MapJson(const StrFloatDictionary& map) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : map.values) out[key] = value;
  return out;
}

}  // namespace cryptmoor::sim
