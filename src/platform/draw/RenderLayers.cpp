/*
 * Keeps a growing table of names in which a name's position is both its layer index and its bit in
 * a camera mask.
 */
#include "platform/draw/RenderLayers.h"

namespace cryptmoor::platform {

RenderLayers::RenderLayers() : names{"Default", "Level", "Level UI", "Roulette", "UI"} {}

int RenderLayers::Register(const std::string& name) {
  int existing = Index(name);
  if (existing >= 0) return existing;
  // Index 31 is the last that fits the 32-bit shift in Mask.
  if (names.size() >= 32) return -1;
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

int RenderLayers::Index(const std::string& name) const {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& RenderLayers::Name(int index) const {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : none;
}

uint32_t RenderLayers::Mask(std::initializer_list<const char*> list) const {
  uint32_t mask = 0;
  for (const char* n : list) {
    int i = Index(n);
    // Unknown names add no bit; "Default" and "UI" together give bits 0 and 4, so 17.
    if (i >= 0) mask |= 1u << i;
  }
  return mask;
}

}  // namespace cryptmoor::platform
