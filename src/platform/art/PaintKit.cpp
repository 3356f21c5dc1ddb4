/*
 * Provides the tools for painting art: checked JSON parameters, a cairo canvas that converts to
 * and from straight-alpha images, shape and gradient helpers, outlined icons and tiling noise.
 * Params records the keys it is asked for, so Finish must come after the last read. The shape
 * helpers build or consume cairo's current path, which makes their order matter. Icon turns a
 * rasterized mask into a shaded, outlined picture in pixels, then draws it through the canvas
 * transform. The noise functions share one lattice table, which ParallelRows prepares before
 * splitting rows among threads.
 */
#include "platform/art/PaintKit.h"

#include "platform/art/IconRasterizer.h"
#include "platform/art/ProceduralTextures.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <thread>
#include <vector>

namespace cryptmoor::platform::paint {

// ---- parameters ---------------------------------------------------------------------------------------------

void Params::Bad(const char* key, const std::string& what) {
  // Without a callback, problems pass silently and the caller just gets its default.
  if (fail) (*fail)(path + "/params/" + key, what);
}

Color Params::Col(const char* key, Color def) {
  // Recorded even if the key is absent or its value is bad, so Finish does not report it a second
  // time as unknown.
  used.insert(key);
  if (!j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_string()) {
    Color c = Color::FromHex(v.get<std::string>(), Color::Clear());
    // Color::Clear() doubles as the mark of a failed parse, so that colour is accepted only when
    // spelled exactly "#00000000".
    if (c != Color::Clear() || v.get<std::string>() == "#00000000") return c;
  }
  Bad(key, "not a colour (#rrggbb or #rrggbbaa)");
  return def;
}

// Both limits are inclusive. A value outside them is reported and replaced by the default, not
// clamped: 1.5 in a range of 0 to 1 yields `def`.
float Params::Num(const char* key, float def, float lo, float hi) {
  used.insert(key);
  if (!j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_number() && v.get<float>() >= lo && v.get<float>() <= hi) return v.get<float>();
  Bad(key, fmt::format("not a number from {:g} to {:g}", lo, hi));
  return def;
}

bool Params::Flag(const char* key, bool def) {
  used.insert(key);
  if (!j.contains(key)) return def;
  if (j[key].is_boolean()) return j[key].get<bool>();
  Bad(key, "not true or false");
  return def;
}

std::string Params::Choice(const char* key, const std::string& def, std::initializer_list<const char*> allowed) {
  used.insert(key);
  if (!j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_string()) {
    for (const char* a : allowed) {
      if (v.get<std::string>() == a) return a;
    }
  }
  std::string list;
  for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
  Bad(key, "not one of " + list);
  return def;
}

std::string Params::Text(const char* key, const std::string& def) {
  used.insert(key);
  if (!j.contains(key)) return def;
  if (j[key].is_string()) return j[key].get<std::string>();
  Bad(key, "not a string");
  return def;
}

// Reports every key that no getter asked for, which catches misspelled names. Calling it before
// the last read would flag valid keys.
void Params::Finish() {
  if (!fail) return;
  for (auto& [key, value] : j.items()) {
    if (!used.count(key)) (*fail)(path + "/params/" + key, "unknown parameter");
  }
}

// ---- canvas -------------------------------------------------------------------------------------------------

Canvas::Canvas(int w, int h, float unitsW, float unitsH) : w(w), h(h) {
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surface);
  // Pixels per unit, taken from the width alone; Icon uses it to pick its raster size. A canvas
  // 256 px and 64 units wide gives 4.
  scale = w / unitsW;
  cairo_scale(cr, w / unitsW, h / unitsH);
}

Canvas::Canvas(const RgbaImage& base, float unitsW, float unitsH) : Canvas(base.width, base.height, unitsW, unitsH) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint8_t* s = base.At(x, y);
      const uint32_t a = s[3];
      // Cairo stores colour premultiplied by alpha, RgbaImage stores it straight: red 200 at alpha
      // 128 becomes 200 * 128 / 255 = 100.
      row[x] = (a << 24) | ((s[0] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[2] * a / 255);
    }
  }
  // Tells cairo that the pixels changed behind its back, so it drops anything it had cached.
  cairo_surface_mark_dirty(surface);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

