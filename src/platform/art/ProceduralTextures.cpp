/*
 * Generates the interface's textures and framed widgets pixel by pixel from an integer hash, so an
 * id gives the same picture whenever it is asked for. The hash feeds lattice noise, the noise is
 * summed into octaves, and the stone, wood and parchment makers colour their pixels from both.
 * ById turns an id into a sprite: it either returns such a texture, uses one as the face of a
 * bevelled frame, or computes a simple shape directly. Nothing is cached, so each ById call paints
 * its picture again.
 */
#include "platform/art/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace cryptmoor::platform {

uint32_t ProceduralTextures::Hash(int32_t x, int32_t y, uint32_t seed) {
  // Casting to unsigned first makes negative coordinates and overflowing products wrap in a
  // defined way, which keeps the result the same everywhere.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

namespace {
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  return ProceduralTextures::Hash(x, y, seed);
}
float Hash01(int32_t x, int32_t y, uint32_t seed) {
  // Keeps the low 24 bits, which a float holds exactly; both 0 and 1 can occur.
  return (Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}
float Smooth(float t) {
  // The slope is zero at 0 and at 1, so neighbouring noise cells join without a visible crease.
  // For example, 0.25 becomes 0.156.
  return t * t * (3 - 2 * t);
}
float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Coverage of a rounded rectangle at pixel centre (x, y), antialiased over one pixel; `d` gets the distance
// inside the edge (negative outside).
float RoundRect(float x, float y, float l, float t, float r, float b, float radius, float* d = nullptr) {
  // std::clamp needs its low bound not above the high one, so the radius may be at most half the
  // shorter side. The clamped point is the corner circle's centre and matters only in the corners:
  // in a 96 × 64 box with radius 12, pixel centre (0.5, 0.5) lies 16.26 from (12, 12), so `inside`
  // is -4.26 and coverage is 0.
  float cx = std::clamp(x, l + radius, r - radius), cy = std::clamp(y, t + radius, b - radius);
  float dx = x - cx, dy = y - cy;
  float inside;
  if (x >= l + radius && x <= r - radius)
    inside = std::min(y - t, b - y);
  else if (y >= t + radius && y <= b - radius)
    inside = std::min(x - l, r - x);
  else
    inside = radius - std::sqrt(dx * dx + dy * dy);
  if (d) *d = inside;
  return Clamp01(inside + 0.5f);
}

// ById fills the members up to rimLight by position, so their order matters; the later ones have
// defaults and are set by name where a widget differs.
struct Frame {
  int w, h;
  float radius;
  float rim;  // outer rim width
  std::function<Color(int, int)> fill;
  Color rimColor, rimLight;
  float bevel = 6;
  bool innerLine = false;
  Color innerLineColor{};
  bool topOnly = false;  // tab: rounded at the top only
};

RgbaImage DrawFrame(const Frame& f) {
  RgbaImage img(f.w, f.h);
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float d;
      // For a tab the box ends one radius below the image, which puts the lower corners and the
      // lower rim out of sight. With height 56 and radius 14 the last row is still 14.5 inside the
      // edge, past the rim of 3 and the bevel of 6.
      float bottom = f.topOnly ? f.h + f.radius : float(f.h);
      float cov = RoundRect(px, py, 0, 0, float(f.w), bottom, f.radius, &d);
      if (cov <= 0) continue;
      Color c;
      // Also takes the antialiased pixels just outside the edge, where d lies between -0.5 and 0,
      // so the border fades out in the rim's colour.
      if (d < f.rim) {
        // A metal rim, lit from the top-left.
        float light = Clamp01(0.5f + (f.h * 0.5f - py) / f.h * 0.8f);
        // The light depends on height alone, from about 0.9 at the top to 0.1 at the bottom, and
        // is strongest along the middle of the rim, falling to half at either side of it.
        c = f.rimColor.Lerp(f.rimLight, light * Clamp01(1.0f - std::abs(d - f.rim * 0.5f) / f.rim));
      } else {
        c = f.fill(x, y);
        float depth = d - f.rim;
        if (depth < f.bevel) {
          // Inner shadow along the rim gives the face some depth.
          float k = 1.0f - depth / f.bevel;
          // Next to the rim, where k is 1, the total shade is 0.12 - 0.18 = -0.06 in the upper
          // half and -0.22 - 0.18 = -0.40 in the lower; both fade to nothing at the bevel's depth.
          float topLeft = (py < f.h * 0.5f) ? 0.12f : -0.22f;
          c = c.Shade(topLeft * k - 0.18f * k);
        }
        if (f.innerLine && depth >= 1.5f && depth < 3.0f) c = c.Lerp(f.innerLineColor, 0.75f);
      }
      // Set last, so coverage replaces whatever alpha the fill and the blends left.
      c.a = cov;
      img.Set(x, y, c);
    }
  }
  return img;
}

