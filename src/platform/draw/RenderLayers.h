#pragma once
// Named render layers (up to 32): nodes carry an index, cameras a mask of the layers they show.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace cryptmoor::platform {

class RenderLayers {
 public:
  RenderLayers();
  // The index of `name`, registering it when new; -1 when all 32 are taken.
  int Register(const std::string& name);
  // -1 for an unknown name.
  int Index(const std::string& name) const;
  const std::string& Name(int index) const;
  uint32_t Mask(std::initializer_list<const char*> names) const;

 private:
  std::vector<std::string> names;
};

}  // namespace cryptmoor::platform
