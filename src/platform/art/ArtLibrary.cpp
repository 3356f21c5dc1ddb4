/*
 * Turns sprite ids into pictures in the texture atlas and caches them. Find tries the procedural
 * textures for ids starting with tex/ or ui/, then the catalog, then an icon of that name, and
 * falls back to a placeholder. Render draws a look through its painter or through Compose, which
 * layers badge, outline and icon, and Store copies the pixels into the atlas. Requested sizes are
 * rounded to fixed steps, so nearby sizes share one cached picture.
 */
#include "platform/art/ArtLibrary.h"

#include "platform/art/IconRasterizer.h"
#include "platform/art/PaintKit.h"
#include "platform/art/Painters.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cryptmoor::platform {

namespace {
// Inside test of a badge shape in [-1, 1]² (y downwards).
bool InsideBadge(BadgeShape shape, float x, float y) {
  // Takes half width, half height and corner radius; the distance counts only beyond the corner's
  // centre. For Rounded, the point (0.8, 0.8) lies 0.2 past 0.6 on both axes, and 0.08 is within
  // the squared radius of 0.09, so it is inside.
  auto roundRect = [&](float hw, float hh, float r) {
    float dx = std::max(std::abs(x) - (hw - r), 0.0f), dy = std::max(std::abs(y) - (hh - r), 0.0f);
    return std::abs(x) <= hw && std::abs(y) <= hh && dx * dx + dy * dy <= r * r;
  };
  switch (shape) {
    case BadgeShape::None: return false;
    case BadgeShape::Circle: return x * x + y * y <= 0.94f * 0.94f;
    case BadgeShape::Rounded: return roundRect(0.9f, 0.9f, 0.3f);
    case BadgeShape::Square: return roundRect(0.92f, 0.92f, 0.08f);
    case BadgeShape::Diamond: return std::abs(x) + std::abs(y) <= 0.98f;
    case BadgeShape::Card: return roundRect(0.7f, 0.96f, 0.14f);
    case BadgeShape::Shield:
      if (y < -0.9f || std::abs(x) > 0.86f) return false;
      if (y <= 0.15f) return true;
      // Below 0.15 the sides follow a half ellipse that closes at y = 0.98. Halfway down, at
      // 0.565, the half width is 0.86 times the root of 0.75, about 0.745.
      return std::abs(x) <= 0.86f * std::sqrt(std::max(0.0f, 1.0f - ((y - 0.15f) / 0.83f) * ((y - 0.15f) / 0.83f)));
  }
  return false;
}

// The share of the pixel at (px, py) that the shape covers, from 0 to 1. Dividing by a shrink
// below 1 makes the shape smaller: at 0.91 the circle's radius falls from 0.94 to about 0.855.
float Coverage(BadgeShape shape, float px, float py, float size, float shrink) {
  auto inside = [&](float sx, float sy) {
    return InsideBadge(shape, (sx / size * 2 - 1) / shrink, (sy / size * 2 - 1) / shrink);
  };
  // Pixels wholly inside or outside (all four corners agree) need no supersampling; only edges do.
  // (The shapes are convex or nearly so at pixel scale, so the corners tell.)
  const int corners = inside(px, py) + inside(px + 1, py) + inside(px, py + 1) + inside(px + 1, py + 1);
  if (corners == 4) return 1.0f;
  // A diamond's tip can lie within a pixel whose four corners are all outside, so it is still
  // sampled.
  if (corners == 0 && shape != BadgeShape::Diamond) return 0.0f;
  int hits = 0;
  for (int sy = 0; sy < 3; ++sy) {
    for (int sx = 0; sx < 3; ++sx) hits += inside(px + (sx + 0.5f) / 3.0f, py + (sy + 0.5f) / 3.0f);
  }
  return hits / 9.0f;
}
}  // namespace

ArtLibrary::ArtLibrary(TextureAtlas& atlas) : atlas(atlas) {
  catalog.SetParamCheck([](const SpriteLook& look, const std::string& path,
                           const std::function<void(const std::string&, const std::string&)>& fail) {
    Painters::Check(look, path, fail);
  });
}

// Picks the smallest step that is not below the request: 50 gives 64, 96 stays 96, and 2000 gives
// the largest, 1024.
int ArtLibrary::RasterStep(float pixels) {
  static const int steps[] = {24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024};
  if (pixels <= 0) return 64;
  for (int s : steps) {
    if (s >= pixels) return s;
  }
  return 1024;
}