RgbaImage Canvas::Image() const {
  cairo_surface_flush(surface);
  RgbaImage out(w, h);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* d = out.At(x, y);
      // A transparent pixel has no recoverable colour, and dividing by its alpha would be a
      // division by zero.
      if (a == 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
        continue;
      }
      // Undoes the premultiplication: 100 at alpha 128 gives 199, so a round trip can lose a step
      // to rounding. The cap holds results to a byte if a colour exceeds its alpha.
      d[0] = uint8_t(std::min<uint32_t>(255, ((p >> 16) & 0xFF) * 255 / a));
      d[1] = uint8_t(std::min<uint32_t>(255, ((p >> 8) & 0xFF) * 255 / a));
      d[2] = uint8_t(std::min<uint32_t>(255, (p & 0xFF) * 255 / a));
      d[3] = uint8_t(a);
    }
  }
  return out;
}

// ---- shapes ---------------------------------------------------------------------------------------------

void Source(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Fills the current path with a vertical gradient spanning the path's own extents, and keeps the
// path so that Ink can stroke it afterwards.
void Shade(cairo_t* cr, Color c, float light, float dark) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // The minimum length keeps the gradient from collapsing to a point on a flat path.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, std::max(y1, y0 + 0.01));
  Color top = c.Shade(light), bottom = c.Shade(dark);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// Uses up the path in both branches, so the next shape starts fresh. The stroke is centred on the
// edge, leaving half of `outline` outside the shape, and its alpha follows the fill's.
void Ink(cairo_t* cr, Color c, float outline, Color ink) {
  Shade(cr, c);
  if (outline > 0) {
    Source(cr, ink.WithAlpha(ink.a * c.a));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A zero scale would make the matrix non-invertible and put the context into an error state,
  // hence the minimum radius. The restore below keeps the path but drops the scale, so a later
  // stroke has even width.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side: a 10 by 4 box asked for radius 5 gets 2. Cairo
  // joins the four arcs with the straight sides.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Beyond y0 and y1 the end colours simply continue, so the path may be taller than the fade.
void FillFade(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Color c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
  // At 45% of the radius the alpha is already down to 45%, where a straight fade would still have
  // 55%, so the light gathers near the centre.
  cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, c.a * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

RgbaImage IconWithHoles(const IconSet& icons, const std::string& name, int size) {
  auto body = icons.Body(name);
  if (!body || size <= 0) return {};
  RgbaImage img = IconRasterizer::Rasterize(*body, size, icons.GridSize());
  if (img.Empty()) return img;
  // Flood the outside from the border through pixels the shape does not cover; what stays unreached and
  // uncovered is a hole.
  std::vector<uint8_t> outside(size_t(size) * size, 0);
  std::vector<int> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    size_t i = size_t(y) * size + x;
    // Half coverage is the wall: alpha 127 lets the flood through, 128 stops it. Marking a pixel
    // as it is pushed puts it on the stack at most once.
    if (outside[i] || img.At(x, y)[3] >= 128) return;
    outside[i] = 1;
    stack.push_back(int(i));
  };
  for (int i = 0; i < size; ++i) push(i, 0), push(i, size - 1), push(0, i), push(size - 1, i);
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    int x = i % size, y = i / size;
    // Only the four direct neighbours are visited, so the flood cannot slip diagonally between two
    // covered pixels.
    push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = img.At(x, y);
      // True for everything the flood did not reach, which includes the shape's own solid pixels.
      // Red therefore marks the whole filled silhouette.
      const bool hole = !outside[size_t(y) * size + x];
      p[0] = hole ? 255 : 0;  // red channel marks the hole; alpha keeps the shape's coverage
    }
  }
  return img;
}

void Icon(Canvas& c, const IconSet& icons, const std::string& name, double cx, double cy, double size, Color color,
          bool inked, float outline, bool flipX, float rotate) {
  // Size in real pixels, at least 4: 32 units at 4 pixels per unit rasterize at 128.
  const int px = std::max(4, int(std::lround(size * c.scale)));
  RgbaImage mask = IconWithHoles(icons, name, px);
  if (mask.Empty()) {
    // The insert succeeds only the first time, so each missing name is logged once.
    if (MissingIcons().insert(name).second) spdlog::warn("art: a painter asks for the missing icon '{}'", name);
    return;
  }
  // Margin for the outline on every side, rounded up: 1.5 units at scale 4 need 6 px, turning 128
  // into 140.
  const int ow = int(std::ceil(outline * c.scale));
  const int full = px + 2 * ow;
  RgbaImage out(full, full);
  const Color ink = Color::Rgb8(20, 13, 10);
  const Color holeInk = color.Shade(-0.72f);
  auto cover = [&](int x, int y) -> float {  // the inked silhouette: shape plus holes
    if (x < 0 || y < 0 || x >= px || y >= px) return 0;
    const uint8_t* p = mask.At(x, y);
    return (inked && p[0]) ? 1.0f : p[3] / 255.0f;
  };
  if (ow > 0) {
    std::vector<float> shape(size_t(full) * full, 0.0f);
    for (int y = 0; y < full; ++y)
      for (int x = 0; x < full; ++x) shape[size_t(y) * full + x] = cover(x - ow, y - ow);
    // The ring is solid beneath the shape as well, so the body's soft edge pixels blend into ink
    // and not into the background.
    const std::vector<float> ring = OutlineAlpha(shape, full, full, outline * c.scale);
    for (int y = 0; y < full; ++y)
      for (int x = 0; x < full; ++x)
        if (float a = ring[size_t(y) * full + x]; a > 0) out.Set(x, y, ink.WithAlpha(a * color.a));
  }
  for (int y = 0; y < px; ++y) {
    // Runs from about +0.14 on the top row to about -0.16 on the bottom one, lighting the icon
    // from above.
    const float shadeAmount = 0.14f - 0.3f * (y + 0.5f) / px;
    const Color body = color.Shade(shadeAmount);
    for (int x = 0; x < px; ++x) {
      const uint8_t* p = mask.At(x, y);
      // The dark hole colour goes down first; the body then covers it according to its coverage,
      // leaving it visible in the holes.
      if (inked && p[0]) out.Blend(x + ow, y + ow, holeInk.WithAlpha(color.a));
      if (p[3]) out.Blend(x + ow, y + ow, body.WithAlpha(color.a * p[3] / 255.0f));
    }
  }
  Canvas tmp(out, float(full), float(full));
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Cairo turns clockwise for positive angles when y points down, so the minus makes positive
  // `rotate` counter-clockwise. The flip set after it acts on the picture first, before the turn.
  if (rotate != 0) cairo_rotate(cr, -rotate * M_PI / 180.0);
  if (flipX) cairo_scale(cr, -1, 1);
  // Units per picture pixel, which cancels the canvas scale: (32 + 12 / 4) / 140 = 0.25 at scale
  // 4. It also keeps the requested size when `px` was rounded or raised to 4.
  const double k = (size + 2.0 * ow / c.scale) / full;
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, cairo_get_target(tmp.cr), -full / 2.0, -full / 2.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// One set for the whole process, returned by reference, so callers see the names Icon has
// recorded.
std::set<std::string>& MissingIcons() {
  static std::set<std::string> missing;
  return missing;
}

namespace {
// One dimension of the exact squared Euclidean distance transform (lower envelope of parabolas).
void Edt1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  const float INF = 1e20f;
  int k = 0;
  // v lists the sample positions whose parabolas form the lower envelope, and parabola k is lowest
  // between z[k] and z[k + 1]. That is why z needs one element more than v.
  v[0] = 0, z[0] = -INF, z[1] = INF;
  for (int q = 1; q < n; ++q) {
    // Where the parabolas of q and v[k] cross: with equal heights at 0 and 4, s = 16 / 8 = 2.
    float s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * (q - v[k]));
    // A crossing at or before z[k] means parabola k is nowhere lowest, so it is removed. With
    // inputs between 0 and INF, s stays above z[0], so k cannot drop below 0.
    while (s <= z[k]) {
      --k;
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * (q - v[k]));
    }
    ++k;
    v[k] = q, z[k] = s, z[k + 1] = INF;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
}
}  // namespace