// The same border goes on all four sides. For the framed widgets ById passes one at least as wide
// as the corner radius and as rim plus bevel (the panel: 30 against 14 and 7 + 14), so corners and
// edge shading stay within it; keep that when changing a frame.
ProceduralSprite Sprite(RgbaImage img, float border) {
  return {std::move(img), border, border, border, border};
}
}  // namespace

float ProceduralTextures::Noise(float x, float y, uint32_t seed, int period) {
  // floor, unlike a plain cast, rounds down for negative input too, so the fractions stay within 0
  // to 1.
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = Smooth(x - ix), fy = Smooth(y - iy);
  auto at = [&](int i, int j) {
    // Wraps lattice indices into [0, period), negatives included: with period 4, index -1 becomes
    // 3. The period must not be zero, hence the max(1, ...) in the texture makers.
    return Hash01(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float ProceduralTextures::Fbm(float x, float y, uint32_t seed, int octaves, int period) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, seed + o * 17, period) * amp;
    norm += amp;
    // The period doubles along with the frequency, so each octave repeats over the same distance
    // as the first. Dividing by the summed amplitudes (0.875 for three octaves) keeps the result
    // in 0 to 1, and needs at least one octave.
    x *= 2, y *= 2, period *= 2, amp *= 0.5f;
  }
  return sum / norm;
}

RgbaImage ProceduralTextures::Stone(int w, int h, uint32_t seed) {
  RgbaImage img(w, h);
  const int cell = 40;
  // Rounds to a whole number of cells and stretches them to fit: 256 pixels give 6 cells of about
  // 42.7, not 40.
  const int gx = std::max(1, w / cell), gy = std::max(1, h / cell);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float best = 1e9f, second = 1e9f;
      int bestId = 0;
      int cx = x * gx / w, cy = y * gy / h;
      for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
          int ci = cx + i, cj = cy + j;
          // The wrapped index picks the random offset while the unwrapped one places the point, so
          // cobbles cut by one edge continue at the opposite edge. Offsets of 0.2 to 0.8 of a cell
          // keep the points of side-by-side cells at least 0.4 of a cell apart.
          int wi = (ci % gx + gx) % gx, wj = (cj % gy + gy) % gy;
          float fx = (ci + 0.2f + 0.6f * Hash01(wi, wj, seed)) * (float(w) / gx);
          float fy = (cj + 0.2f + 0.6f * Hash01(wi, wj, seed + 9)) * (float(h) / gy);
          float dx = x - fx, dy = y - fy;
          float dist = std::sqrt(dx * dx + dy * dy);
          if (dist < best)
            second = best, best = dist, bestId = wi * 131 + wj;
          else if (dist < second)
            second = dist;
        }
      }
      // Zero where two cobble centres are equally near, growing towards either centre. Up to 1.5
      // the pixel is pure mortar, from 4.5 pure stone, and 3 is an even blend.
      float edge = second - best;
      // Hashing the cobble's id gives the whole cobble one tone; grain then varies it per pixel.
      float tone = Hash01(bestId, 7, seed);
      float grain = Fbm(x / 6.0f, y / 6.0f, seed + 3, 3, std::max(1, w / 6));
      Color stone = Color::Rgb8(58, 50, 44).Lerp(Color::Rgb8(86, 74, 62), tone * 0.7f + grain * 0.3f);
      stone = stone.Shade((grain - 0.5f) * 0.25f);
      Color mortar = Color::Rgb8(22, 17, 14);
      float m = Clamp01((edge - 1.5f) / 3.0f);
      Color c = mortar.Lerp(stone, m);
      // a faint highlight on the upper rim of each cobble
      if (m > 0 && m < 1 && Hash01(x, y, seed) > 0.2f) c = c.Shade(0.05f);
      c.a = 1;
      img.Set(x, y, c);
    }
  }
  return img;
}

