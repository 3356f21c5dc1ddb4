#pragma once
// Everything the game draws from pictures (icons, procedural panels, glyphs) lives in a few large RGBA
// pages, so a whole screen can be drawn in a handful of batches. Regions are packed on shelves and written
// from the CPU; the renderer uploads only the part of a page that changed since the last frame.
#include "platform/draw/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cryptmoor::platform {

struct AtlasRegion {
  int page = -1;
  int x = 0, y = 0, w = 0, h = 0;
  bool Valid() const { return page >= 0; }
  Rect AsRect() const { return {float(x), float(y), float(w), float(h)}; }
};

class TextureAtlas {
 public:
  static constexpr int PADDING = 3;  // transparent border kept around every region (outline shaders sample it)

  explicit TextureAtlas(int pageSize = 2048);

  // Reserves w × h pixels; a new page is opened when the current ones are full. Regions larger than a page
  // are refused (invalid region).
  AtlasRegion Allocate(int w, int h);
  // Copies straight (not premultiplied) RGBA rows into the region.
  void Write(const AtlasRegion& region, const uint8_t* rgba);
  // Region of opaque white used by shapes and flat panels, so they batch with pictures.
  AtlasRegion WhitePixel() const { return white; }
  Rect WhiteUv() const { return {white.x + 1.0f, white.y + 1.0f, 0.0f, 0.0f}; }

  int PageSize() const { return pageSize; }
  int PageCount() const { return static_cast<int>(pages.size()); }
  const std::vector<uint8_t>& Pixels(int page) const { return pages[page].pixels; }
  // The changed part of a page since the last TakeDirty, if any.
  std::optional<Rect> TakeDirty(int page);
  // Every page counts as changed: a second backend (a screenshot's) uploads them whole.
  void MarkAllDirty();
  uint64_t Revision() const { return revision; }
  size_t UsedPixels() const { return used; }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    std::vector<uint8_t> pixels;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    int dirtyL = 0, dirtyT = 0, dirtyR = 0, dirtyB = 0;
    bool dirty = false;
  };
  bool TryPlace(Page& page, int w, int h, int& outX, int& outY);
  void AddPage();

  int pageSize;
  std::vector<Page> pages;
  AtlasRegion white;
  uint64_t revision = 0;
  size_t used = 0;
};

}  // namespace cryptmoor::platform
