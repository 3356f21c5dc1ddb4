#pragma once
// Where a finished draw list goes: the window (SfmlBackend) or a counter for benchmarks and tests.
#include "platform/draw/DrawList.h"
#include "platform/draw/TextureAtlas.h"

namespace cryptmoor::platform {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Submit(const DrawList& list, TextureAtlas& atlas) = 0;
};

}  // namespace cryptmoor::platform
