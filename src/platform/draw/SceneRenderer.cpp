/*
 * Turns a node tree into draw list geometry in two phases per camera. Collect walks the tree
 * depth-first, composes transforms down to screen pixels, narrows clip rectangles and appends an
 * Item for each drawable node that survives culling. BuildCamera then sorts small keys that point
 * at those items and passes each item to the Emit methods. Items are rebuilt for each camera,
 * while the sprite lookups remembered in the components and the layouts in textCache outlive it.
 * Items hold raw pointers into the tree and into textCache, so neither may lose entries between
 * collection and emission.
 */
#include "platform/draw/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

namespace {
// The root of the squares keeps the scale positive for a mirrored axis: a = -3 and b = 4 give 5.
float ScaleX(const Affine& m) {
  return std::sqrt(m.a * m.a + m.b * m.b);
}
float ScaleY(const Affine& m) {
  return std::sqrt(m.c * m.c + m.d * m.d);
}

// Starts from p[0], so n must be at least 1. A rotated quad gets an upright box larger than
// itself.
Rect Bounds(const Vec2* p, int n) {
  float l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
  for (int i = 1; i < n; ++i) {
    l = std::min(l, p[i].x), r = std::max(r, p[i].x), t = std::min(t, p[i].y), b = std::max(b, p[i].y);
  }
  return {l, t, r - l, b - t};
}

// The natural size applies when both sides are 0: a frame 200 px wide at 100 pixels per unit
// becomes 2 units. A single zero side stays 0, and a pixelsPerUnit of 0 or less counts as 1.
void SpriteSize(const SpriteRenderer& s, const SpriteFrame& f, float& w, float& h) {
  w = s.size.x, h = s.size.y;
  if (w == 0 && h == 0) {
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f;
    w = f.width / ppu, h = f.height / ppu;
  }
}
}  // namespace

int SceneRenderer::RasterTextSize(float wanted) {
  int px = static_cast<int>(std::lround(wanted));
  // The lower bound lets callers divide by the result. Sizes 6 to 24 stay exact, 25 to 48 round up
  // to even (25 gives 26), and larger ones go to the nearest multiple of 8 (51 gives 48, 52 gives
  // 56).
  px = std::clamp(px, 6, 256);
  // Few raster sizes keep the atlas small while a camera zooms.
  if (px > 48)
    px = (px + 4) / 8 * 8;
  else if (px > 24)
    px = (px + 1) / 2 * 2;
  return px;
}

// Ids follow first appearance within one camera pass and serve as a sort key, so clearing the list
// for the next camera is harmless.
int SceneRenderer::MaterialId(const Material& m) {
  for (size_t i = 0; i < materials.size(); ++i) {
    if (materials[i] == m) return static_cast<int>(i);
  }
  materials.push_back(m);
  return static_cast<int>(materials.size()) - 1;
}

void SceneRenderer::Build(const Scene& scene, Vec2 screen, DrawList& out) {
  std::vector<const Camera*> order;
  for (auto& c : scene.cameras) {
    if (c->enabled) order.push_back(c.get());
  }
  // Lower depth is drawn first; the stable sort keeps cameras of equal depth in scene order.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (const Camera* c : order) BuildCamera(scene.root, *c, screen, out);
}