std::vector<float> OutlineAlpha(const std::vector<float>& shape, int w, int h, float width) {
  const float INF = 1e20f;
  std::vector<float> dist(size_t(w) * h);
  // INF is large but finite, so subtracting two such samples gives 0 and not NaN.
  for (size_t i = 0; i < dist.size(); ++i) dist[i] = shape[i] >= 0.5f ? 0.0f : INF;
  const int n = std::max(w, h);
  std::vector<float> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  // Columns first, then rows over their result: squared distances add up across the passes, so 3
  // across and 4 down gives 9 + 16 = 25, a distance of 5.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = dist[size_t(y) * w + x];
    Edt1D(f.data(), d.data(), h, v, z);
    for (int y = 0; y < h; ++y) dist[size_t(y) * w + x] = d[y];
  }
  for (int y = 0; y < h; ++y) {
    // Needs a separate output, since samples are still read while results are written.
    Edt1D(&dist[size_t(y) * w], d.data(), w, v, z);
    std::copy_n(d.data(), w, &dist[size_t(y) * w]);
  }
  std::vector<float> out(size_t(w) * h);
  for (size_t i = 0; i < out.size(); ++i) {
    // Inside the shape the ring is solid; outside it fades over the last pixel of its width.
    const float a = shape[i] >= 0.5f ? 1.0f : std::clamp(width + 0.5f - std::sqrt(dist[i]), 0.0f, 1.0f);
    out[i] = std::max(a, shape[i]);
  }
  return out;
}

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  return ProceduralTextures::Hash(x, y, seed);
}

