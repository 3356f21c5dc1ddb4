#pragma once
// A readable JSON view of an object graph for inspecting files: classes with their members in stored order,
// arrays in their shape, primitives as values. An object referenced from several places carries "$id" where
// it is shown first and appears as {"$ref": id} elsewhere.
#include <nlohmann/json.hpp>

#include "platform/nrbf/Graph.h"

namespace cryptmoor::platform::nrbf {

class GraphJson {
 public:
  static nlohmann::ordered_json ToJson(const Graph& graph);
  static nlohmann::ordered_json PrimitiveToJson(const Primitive& value);
};

}  // namespace cryptmoor::platform::nrbf
