#include "platform/art/PaintKit.h"

#include "platform/art/IconRasterizer.h"
#include "platform/art/ProceduralTextures.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cryptmoor::platform::paint {

// ---- parameters ---------------------------------------------------------------------------------------------

void Params::Bad(const char* key, const std::string& what) {
  if (fail) (*fail)(path + "/params/" + key, what);
}

Color Params::Col(const char* key, Color def) {
  used.insert(key);
  if (!j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_string()) {
    Color c = Color::FromHex(v.get<std::string>(), Color::Clear());
    if (c != Color::Clear() || v.get<std::string>() == "#00000000") return c;
  }
  Bad(key, "not a colour (#rrggbb or #rrggbbaa)");
  return def;
}

float Params::Num(const char* key, float def, float lo, float hi) {
  used.insert(key);
  if (!j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_number() && v.get<float>() >= lo && v.get<float>() <= hi) return v.get<float>();
  Bad(key, "not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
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
      row[x] = (a << 24) | ((s[0] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[2] * a / 255);
    }
  }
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
      if (a == 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
        continue;
      }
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

void Shade(cairo_t* cr, Color c, float light, float dark) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, std::max(y1, y0 + 0.01));
  Color top = c.Shade(light), bottom = c.Shade(dark);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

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
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Color c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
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
    if (outside[i] || img.At(x, y)[3] >= 128) return;
    outside[i] = 1;
    stack.push_back(int(i));
  };
  for (int i = 0; i < size; ++i) push(i, 0), push(i, size - 1), push(0, i), push(size - 1, i);
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    int x = i % size, y = i / size;
    push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = img.At(x, y);
      const bool hole = !outside[size_t(y) * size + x];
      p[0] = hole ? 255 : 0;  // red channel marks the hole; alpha keeps the shape's coverage
    }
  }
  return img;
}

void Icon(Canvas& c, const IconSet& icons, const std::string& name, double cx, double cy, double size, Color color,
          bool inked, float outline, bool flipX, float rotate) {
  const int px = std::max(4, int(std::lround(size * c.scale)));
  RgbaImage mask = IconWithHoles(icons, name, px);
  if (mask.Empty()) {
    if (MissingIcons().insert(name).second) spdlog::warn("art: a painter asks for the missing icon '{}'", name);
    return;
  }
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
    for (int y = 0; y < full; ++y) {
      for (int x = 0; x < full; ++x) {
        float a = 0;
        for (int dy = -ow; dy <= ow && a < 1; ++dy) {
          for (int dx = -ow; dx <= ow; ++dx) {
            const float d = std::sqrt(float(dx * dx + dy * dy));
            const float wgt = std::clamp(outline * c.scale + 0.5f - d, 0.0f, 1.0f);
            if (wgt > 0) a = std::max(a, cover(x - ow + dx, y - ow + dy) * wgt);
          }
        }
        if (a > 0) out.Set(x, y, ink.WithAlpha(a * color.a));
      }
    }
  }
  for (int y = 0; y < px; ++y) {
    const float shadeAmount = 0.14f - 0.3f * (y + 0.5f) / px;
    const Color body = color.Shade(shadeAmount);
    for (int x = 0; x < px; ++x) {
      const uint8_t* p = mask.At(x, y);
      if (inked && p[0]) out.Blend(x + ow, y + ow, holeInk.WithAlpha(color.a));
      if (p[3]) out.Blend(x + ow, y + ow, body.WithAlpha(color.a * p[3] / 255.0f));
    }
  }
  Canvas tmp(out, float(full), float(full));
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (rotate != 0) cairo_rotate(cr, -rotate * M_PI / 180.0);
  if (flipX) cairo_scale(cr, -1, 1);
  const double k = (size + 2.0 * ow / c.scale) / full;
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, cairo_get_target(tmp.cr), -full / 2.0, -full / 2.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

std::set<std::string>& MissingIcons() {
  static std::set<std::string> missing;
  return missing;
}

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Hash01(int32_t x, int32_t y, uint32_t seed) {
  return (Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}

float Noise(float x, float y, int octave) {
  return ProceduralTextures::Noise(x, y, 977u + uint32_t(octave) * 31u, 256);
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

}  // namespace cryptmoor::platform::paint