float Hash01(int32_t x, int32_t y, uint32_t seed) {
  // Keeps 24 bits, which a float holds exactly; both 0 and 1 can occur.
  return (Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}

namespace {
// 256 × 256 hashed lattice values, made once: noise from a table costs a few loads per sample where
// hashing every corner would dominate painting a room.
const std::vector<float>& Lattice() {
  // A function-local static is initialised once even if several threads arrive together.
  static const std::vector<float> table = [] {
    std::vector<float> t(256 * 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) t[size_t(y) * 256 + x] = Hash01(x, y, 977u);
    return t;
  }();
  return table;
}
}  // namespace

// Value noise: blends the four lattice corners around the point and repeats after `period` cells.
// The period is rounded up to a power of two, so 5 becomes 8, and the 256-cell table caps it.
float NoiseP(float x, float y, int octave, int period) {
  period = std::bit_ceil(unsigned(std::max(period, 1)));
  const std::vector<float>& t = Lattice();
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const int ix = int(fx0), iy = int(fy0);
  float fx = x - fx0, fy = y - fy0;
  // Smoothstep flattens the slope at cell borders, which hides the lattice: 0.25 becomes 0.15625.
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  // Periods are powers of two, so wrapping is a mask (negative cells included).
  const int mask = period - 1, ox = octave * 37, oy = octave * 91;
  // The octave offset is added after wrapping, so octaves read different parts of the table and
  // the tile still closes.
  auto at = [&](int i, int j) { return t[size_t(((j & mask) + oy) & 255) * 256 + (((i & mask) + ox) & 255)]; };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float Noise(float x, float y, int octave) {
  return NoiseP(x, y, octave, 256);
}

// Frequency and period double together, so every octave repeats over the same input span and the
// sum tiles. Dividing by the weights, 0.875 for three octaves, keeps the result in 0 to 1. Needs
// at least one octave.
float FbmP(float x, float y, int octaves, int period) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += NoiseP(x, y, o, period) * amp;
    norm += amp;
    x *= 2, y *= 2, period *= 2, amp *= 0.5f;
  }
  return sum / norm;
}

float Fbm(float x, float y, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, o) * amp;
    norm += amp;
    x *= 2, y *= 2, amp *= 0.5f;
  }
  return sum / norm;
}

// Calls `rows` at the same time for separate [y0, y1) bands and returns once all are done, so the
// callback must write only to its own rows.
void ParallelRows(int h, const std::function<void(int, int)>& rows) {
  Lattice();  // made once, before any band reads it
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // band.
  const int bands = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  if (bands == 1 || h < 64) {
    rows(0, h);
    return;
  }
  std::vector<std::thread> workers;
  // Rounded up so that no row is left over: 65 rows in 4 bands give 17, 17, 17 and 14.
  const int step = (h + bands - 1) / bands;
  for (int b = 1; b < bands; ++b) {
    const int y0 = b * step, y1 = std::min(h, y0 + step);
    if (y0 < y1) workers.emplace_back([&rows, y0, y1] { rows(y0, y1); });
  }
  // The calling thread paints the first band itself. The join must follow, because the workers
  // hold a reference to `rows`.
  rows(0, std::min(h, step));
  for (auto& t : workers) t.join();
}

}  // namespace cryptmoor::platform::paint