RgbaImage ProceduralTextures::Wood(int w, int h, uint32_t seed) {
  RgbaImage img(w, h);
  const int plank = 32;
  for (int y = 0; y < h; ++y) {
    int row = y / plank;
    float inPlank = float(y % plank);
    float tone = Hash01(row, 3, seed);
    for (int x = 0; x < w; ++x) {
      // Noise is sampled more coarsely along x than along y, which draws the warp out along the
      // plank; adding the row to the seed gives each plank its own figure.
      float warp = Fbm(x / 40.0f, y / 9.0f, seed + row, 3, std::max(1, w / 40));
      float grain = 0.5f + 0.5f * std::sin((y + warp * 14.0f) * 0.9f + row * 2.1f);
      Color base = Color::Rgb8(78, 50, 30).Lerp(Color::Rgb8(112, 74, 44), tone);
      Color c = base.Shade((grain - 0.5f) * 0.22f + (warp - 0.5f) * 0.15f);
      // In each 32-pixel plank, rows 0 and 1 are the dark gap, row 2 is a lit edge and rows 30 and
      // 31 are shaded.
      if (inPlank < 1.5f)
        c = Color::Rgb8(30, 18, 11);
      else if (inPlank < 3.0f)
        c = c.Shade(0.12f);
      else if (inPlank > plank - 3)
        c = c.Shade(-0.25f);
      c.a = 1;
      img.Set(x, y, c);
    }
  }
  return img;
}

RgbaImage ProceduralTextures::Parchment(int w, int h, uint32_t seed) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float blot = Fbm(x / 48.0f, y / 48.0f, seed, 4, std::max(1, w / 48));
      float fibre = Fbm(x / 3.0f, y / 12.0f, seed + 5, 2, std::max(1, w / 3));
      // Blot values up to 0.35 keep the light colour, 0.6 goes 40% of the way to the brown, and
      // 0.975 or more reaches it.
      Color c = Color::Rgb8(222, 198, 150).Lerp(Color::Rgb8(176, 140, 92), Clamp01((blot - 0.35f) * 1.6f));
      c = c.Shade((fibre - 0.5f) * 0.08f);
      c.a = 1;
      img.Set(x, y, c);
    }
  }
  return img;
}

const std::vector<std::string>& ProceduralTextures::Ids() {
  // Kept by hand beside the branches of ById; a new id has to be added in both places.
  static const std::vector<std::string> ids{
      "tex/stone",       "tex/wood",          "tex/parchment", "ui/panel",     "ui/panel-parchment",
      "ui/button",       "ui/button-primary", "ui/slot",       "ui/bar-frame", "ui/bar-fill",
      "ui/tab",          "ui/toggle-box",     "ui/input",      "ui/circle",    "ui/glow",
      "ui/scroll-track", "ui/scroll-handle",  "ui/room-tile"};
  return ids;
}

