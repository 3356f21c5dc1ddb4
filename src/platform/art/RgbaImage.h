/*
 * Holds a picture as one row-by-row byte array, four bytes a pixel, which callers fill through Set
 * or Blend and read through Get, Alpha or raw At pointers.
 */
#pragma once
// A CPU picture in straight (not premultiplied) RGBA, what the art library produces for the atlas.
#include "platform/draw/Color.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cryptmoor::platform {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  // No bounds check: x and y must lie inside the picture, and the same goes for Set and Get, which
  // use this.
  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  float Alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return At(x, y)[3] / 255.0f;
  }
  void Set(int x, int y, const Color& c) {
    uint32_t p = c.Packed();
    uint8_t* d = At(x, y);
    d[0] = p & 0xFF, d[1] = (p >> 8) & 0xFF, d[2] = (p >> 16) & 0xFF, d[3] = p >> 24;
  }
  Color Get(int x, int y) const {
    const uint8_t* s = At(x, y);
    return Color::Rgb8(s[0], s[1], s[2], s[3]);
  }
  // Source-over blend of `c` onto the pixel.
  void Blend(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
    Color d = Get(x, y);
    float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    // Colours are weighted by alpha and divided by the resulting alpha, as storage is straight:
    // half-opaque white over opaque black gives a = 1 and grey 0.5.
    Color out{(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
              (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
    Set(x, y, out);
  }
};

}  // namespace cryptmoor::platform