RgbaImage ArtLibrary::Compose(const SpriteLook& look, int size) const {
  auto body = icons.Body(look.icon);
  if (!body) return {};
  const bool badge = look.badge != BadgeShape::None;
  // On a badge the icon takes 64% of the side: a size of 128 gives 82 pixels, set in by 23.
  const int iconSize = badge ? int(std::lround(size * 0.64f)) : size;
  RgbaImage icon = paint::IconWithHoles(icons, look.icon, iconSize);
  if (icon.Empty()) return {};
  if (look.flipX || look.rotate != 0) {
    // Turned about the centre, sampled back to front (nearest is enough at the raster size).
    RgbaImage turned(iconSize, iconSize);
    const float a = look.rotate * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
    const float c = (iconSize - 1) * 0.5f;
    for (int y = 0; y < iconSize; ++y) {
      for (int x = 0; x < iconSize; ++x) {
        const float dx = x - c, dy = y - c;
        float sx = ca * dx - sa * dy, sy = sa * dx + ca * dy;  // inverse of a counter-clockwise turn (y down)
        // The flip is undone after the turn, so the result is the icon mirrored first and then
        // turned.
        if (look.flipX) sx = -sx;
        const int ix = int(std::lround(sx + c)), iy = int(std::lround(sy + c));
        if (ix < 0 || iy < 0 || ix >= iconSize || iy >= iconSize) continue;
        std::copy_n(icon.At(ix, iy), 4, turned.At(x, y));
      }
    }
    icon = std::move(turned);
  }
  // The shape (and with `inked` its holes) is what the outline follows.
  auto cover = [&](int x, int y) {
    // The icon serves as a mask: the fourth byte is the shape's coverage, and a non-zero first
    // byte marks a hole, which counts as solid when inked.
    const uint8_t* p = icon.At(x, y);
    return (look.inked && p[0]) ? 1.0f : p[3] * (1.0f / 255.0f);
  };
  RgbaImage out(size, size);
  if (badge) {
    const float rim = 0.09f;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // The rim is the band between the full shape and the same shape at 91%. The inner coverage
        // is the blend factor from rim to face, which also smooths the edge between them.
        float outer = Coverage(look.badge, float(x), float(y), float(size), 1.0f);
        if (outer <= 0) continue;
        float inner = Coverage(look.badge, float(x), float(y), float(size), 1.0f - rim);
        float vy = (y + 0.5f) / size;
        // Lit from above: the face lightens towards the top, the rim catches the light there too.
        Color face = look.badgeColor.Shade(0.12f - vy * 0.22f);
        Color rimC = look.badgeRim.Shade(0.2f - vy * 0.4f);
        Color c = rimC.Lerp(face, inner);
        c.a = outer;
        out.Set(x, y, c);
      }
    }
  }
  const int off = (size - iconSize) / 2;
  // The width is given for ICON_REFERENCE_SIZE and scaled with the sprite; at a quarter pixel or
  // less no outline is drawn.
  const float ow = look.outlineWidth * size / ICON_REFERENCE_SIZE;
  if (look.outline.a > 0 && ow > 0.25f) {
    // A ring of the outline's width round the icon's shape (and its inked holes).
    const int r = int(std::ceil(ow)) + 1;
    // Works only on the icon plus room for the ring, clamped to the sprite. With size 128, icon 82
    // and width 3, r is 4 and the window runs from 19 to 109, so n is 90.
    const int lo = std::max(0, off - r), hi = std::min(size, off + iconSize + r), n = hi - lo;
    std::vector<float> shape(size_t(n) * n, 0.0f);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const int ix = x + lo - off, iy = y + lo - off;
        if (ix >= 0 && iy >= 0 && ix < iconSize && iy < iconSize) shape[size_t(y) * n + x] = cover(ix, iy);
      }
    }
    const std::vector<float> ring = paint::OutlineAlpha(shape, n, n, ow);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        if (const float a = ring[size_t(y) * n + x]; a > 0)
          out.Blend(x + lo, y + lo, look.outline.WithAlpha(look.outline.a * a));
      }
    }
  }
  const Color holeInk = look.color.Shade(-0.72f);
  for (int y = 0; y < iconSize; ++y) {
    for (int x = 0; x < iconSize; ++x) {
      // The ink goes under the icon's own colour, so partly covered edge pixels blend into the ink
      // and not into the badge.
      if (look.inked && icon.At(x, y)[0]) out.Blend(x + off, y + off, holeInk.WithAlpha(look.color.a));
      float a = icon.Alpha(x, y);
      if (a <= 0) continue;
      // A soft vertical gradient keeps flat icons from looking pasted on.
      float shade = 0.1f - 0.22f * (y + 0.5f) / iconSize;
      out.Blend(x + off, y + off, look.color.Shade(shade).WithAlpha(look.color.a * a));
    }
  }
  return out;
}

int ArtLibrary::MaxRaster(const SpriteLook& look) {
  return look.paint.empty() ? ICON_MAX_RASTER : Painters::MaxRaster(look.paint);
}

// The longer side gets the step and the other follows in proportion: a 200 by 100 look asked for
// at 100 pixels gives 128 by 64, if its maximum allows 128. The floor of 1 keeps a very thin
// sprite from rounding to nothing.
std::pair<int, int> ArtLibrary::RasterSize(const SpriteLook& look, float pixelSize) {
  const float longSide = std::max(look.size.x, look.size.y);
  const int step = std::min(RasterStep(pixelSize), MaxRaster(look));
  const int w = std::max(1, int(std::lround(step * look.size.x / longSide)));
  const int h = std::max(1, int(std::lround(step * look.size.y / longSide)));
  return {w, h};
}