void SceneRenderer::BuildCamera(const Node& root, const Camera& camera, Vec2 screen, DrawList& out) {
  // Counts camera passes, not Build calls. It has to rise before Collect, because TextFor takes a
  // usedFrame of 0 to mean an entry that was never laid out.
  ++frame;
  stats = {};
  items.clear();
  clipRects.clear();
  materials.clear();
  sequence = 0;
  out.BeginPass({camera.PixelRect(screen), camera.clearColor, camera.effects});
  const Rect view = camera.PixelRect(screen);
  Collect(root, camera.WorldToScreen(screen), -1, camera, view);
  // Sorting small keys instead of the items: layer, order, then texture and material so that equal orders
  // batch, then tree order. Every key is unique (the sequence), so the order is the same on every machine.
  order.clear();
  order.reserve(items.size());
  for (uint32_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    // Moves signed values into unsigned order so that negative ones sort first: -1 becomes 32767
    // and 0 becomes 32768. Clamping keeps a large value from spilling into the neighbouring field
    // of the key.
    auto bias = [](int v) { return uint64_t(uint16_t(std::clamp(v, -32768, 32767) + 32768)); };
    uint64_t key = (bias(it.sortingLayer) << 48) | (bias(it.sortingOrder) << 32) |
                   (uint64_t(std::min(it.texture, 0xFF)) << 24) | (uint64_t(std::min(it.materialId, 0xFF)) << 16);
    order.push_back({key, it.sequence, i});
  }
  std::sort(order.begin(), order.end(), [](const SortKey& a, const SortKey& b) {
    return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
  });
  int currentClip = -1;
  for (const SortKey& k : order) {
    const Item& item = items[k.index];
    // Clips are swapped, not nested, since each stored rectangle already includes the intersection
    // with the masks above it.
    if (item.clip != currentClip) {
      if (currentClip >= 0) out.PopClip();
      if (item.clip >= 0) out.PushClip(clipRects[item.clip]);
      currentClip = item.clip;
    }
    if (item.node->sprite) EmitSprite(item, out);
    if (item.node->shape) EmitShape(item, out);
    if (item.node->text) EmitText(item, out);
  }
  if (currentClip >= 0) out.PopClip();
  stats.drawn = static_cast<int>(items.size());
  // Has to follow emission, because items point into the cache. Every 600th pass drops layouts
  // unused for more than 600 passes, which also clears entries of nodes that are gone.
  if (frame % 600 == 0) std::erase_if(textCache, [this](auto& e) { return e.second.usedFrame + 600 < frame; });
}

void SceneRenderer::Collect(const Node& node, const Affine& parentToScreen, int clip, const Camera& camera,
                            const Rect& view) {
  // Skips the whole subtree, whereas a layer the camera does not show hides just the node itself.
  if (!node.active || node.Destroyed()) return;
  ++stats.visited;
  const Affine m = parentToScreen * node.LocalTransform();
  if (node.mask) {
    const Vec2 hs = node.mask->size * 0.5f;
    const Vec2 c[4] = {m.Apply({-hs.x, hs.y}), m.Apply({hs.x, hs.y}), m.Apply({hs.x, -hs.y}),
                       m.Apply({-hs.x, -hs.y})};
    // Clipping uses the upright box of the transformed mask, so a 100 px square turned by 45
    // degrees clips to about 141 px. The new index reaches this node and its descendants; siblings
    // keep the caller's clip.
    Rect r = Bounds(c, 4);
    if (clip >= 0) r = r.Intersect(clipRects[clip]);
    clipRects.push_back(r);
    clip = static_cast<int>(clipRects.size()) - 1;
  }
  if (camera.Shows(node.layer) && (node.sprite || node.shape || node.text)) {
    Item item{node.sortingLayer, node.sortingOrder, 0, 0, sequence++, &node, m, -1, {}, nullptr};
    Rect bounds{};
    bool masked = false;
    if (node.sprite) {
      const SpriteRenderer& s = *node.sprite;
      auto& memo = s.memo;
      // The natural frame is looked up again when the sprite id or the library changes. Setting
      // pixels to -1 then forces EmitSprite to refresh its sized frame too, as a real size is
      // never negative.
      if (memo.library != &sprites || memo.id != s.spriteId) {
        memo.id = s.spriteId;
        memo.library = &sprites;
        memo.natural = sprites.Find(s.spriteId, 0);
        memo.pixels = -1;
      }
      SpriteFrame f = memo.natural;
      item.frame = f;
      float w, h;
      SpriteSize(s, f, w, h);
      const Vec2 c[4] = {m.Apply({-s.pivot.x * w, (1 - s.pivot.y) * h}),
                         m.Apply({(1 - s.pivot.x) * w, (1 - s.pivot.y) * h}),
                         m.Apply({(1 - s.pivot.x) * w, -s.pivot.y * h}), m.Apply({-s.pivot.x * w, -s.pivot.y * h})};
      bounds = Bounds(c, 4);
      item.texture = std::max(0, f.region.page);
      item.materialId = MaterialId(s.material);
      masked = s.maskInteraction == MaskInteraction::VisibleInsideMask;
    } else if (node.shape) {
      const Shape& s = *node.shape;
      Vec2 hs = s.size * 0.5f;
      if (s.kind == ShapeKind::Polygon && !s.points.empty()) {
        std::vector<Vec2> p;
        for (auto& q : s.points) p.push_back(m.Apply(q));
        bounds = Bounds(p.data(), static_cast<int>(p.size()));
      } else {
        const Vec2 c[4] = {m.Apply({-hs.x, hs.y}), m.Apply({hs.x, hs.y}), m.Apply({hs.x, -hs.y}),
                           m.Apply({-hs.x, -hs.y})};
        bounds = Bounds(c, 4);
      }
      item.materialId = MaterialId(s.material);
    } else {
      const TextMesh& t = *node.text;
      float ppu = ScaleY(m);
      // k converts raster pixels back to local units. A font size of 1 at 50 screen pixels per
      // unit is rastered at 48, so k is 1/48 and a wrap width of 10 units becomes 480 raster
      // pixels.
      int px = RasterTextSize(t.fontSize * ppu);
      float k = t.fontSize / px;
      const CachedText& ct = TextFor(node, px, t.wrapWidth > 0 ? t.wrapWidth / k : 0);
      item.text = &ct;
      float w = ct.layout.width * k, h = ct.layout.height * k;
      const Vec2 c[4] = {
          m.Apply({-t.anchor.x * w, (1 - t.anchor.y) * h}), m.Apply({(1 - t.anchor.x) * w, (1 - t.anchor.y) * h}),
          m.Apply({(1 - t.anchor.x) * w, -t.anchor.y * h}), m.Apply({-t.anchor.x * w, -t.anchor.y * h})};
      bounds = Bounds(c, 4);
      item.texture = ct.layout.quads.empty() ? 0 : ct.layout.quads.front().src.page;
      item.materialId = MaterialId(Material{});
      masked = t.maskInteraction == MaskInteraction::VisibleInsideMask;
    }
    // Without this the item keeps clip -1 and is culled against the viewport instead of the mask.
    if (masked) item.clip = clip;
    Rect limit = item.clip >= 0 ? clipRects[item.clip] : view;
    // The comparisons are inclusive, so bounds that merely touch the limit are kept.
    if (bounds.x <= limit.Right() && limit.x <= bounds.Right() && bounds.y <= limit.Bottom() &&
        limit.y <= bounds.Bottom()) {
      items.push_back(item);
    } else {
      ++stats.culled;
    }
  }
  // Children are visited even when this node was culled or hidden by its layer, because its bounds
  // do not cover theirs.
  for (auto& child : node.Children()) Collect(*child, m, clip, camera, view);
}

