/*
 * Measures, fits and draws a text through TextLayout. Font sizes are chosen in canvas units, while
 * Draw lays glyphs out at a raster size and scales the quads to window pixels. Two mutable caches,
 * one for the fitted size and one for the glyph layout, let the const methods reuse earlier
 * results.
 */
#include "platform/ui/Text.h"

#include "platform/draw/SceneRenderer.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace cryptmoor::platform {

Text::Text(std::string name, std::string value, float size)
    : Widget(std::move(name)), text(std::move(value)), fontSize(size) {
  style.align = TextAlign::Center;
  style.valign = TextVAlign::Middle;
}

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  MarkDirty();
}

float Text::DisplayedFontSize() const {
  if (!autoSize) return fontSize;
  Canvas* canvas = GetCanvas();
  // Without a canvas and its fonts nothing can be measured, so the plain font size stands in.
  if (!canvas || !canvas->fonts) return fontSize;
  const float key = computed.w * 10000.0f + computed.h;
  if (fittedFor == key && fittedText == text) return fittedSize;
  TextStyle s = style;
  s.wrap = wrap;
  // Fitting at a fixed reference size of the canvas keeps the answer independent of the window.
  fittedSize = float(
      TextLayout::FitSize(*canvas->fonts, text, s, {computed.w, computed.h}, int(minFontSize), int(maxFontSize)));
  fittedFor = key;
  fittedText = text;
  return fittedSize;
}

float Text::OwnPreferredSize(int axis) const {
  Canvas* canvas = GetCanvas();
  if (!canvas || !canvas->fonts) return axis == 0 ? rect.sizeDelta.x : rect.sizeDelta.y;
  TextStyle s = style;
  s.pixelSize = int(std::lround(fontSize));
  // Width is measured without wrapping. Height is measured wrapped to the width from the last
  // layout, so the widget needs its width before its height is asked for.
  s.wrap = wrap && axis == 1;
  auto r = TextLayout::Layout(*canvas->fonts, text, s, {axis == 1 ? computed.w : 0.0f, 0.0f});
  // Rounding up keeps a box of this size from being a fraction too small for its text.
  return axis == 0 ? std::ceil(r.width) : std::ceil(r.height);
}

void Text::Draw(UiDrawContext& ctx) const {
  if (text.empty()) return;
  const float size = DisplayedFontSize();
  const int raster = SceneRenderer::RasterTextSize(size * ctx.scale);
  // Makes up for the gap between the wanted and the raster size: if 30 pixels are wanted and the
  // raster size is 32, k is 0.9375.
  const float k = size * ctx.scale / raster;  // pixels per layout unit
  const Rect px = ctx.ToPixels(computed);
  TextStyle s = style;
  s.pixelSize = raster;
  s.wrap = wrap;
  // Layout works in raster-size units, so the box is divided by k here and the quads are
  // multiplied by k below, which brings them back to the pixel rectangle.
  const Vec2 box{px.w / k, px.h / k};
  // Position, tint and alpha are not compared, so moving, hovering or fading a text reuses its
  // layout.
  if (!cache.valid || cache.text != text || !(cache.style == s) || cache.box != box) {
    cache.layout = TextLayout::Layout(ctx.fonts, text, s, box);
    cache.text = text;
    cache.style = s;
    cache.box = box;
    cache.valid = true;
  }
  const Color tint = stateTint.WithAlpha(stateTint.a * ctx.alpha);
  for (const GlyphQuad& q : cache.layout.quads) {
    Rect d{px.x + q.dst.x * k, px.y + q.dst.y * k, q.dst.w * k, q.dst.h * k};
    ctx.out.Rectangle(d, q.src.AsRect(), (q.color * tint).Packed(), q.src.page, Material{});
  }
}

}  // namespace cryptmoor::platform
