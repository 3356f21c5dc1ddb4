/*
 * Packs pictures into square RGBA pages in memory and tracks which part of each page has changed.
 * Allocate finds room on a shelf, Write copies pixels there and widens the page's dirty rectangle,
 * and TakeDirty hands that rectangle out and clears the flag. Space is handed out but not
 * reclaimed.
 */
#include "platform/draw/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace cryptmoor::platform {

// With at least 64 pixels a side, the padded white block (10 × 10) is sure to fit on the first
// page.
TextureAtlas::TextureAtlas(int size) : pageSize(std::max(64, size)) {
  AddPage();
  white = Allocate(4, 4);
  std::vector<uint8_t> px(4 * 4 * 4, 255);
  Write(white, px.data());
}

void TextureAtlas::AddPage() {
  Page page;
  // Zeroed pixels are what makes the padding transparent, as Write does not touch it.
  page.pixels.assign(static_cast<size_t>(pageSize) * pageSize * 4, 0);
  pages.push_back(std::move(page));
}

bool TextureAtlas::TryPlace(Page& page, int w, int h, int& outX, int& outY) {
  // Best-fitting existing shelf first: short glyphs should not waste a tall icon shelf.
  Shelf* best = nullptr;
  for (auto& shelf : page.shelves) {
    if (shelf.height >= h && shelf.x + w <= pageSize && (!best || shelf.height < best->height)) best = &shelf;
  }
  // A shelf is taken right away only if it wastes little height: for h = 20 it may be up to 34
  // tall. A taller one is the fallback below, once the page has no rows left for a new shelf.
  if (best && best->height <= h + h / 2 + 4) {
    outX = best->x;
    outY = best->y;
    best->x += w;
    return true;
  }
  if (page.nextShelfY + h <= pageSize) {
    page.shelves.push_back({page.nextShelfY, h, w});
    outX = 0;
    outY = page.nextShelfY;
    page.nextShelfY += h;
    return true;
  }
  if (best) {
    outX = best->x;
    outY = best->y;
    best->x += w;
    return true;
  }
  return false;
}

AtlasRegion TextureAtlas::Allocate(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  int pw = w + 2 * PADDING, ph = h + 2 * PADDING;
  if (pw > pageSize || ph > pageSize) return {};
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    int x = 0, y = 0;
    if (TryPlace(pages[i], pw, ph, x, y)) {
      used += static_cast<size_t>(w) * h;
      return {i, x + PADDING, y + PADDING, w, h};
    }
  }
  AddPage();
  int x = 0, y = 0;
  // Cannot fail: the padded size was checked against pageSize and the page is empty.
  TryPlace(pages.back(), pw, ph, x, y);
  used += static_cast<size_t>(w) * h;
  return {static_cast<int>(pages.size()) - 1, x + PADDING, y + PADDING, w, h};
}

// `rgba` must hold w * h * 4 bytes with no gap between rows.
void TextureAtlas::Write(const AtlasRegion& region, const uint8_t* rgba) {
  if (!region.Valid() || region.page >= PageCount()) return;
  Page& page = pages[region.page];
  for (int row = 0; row < region.h; ++row) {
    std::memcpy(&page.pixels[(static_cast<size_t>(region.y + row) * pageSize + region.x) * 4],
                rgba + static_cast<size_t>(row) * region.w * 4, static_cast<size_t>(region.w) * 4);
  }
  if (!page.dirty) {
    page.dirty = true;
    page.dirtyL = region.x, page.dirtyT = region.y;
    page.dirtyR = region.x + region.w, page.dirtyB = region.y + region.h;
  } else {
    // There is one rectangle per page, so small writes in opposite corners mark nearly everything
    // between them as changed.
    page.dirtyL = std::min(page.dirtyL, region.x);
    page.dirtyT = std::min(page.dirtyT, region.y);
    page.dirtyR = std::max(page.dirtyR, region.x + region.w);
    page.dirtyB = std::max(page.dirtyB, region.y + region.h);
  }
  ++revision;
}

std::optional<Rect> TextureAtlas::TakeDirty(int index) {
  if (index < 0 || index >= PageCount() || !pages[index].dirty) return std::nullopt;
  Page& p = pages[index];
  // The next Write starts a new rectangle, so the caller must use the returned one or that change
  // is lost to it.
  p.dirty = false;
  return Rect{float(p.dirtyL), float(p.dirtyT), float(p.dirtyR - p.dirtyL), float(p.dirtyB - p.dirtyT)};
}

void TextureAtlas::MarkAllDirty() {
  for (Page& p : pages) {
    p.dirty = true;
    p.dirtyL = p.dirtyT = 0;
    p.dirtyR = p.dirtyB = pageSize;
  }
}

}  // namespace cryptmoor::platform