void SceneRenderer::EmitSprite(const Item& item, DrawList& out) {
  const SpriteRenderer& s = *item.node->sprite;
  const Affine& m = item.toScreen;
  float w, h;
  SpriteSize(s, item.frame, w, h);
  // The longer on-screen side selects the frame resolution. The geometry still uses the size from
  // the natural frame, so switching resolution does not resize the sprite. The memo holds one
  // size, so cameras with different zooms replace each other's entry.
  float pixels = std::max(std::abs(w) * ScaleX(m), std::abs(h) * ScaleY(m));
  auto& memo = s.memo;
  if (memo.pixels != pixels) {
    memo.sized = sprites.Find(s.spriteId, pixels);
    memo.pixels = pixels;
  }
  const SpriteFrame& f = memo.sized;
  if (!f.Valid()) return;
  Rect uv = f.region.AsRect();
  // Starting at the far edge with a negative extent mirrors the image while the corners and pivot
  // stay put: x 10, w 20 becomes x 30, w -20.
  if (s.flipX) uv = {uv.Right(), uv.y, -uv.w, uv.h};
  if (s.flipY) uv = {uv.x, uv.Bottom(), uv.w, -uv.h};
  const uint32_t color = s.color.Packed();
  auto emit = [&](const Material& mat) {
    if (s.meshVertices.empty()) {
      const Vec2 c[4] = {m.Apply({-s.pivot.x * w, (1 - s.pivot.y) * h}),
                         m.Apply({(1 - s.pivot.x) * w, (1 - s.pivot.y) * h}),
                         m.Apply({(1 - s.pivot.x) * w, -s.pivot.y * h}), m.Apply({-s.pivot.x * w, -s.pivot.y * h})};
      out.Quad(c, uv, color, f.region.page, mat);
      return;
    }
    for (size_t i = 0; i + 2 < s.meshTriangles.size(); i += 3) {
      Vec2 p[3], t[3];
      for (int k = 0; k < 3; ++k) {
        size_t idx = s.meshTriangles[i + k];
        if (idx >= s.meshVertices.size()) return;
        Vec2 v = s.meshVertices[idx];
        // Mesh vertices are fractions of the sprite with y up: with pivot 0.5 and w 2, v.x = 0.75
        // lands at 0.5. Texture rows run downward, hence 1 - v.y below.
        p[k] = m.Apply({(v.x - s.pivot.x) * w, (v.y - s.pivot.y) * h});
        t[k] = {uv.x + v.x * uv.w, uv.y + (1 - v.y) * uv.h};
      }
      out.Triangle(p, t, color, f.region.page, mat);
    }
  };
  emit(s.material);
  if (s.overlay) emit(*s.overlay);
}

