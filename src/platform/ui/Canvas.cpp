/*
 * Scales the window to canvas units and walks the widget tree for layout, drawing and hit tests.
 * Draw lays the tree out first, then visits parents before children and earlier siblings before
 * later ones. Hit tests walk the same way and reverse the result, so the widget painted last is
 * found first.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

Canvas::Canvas() : Widget("Canvas") {}

float Canvas::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  // Blending in log space keeps the scale symmetric: a window twice as wide and half as high as the
  // reference gets scale 1 at match 0.5.
  const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
  const float m = std::clamp(match, 0.0f, 1.0f);
  // A 3840x1080 window on a 1920x1080 reference at match 0.5 has logs 1 and 0, so the scale is
  // 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::SetScreenSize(Vec2 pixels) {
  if (pixels == screen) return;
  screen = pixels;
  MarkDirty();
}

Vec2 Canvas::Size() const {
  const float s = Scale();
  return {screen.x / s, screen.y / s};
}

// Pixels count down from the top and canvas units up from the bottom: at scale 2 in a window 1080
// high, pixel (100, 80) becomes (50, 500).
Vec2 Canvas::ToCanvas(Vec2 pixel) const {
  const float s = Scale();
  return {pixel.x / s, (screen.y - pixel.y) / s};
}

void Canvas::Layout() {
  const Vec2 size = Size();
  computed = {0, 0, size.x, size.y};
  LayoutRecursive(*this);
}

void Canvas::LayoutRecursive(Widget& w) {
  // A widget must place its children before they place their own, since each level works from the
  // rectangle its parent gave it.
  w.LayoutChildren();
  for (auto& c : w.Children()) {
    if (c->active) LayoutRecursive(*c);
  }
}

void Canvas::Draw(DrawList& out, FontSource& fontSource, SpriteLibrary& sprites) {
  Layout();
  out.BeginPass({{0, 0, screen.x, screen.y}, std::nullopt, {}});
  UiDrawContext ctx{out, fontSource, sprites, Scale(), screen.y, 1.0f, screen.x};
  DrawRecursive(*this, ctx);
}

void Canvas::DrawRecursive(const Widget& w, UiDrawContext& ctx) {
  if (!w.active) return;
  // Group alpha multiplies down the subtree (0.5 inside 0.5 gives 0.25) and is restored afterwards
  // so that siblings are unaffected.
  const float saved = ctx.alpha;
  if (w.group) ctx.alpha *= w.group->alpha;
  if (ctx.alpha > 0.001f) {
    w.Draw(ctx);
    if (w.clipChildren) ctx.out.PushClip(ctx.ToPixels(w.WorldRect()));
    for (auto& c : w.Children()) DrawRecursive(*c, ctx);
    if (w.clipChildren) ctx.out.PopClip();
    w.DrawOverChildren(ctx);
  }
  ctx.alpha = saved;
}

void Canvas::Collect(Widget& w, std::vector<Widget*>& out, Vec2 point, bool clipped) {
  if (!w.active) return;
  if (w.group && !w.group->blocksRaycasts) return;
  const bool inside = w.WorldRect().Contains(point);
  if (w.raycastTarget && inside && !clipped) out.push_back(&w);
  // Once clipped, a whole branch stays clipped. Without clipChildren, children reaching outside
  // their parent can still be hit.
  const bool childClipped = clipped || (w.clipChildren && !inside);
  for (auto& c : w.Children()) Collect(*c, out, point, childClipped);
}

std::vector<Widget*> Canvas::RaycastAll(Vec2 pixel) {
  std::vector<Widget*> hits;
  const Vec2 p = ToCanvas(pixel);
  for (auto& c : children) Collect(*c, hits, p, false);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Widget* Canvas::Raycast(Vec2 pixel) {
  auto hits = RaycastAll(pixel);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Widget*> Canvas::DrawOrder() {
  std::vector<Widget*> out;
  std::vector<Widget*> stack{this};
  while (!stack.empty()) {
    Widget* w = stack.back();
    stack.pop_back();
    if (!w->active) continue;
    out.push_back(w);
    // Pushed last to first, so the first child is popped first.
    for (auto it = w->Children().rbegin(); it != w->Children().rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

}  // namespace cryptmoor::platform