std::optional<ProceduralSprite> ProceduralTextures::ById(const std::string& id) {
  const Color brass = Color::Rgb8(150, 112, 56), brassLight = Color::Rgb8(236, 200, 120);
  const Color iron = Color::Rgb8(52, 46, 42), ironLight = Color::Rgb8(128, 116, 104);
  if (id == "tex/stone") return Sprite(Stone(256, 256), 0);
  if (id == "tex/wood") return Sprite(Wood(256, 256), 0);
  if (id == "tex/parchment") return Sprite(Parchment(256, 256), 0);
  if (id == "ui/panel") {
    // The fill reads the texture at the frame's own pixel coordinates, so the two sizes must
    // match. The shared pointer keeps the texture alive inside the fill and lets std::function
    // copy it without copying pixels.
    auto stone = std::make_shared<RgbaImage>(Stone(128, 128, 11));
    Frame f{128, 128, 14, 7, [stone](int x, int y) { return stone->Get(x, y).Shade(-0.35f); }, iron, ironLight};
    f.bevel = 14;
    f.innerLine = true;
    f.innerLineColor = brass;
    return Sprite(DrawFrame(f), 30);
  }
  if (id == "ui/panel-parchment") {
    auto parch = std::make_shared<RgbaImage>(Parchment(128, 128, 12));
    Frame f{128,
            128,
            10,
            3,
            [parch](int x, int y) { return parch->Get(x, y); },
            Color::Rgb8(70, 44, 24),
            Color::Rgb8(120, 80, 44)};
    f.bevel = 18;
    return Sprite(DrawFrame(f), 26);
  }
  if (id == "ui/button" || id == "ui/button-primary") {
    bool primary = id == "ui/button-primary";
    auto wood = std::make_shared<RgbaImage>(Wood(96, 64, primary ? 21 : 22));
    Frame f{96,
            64,
            12,
            4,
            [wood, primary](int x, int y) {
              Color c = wood->Get(x, y);
              return primary ? c.Lerp(Color::Rgb8(190, 84, 36), 0.55f).Shade(0.08f) : c;
            },
            brass,
            brassLight};
    f.bevel = 8;
    return Sprite(DrawFrame(f), 22);
  }
  if (id == "ui/slot") {
    Frame f{64,
            64,
            8,
            2,
            [](int x, int y) {
              return Color::Rgb8(30, 24, 21).Shade(ProceduralTextures::Fbm(x / 8.0f, y / 8.0f, 4, 2) * 0.1f);
            },
            Color::Rgb8(90, 74, 58),
            Color::Rgb8(150, 126, 96)};
    f.bevel = 10;
    return Sprite(DrawFrame(f), 16);
  }
  if (id == "ui/bar-frame") {
    Frame f{64, 28, 8, 3, [](int, int) { return Color::Rgb8(20, 15, 13); }, iron, ironLight};
    f.bevel = 4;
    return Sprite(DrawFrame(f), 10);
  }
  if (id == "ui/bar-fill") {
    RgbaImage img(64, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 64; ++x) {
        float t = y / 19.0f;
        // The top five rows (t below 0.25) only follow the gradient; from row 5 a further -0.1
        // makes a step that reads as a gloss band, ending at -0.55 in the last row.
        Color c = Color::White().Shade(-0.45f * t + (t < 0.25f ? 0.0f : -0.1f));
        c.a = RoundRect(x + 0.5f, y + 0.5f, 0, 0, 64, 20, 6);
        img.Set(x, y, c);
      }
    }
    return Sprite(std::move(img), 8);
  }
  if (id == "ui/tab") {
    auto wood = std::make_shared<RgbaImage>(Wood(80, 56, 31));
    Frame f{80, 56, 14, 3, [wood](int x, int y) { return wood->Get(x, y).Shade(-0.1f); }, brass, brassLight};
    f.topOnly = true;
    return Sprite(DrawFrame(f), 18);
  }
  if (id == "ui/toggle-box") {
    Frame f{48, 48, 8, 3, [](int, int) { return Color::Rgb8(26, 20, 17); }, brass, brassLight};
    return Sprite(DrawFrame(f), 14);
  }
  if (id == "ui/input") {
    auto parch = std::make_shared<RgbaImage>(Parchment(96, 48, 41));
    Frame f{96,
            48,
            8,
            2,
            [parch](int x, int y) { return parch->Get(x, y).Shade(-0.12f); },
            Color::Rgb8(60, 40, 24),
            Color::Rgb8(110, 76, 44)};
    f.bevel = 8;
    return Sprite(DrawFrame(f), 14);
  }
  if (id == "ui/circle" || id == "ui/glow") {
    bool glow = id == "ui/glow";
    int s = glow ? 128 : 96;
    RgbaImage img(s, s);
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x) {
        float dx = x + 0.5f - s / 2.0f, dy = y + 0.5f - s / 2.0f;
        float r = std::sqrt(dx * dx + dy * dy) / (s / 2.0f);
        // Corner pixels have r above 1, and pow of a negative base with exponent 2.2 is NaN, so
        // the glow clamps first. For the circle, (1 - r) * s / 2 is the distance inside the edge
        // in pixels, which gives a one-pixel soft rim.
        float a = glow ? std::pow(Clamp01(1 - r), 2.2f) : Clamp01((1 - r) * s / 2.0f + 0.5f);
        img.Set(x, y, Color{1, 1, 1, a});
      }
    }
    return Sprite(std::move(img), 0);
  }
  if (id == "ui/scroll-track" || id == "ui/scroll-handle") {
    bool handle = id == "ui/scroll-handle";
    // Radius 9 in a width of 20 leaves a 2-pixel straight span; above 10 RoundRect's clamp bounds
    // would cross.
    Frame f{20,
            64,
            9,
            2,
            [handle](int, int) { return handle ? Color::Rgb8(170, 130, 70) : Color::Rgb8(24, 19, 16); },
            handle ? brass : iron,
            handle ? brassLight : ironLight};
    f.bevel = 3;
    return Sprite(DrawFrame(f), 9);
  }
  if (id == "ui/room-tile") {
    auto stone = std::make_shared<RgbaImage>(Stone(250, 150, 51));
    Frame f{250,
            150,
            10,
            5,
            [stone](int x, int y) { return stone->Get(x, y); },
            Color::Rgb8(26, 20, 17),
            Color::Rgb8(70, 60, 52)};
    f.bevel = 16;
    return Sprite(DrawFrame(f), 24);
  }
  return std::nullopt;
}

}  // namespace cryptmoor::platform