void SceneRenderer::EmitShape(const Item& item, DrawList& out) {
  const Shape& s = *item.node->shape;
  const Affine& m = item.toScreen;
  std::vector<Vec2> local;
  Vec2 hs = s.size * 0.5f;
  if (s.kind == ShapeKind::Rectangle) {
    local = {{-hs.x, hs.y}, {hs.x, hs.y}, {hs.x, -hs.y}, {-hs.x, -hs.y}};
  } else if (s.kind == ShapeKind::Circle) {
    int n = std::max(8, s.segments);
    for (int i = 0; i < n; ++i) {
      float a = 6.2831853f * i / n;
      local.push_back({std::cos(a) * hs.x, std::sin(a) * hs.y});
    }
  } else {
    local = s.points;
  }
  if (local.size() < 3) return;
  std::vector<Vec2> pts;
  pts.reserve(local.size());
  for (auto& p : local) pts.push_back(m.Apply(p));
  if (s.fill.a > 0) out.Polygon(pts, s.fill.Packed(), s.material);
  if (s.outline.a > 0 && s.outlineWidth > 0) {
    Vec2 centre{0, 0};
    for (auto& p : local) centre = centre + p;
    centre = centre * (1.0f / local.size());
    const uint32_t color = s.outline.Packed();
    const Rect wuv = out.WhiteUv();
    for (size_t i = 0; i < local.size(); ++i) {
      Vec2 a = local[i], b = local[(i + 1) % local.size()];
      // Moves a corner toward the average of the vertices by outlineWidth, or onto that centre
      // when it is nearer than that, so the band cannot turn inside out. The distance runs along
      // that line, not across the edge: 0.1 on a square's corner makes a band about 0.07 thick.
      auto inward = [&](Vec2 p) {
        Vec2 d = centre - p;
        float len = d.Length();
        return len > s.outlineWidth ? p + d * (s.outlineWidth / len) : centre;
      };
      const Vec2 q[4] = {m.Apply(a), m.Apply(b), m.Apply(inward(b)), m.Apply(inward(a))};
      out.Quad(q, wuv, color, 0, s.material);
    }
  }
}

const SceneRenderer::CachedText& SceneRenderer::TextFor(const Node& node, int px, float wrapPx) {
  const TextMesh& t = *node.text;
  CachedText& c = textCache[&node];
  TextStyle style = t.style;
  style.pixelSize = px;
  style.wrap = wrapPx > 0;
  // Raster size is part of the style, so zooming causes a new layout only when the quantized size
  // or the wrap width changes.
  if (c.usedFrame == 0 || c.text != t.text || !(c.style == style) || c.wrap != wrapPx) {
    c.text = t.text;
    c.style = style;
    c.wrap = wrapPx;
    c.layout = TextLayout::Layout(fonts, t.text, style, {wrapPx, 0});
  }
  c.usedFrame = frame;
  return c;
}

void SceneRenderer::EmitText(const Item& item, DrawList& out) {
  const TextMesh& t = *item.node->text;
  const Affine& m = item.toScreen;
  // Must repeat the calculation made in Collect, or k would not match the raster size of the
  // cached layout.
  int px = RasterTextSize(t.fontSize * ScaleY(m));
  float k = t.fontSize / px;
  const CachedText& ct = *static_cast<const CachedText*>(item.text);
  float w = ct.layout.width * k, h = ct.layout.height * k;
  float left = -t.anchor.x * w, top = (1 - t.anchor.y) * h;
  for (const GlyphQuad& q : ct.layout.quads) {
    // Layout y runs down and local y runs up, so offsets are subtracted from the top edge. Anchor
    // 0.5 with a height of 1 puts that edge at 0.5.
    float x0 = left + q.dst.x * k, x1 = left + q.dst.Right() * k;
    float y0 = top - q.dst.y * k, y1 = top - q.dst.Bottom() * k;
    const Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    out.Quad(c, q.src.AsRect(), q.color.Packed(), q.src.page, Material{});
  }
}

}  // namespace cryptmoor::platform
