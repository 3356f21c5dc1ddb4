#pragma once
// A backend that draws nothing and counts what a GPU would have been asked to do.
#include "platform/draw/RenderBackend.h"

#include <cstddef>

namespace cryptmoor::platform {

class CountingBackend : public RenderBackend {
 public:
  void Submit(const DrawList& list, TextureAtlas& atlas) override;

  size_t drawCalls = 0;  // of the last frame: batches plus the composites of effect passes
  size_t vertices = 0;
  size_t passes = 0;
  size_t uploads = 0;  // atlas pages re-uploaded
  size_t frames = 0;
};

}  // namespace cryptmoor::platform