RgbaImage ArtLibrary::Render(const SpriteLook& look, float pixelSize) const {
  auto [w, h] = RasterSize(look, pixelSize);
  if (!look.paint.empty()) return Painters::Paint(look, w, h, icons, &catalog);
  const int side = std::min(w, h);
  RgbaImage square = Compose(look, side);
  if (square.Empty() || w == h) return square;
  // A non-square icon sprite: the icon centred in its box.
  RgbaImage out(w, h);
  const int ox = (w - side) / 2, oy = (h - side) / 2;
  for (int y = 0; y < side; ++y) std::copy_n(square.At(0, y), side * 4, out.At(ox, oy + y));
  return out;
}

bool ArtLibrary::Resolves(const std::string& id, std::string* why) const {
  auto say = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if ((id.rfind("tex/", 0) == 0 || id.rfind("ui/", 0) == 0) &&
      std::find(ProceduralTextures::Ids().begin(), ProceduralTextures::Ids().end(), id) !=
          ProceduralTextures::Ids().end())
    return true;
  const SpriteLook* look = catalog.Find(id);
  if (!look) return icons.Has(id) ? true : say("no sprite \"" + id + "\" in the catalog");
  if (!look->paint.empty()) return Painters::Has(look->paint) ? true : say("unknown painter \"" + look->paint + "\"");
  if (!icons.Loaded()) return say("the icon collection is not loaded");
  return icons.Has(look->icon) ? true : say("no icon \"" + look->icon + "\" in the icon collection");
}

ArtLibrary::Placement ArtLibrary::PlacementOf(const std::string& id) const {
  Placement p;
  if (const SpriteLook* look = catalog.Find(id)) p = {look->size, look->pivot, look->anchor};
  return p;
}

SpriteFrame ArtLibrary::Store(const RgbaImage& image, float refW, float refH, const ProceduralSprite* borders) {
  SpriteFrame f;
  f.region = atlas.Allocate(image.width, image.height);
  if (!f.region.Valid()) return f;
  atlas.Write(f.region, image.pixels.data());
  f.width = refW, f.height = refH;
  if (borders)
    f.borderL = borders->borderL, f.borderT = borders->borderT, f.borderR = borders->borderR,
    f.borderB = borders->borderB;
  return f;
}

SpriteFrame ArtLibrary::Find(const std::string& id, float pixelSize) {
  Entry& entry = cache[id];
  if (!entry.checked) {
    // The procedural lookup is made once per id. A hit has a single natural size, so later calls
    // return it whatever pixel size they ask for.
    entry.checked = true;
    if (id.rfind("tex/", 0) == 0 || id.rfind("ui/", 0) == 0) {
      if (auto procedural = ProceduralTextures::ById(id)) {
        entry.procedural = true;
        entry.natural =
            Store(procedural->image, float(procedural->image.width), float(procedural->image.height), &*procedural);
      }
    }
  }
  if (entry.procedural) return entry.natural;
  const SpriteLook* look = catalog.Find(id);
  // The cache key must match the step Render picks. Requests for 70 and 90 pixels both use 96
  // where the maximum allows it, and so share one picture.
  const int step = std::min(RasterStep(pixelSize), look ? MaxRaster(*look) : ICON_MAX_RASTER);
  if (auto it = entry.steps.find(step); it != entry.steps.end()) return it->second;
  SpriteLook plain;
  if (!look && icons.Has(id)) {
    plain.icon = id;
    look = &plain;
  }
  RgbaImage image = look ? Render(*look, pixelSize) : RgbaImage{};
  if (image.Empty()) {
    if (reportedMissing.insert(id).second) spdlog::warn("art: no picture for sprite id '{}'", id);
    // A dim square with a bright corner: visible, never mistaken for real art.
    image = RgbaImage(16, 16);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x)
        image.Set(x, y, (x < 5 && y < 5) ? Color::Rgb8(230, 60, 200) : Color::Rgb8(60, 30, 55));
    }
  }
  // The frame carries the look's size and not the raster's, so a sharper step does not change its
  // measures.
  const Vec2 size = look && !image.Empty() ? look->size : Vec2{ICON_REFERENCE_SIZE, ICON_REFERENCE_SIZE};
  return entry.steps[step] = Store(image, size.x, size.y, nullptr);
}

int ArtLibrary::Prewarm(int size) {
  int built = 0;
  // Goes through Find, so a picture already cached at this step is counted but not drawn again.
  for (auto& [id, look] : catalog.All()) {
    if (Find(id, float(size)).Valid()) ++built;
  }
  return built;
}

}  // namespace cryptmoor::platform
