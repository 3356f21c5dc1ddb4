#pragma once
// The template of a floating text over a character.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct VisualsTextTemplate {
  std::string name;
  int32_t fontSize = 32;
  Color regularColor;
  Color positiveColor;
  Color negativeColor;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
