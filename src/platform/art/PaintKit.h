#pragma once
// What the painters share: reading parameters strictly, a cairo surface that becomes an RgbaImage, inked
// shapes (a fill lit from above and a dark outline, the look of the recoloured icons) and icons drawn into
// a picture.
#include "platform/art/IconSet.h"
#include "platform/art/Painters.h"
#include "platform/art/RgbaImage.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <set>
#include <vector>
#include <string>

namespace cryptmoor::platform::paint {

// Reads a painter's parameters; with a `fail` every unknown or wrong member is reported, without one
// (painting) a wrong member quietly takes its default.
class Params {
 public:
  Params(const nlohmann::json& j, std::string path, const Painters::Fail* fail)
      : j(j), path(std::move(path)), fail(fail) {}
  Color Col(const char* key, Color def);
  float Num(const char* key, float def, float lo, float hi);
  int Int(const char* key, int def, int lo, int hi) { return int(Num(key, float(def), float(lo), float(hi))); }
  bool Flag(const char* key, bool def);
  std::string Choice(const char* key, const std::string& def, std::initializer_list<const char*> allowed);
  std::string Text(const char* key, const std::string& def);
  // Reports members nobody read.
  void Finish();

  // The picture's size in its own units (the sprite's size) and the catalog, for painters that draw
  // another sprite inside theirs.
  Vec2 units{64, 64};
  const SpriteCatalog* catalog = nullptr;

 private:
  void Bad(const char* key, const std::string& what);
  const nlohmann::json& j;
  std::string path;
  const Painters::Fail* fail;
  std::set<std::string> used;
};

// A cairo ARGB surface in design units: `unitsW` × `unitsH` map onto the w × h pixels, y down.
class Canvas {
 public:
  Canvas(int w, int h, float unitsW, float unitsH);
  Canvas(const RgbaImage& base, float unitsW, float unitsH);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr = nullptr;
  float scale = 1;  // pixels per unit
  int w = 0, h = 0;
  RgbaImage Image() const;

 private:
  cairo_surface_t* surface = nullptr;
};

void Source(cairo_t* cr, Color c);
// Fills the current path with `c` lit from above (over the path's own height), then outlines it.
void Ink(cairo_t* cr, Color c, float outline = 1.2f, Color ink = Color::Rgb8(20, 13, 10));
// Same without an outline.
void Shade(cairo_t* cr, Color c, float light = 0.12f, float dark = -0.2f);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// An icon of the set in a square of `size` units centred on (cx, cy); `inked` fills its holes darker.
void Icon(Canvas& c, const IconSet& icons, const std::string& name, double cx, double cy, double size, Color color,
          bool inked = true, float outline = 1.0f, bool flipX = false, float rotate = 0);
// Icons a painter asked for that the collection lacks (logged once each; the art tests expect none).
std::set<std::string>& MissingIcons();
// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1 (light falling in).
void FillFade(cairo_t* cr, double y0, double y1, Color top, Color bottom);
// A soft radial glow.
void Glow(cairo_t* cr, double cx, double cy, double r, Color c);

// Tileable value noise in [0, 1] over a 256-unit period (precomputed once), cheap enough per pixel.
float Noise(float x, float y, int octave = 0);
float Fbm(float x, float y, int octaves = 4);
// The same with a period in lattice units, for pictures that must tile.
float NoiseP(float x, float y, int octave, int period);
float FbmP(float x, float y, int octaves, int period);
// Alpha of a `width`-pixel ring round a shape (coverage 0..1, w × h), the shape included; linear in the
// picture's size whatever the width.
std::vector<float> OutlineAlpha(const std::vector<float>& shape, int w, int h, float width);
uint32_t Hash(int32_t x, int32_t y, uint32_t seed);
float Hash01(int32_t x, int32_t y, uint32_t seed);

// Runs `rows(y0, y1)` over [0, h) in a few bands at once: per-pixel painting is pure, and a room's stone
// is a few hundred thousand pixels the player waits for on a floor's first frame.
void ParallelRows(int h, const std::function<void(int, int)>& rows);

// Icon alpha with the enclosed holes marked: 1 = shape, 2 = hole, 0 = outside.
RgbaImage IconWithHoles(const IconSet& icons, const std::string& name, int size);

}  // namespace cryptmoor::platform::paint
