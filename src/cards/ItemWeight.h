#pragma once
// A weighted entry of a loot table or of a shopkeeper's shop kinds. What the weight means (a percent chance
// or a relative weight) depends on the list holding it.
#include <string>

#include "core/JsonReader.h"

namespace cryptmoor {

struct ItemWeight {
  float weight = 0.0f;
  std::string refId;  // the id of what the entry names, as written in content

 protected:
  // Reads "weight" and the reference member `refKey`.
  void ReadWeighted(const JsonReader& reader, std::string_view refKey);
};

}  // namespace cryptmoor
