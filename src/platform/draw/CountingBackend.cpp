/*
 * Tallies a submitted frame: each call overwrites the per-frame counts, while `frames` keeps
 * growing.
 */
#include "platform/draw/CountingBackend.h"

namespace cryptmoor::platform {

void CountingBackend::Submit(const DrawList& list, TextureAtlas& atlas) {
  drawCalls = list.Batches().size();
  vertices = list.Vertices().size();
  passes = list.Passes().size();
  for (auto& pass : list.Passes()) {
    // A pass with effects adds one call, or two when it blurs.
    if (pass.effects.Any()) drawCalls += pass.effects.blur > 0 ? 2 : 1;
  }
  uploads = 0;
  for (int page = 0; page < atlas.PageCount(); ++page) {
    if (atlas.TakeDirty(page)) ++uploads;
  }
  ++frames;
}

}  // namespace cryptmoor::platform
