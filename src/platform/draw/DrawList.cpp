/*
 * Turns shapes into coloured triangles in window pixels, cuts them to the current clip and groups
 * them into batches. A caller begins a pass, may push clips, then draws; Quad copies shapes that
 * fit their clip straight in, and the rest goes through EmitClipped. Both ask BatchFor for a batch
 * before adding vertices, because a new batch starts at the current end of the vertex list.
 */
#include "platform/draw/DrawList.h"

#include <algorithm>

namespace cryptmoor::platform {

void DrawList::Clear() {
  vertices.clear();
  batches.clear();
  passes.clear();
  clips.clear();
}

int DrawList::BeginPass(const RenderPass& pass) {
  passes.push_back(pass);
  clips.clear();
  clips.push_back(pass.pixelRect);
  // Clearing is an ordinary rectangle drawn first, so it fills only this pass's area and later
  // geometry covers it.
  if (pass.clear) Rectangle(pass.pixelRect, whiteUv, pass.clear->Packed(), 0, Material{});
  return static_cast<int>(passes.size()) - 1;
}

DrawList::PassState DrawList::CurrentPassState() const {
  PassState state;
  if (!passes.empty()) state.pass = passes.back();
  // Otherwise resuming would paint over what the pass had already drawn.
  state.pass.clear.reset();
  state.clips = clips;
  return state;
}

void DrawList::ResumePass(const PassState& state) {
  BeginPass(state.pass);
  // BeginPass has just reduced the clips to the pass rectangle, so the saved stack goes back after
  // it.
  if (!state.clips.empty()) clips = state.clips;
}

void DrawList::ScaleAlpha(uint32_t firstVertex, float alpha) {
  if (alpha >= 1.0f) return;
  // Alpha 0.5 becomes 128, so an opaque vertex goes from 255 to 255 * 128 >> 8 = 127.
  const auto scale = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f);
  for (size_t i = firstVertex; i < vertices.size(); ++i) {
    uint32_t& c = vertices[i].color;
    c = (c & 0x00FFFFFFu) | ((((c >> 24) * scale) >> 8) << 24);
  }
}

void DrawList::PushClip(Rect clip) {
  Rect base = clips.empty() ? clip : clips.back().Intersect(clip);
  clips.push_back(base);
}

void DrawList::PopClip() {
  // Surplus pops leave the bottom entry, which BeginPass sets to the pass rectangle.
  if (clips.size() > 1) clips.pop_back();
}

Batch& DrawList::BatchFor(int texture, const Material& material) {
  int pass = passes.empty() ? 0 : static_cast<int>(passes.size()) - 1;
  if (!batches.empty()) {
    Batch& last = batches.back();
    // Only the last batch may grow: joining an older one would change the draw order and break its
    // contiguous vertex range.
    if (last.pass == pass && last.texture == texture && last.material == material) return last;
  }
  batches.push_back({pass, texture, material, static_cast<uint32_t>(vertices.size()), 0});
  return batches.back();
}

namespace {
struct ClipVertex {
  Vec2 p, uv;
};

// Sutherland–Hodgman against one edge of the rectangle; uv follows the position.
template <typename Inside, typename Cross>
int ClipEdge(const ClipVertex* in, int n, ClipVertex* out, Inside inside, Cross cross) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    bool ia = inside(a.p), ib = inside(b.p);
    if (ia) out[m++] = a;
    if (ia != ib) {
      // One point is inside and the other outside, so their coordinates differ and the division in
      // `cross` cannot be by zero.
      float t = cross(a.p, b.p);
      out[m++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  return m;
}
}  // namespace

void DrawList::EmitClipped(const Vec2* pos, const Vec2* uv, int n, uint32_t color, int texture,
                           const Material& material) {
  float minX = pos[0].x, maxX = pos[0].x, minY = pos[0].y, maxY = pos[0].y;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, pos[i].x), maxX = std::max(maxX, pos[i].x);
    minY = std::min(minY, pos[i].y), maxY = std::max(maxY, pos[i].y);
  }
  Rect bounds{minX, minY, maxX - minX, maxY - minY};
  // Each cut adds at most one corner to a convex shape, so a quad ends with at most 8.
  ClipVertex poly[16], tmp[16];
  int count = n;
  for (int i = 0; i < n; ++i) poly[i] = {pos[i], uv[i]};
  if (!clips.empty()) {
    const Rect& c = clips.back();
    if (!(bounds.x < c.Right() && c.x <= bounds.Right() && bounds.y < c.Bottom() && c.y <= bounds.Bottom())) return;
    if (!c.Encloses(bounds)) {
      float l = c.x, r = c.Right(), t = c.y, b = c.Bottom();
      // The four cuts alternate between the buffers and so end in `poly`, which the fan below
      // reads.
      count = ClipEdge(
          poly, count, tmp, [&](Vec2 p) { return p.x >= l; },
          [&](Vec2 a, Vec2 q) { return (l - a.x) / (q.x - a.x); });
      count = ClipEdge(
          tmp, count, poly, [&](Vec2 p) { return p.x <= r; },
          [&](Vec2 a, Vec2 q) { return (r - a.x) / (q.x - a.x); });
      count = ClipEdge(
          poly, count, tmp, [&](Vec2 p) { return p.y >= t; },
          [&](Vec2 a, Vec2 q) { return (t - a.y) / (q.y - a.y); });
      count = ClipEdge(
          tmp, count, poly, [&](Vec2 p) { return p.y <= b; },
          [&](Vec2 a, Vec2 q) { return (b - a.y) / (q.y - a.y); });
      if (count < 3) return;
    }
  }
  // Asked for only after the rejections above, so geometry that is clipped away leaves no empty
  // batch behind.
  Batch& batch = BatchFor(texture, material);
  // A fan suffices because a clipped convex shape stays convex: a quad losing one corner has 5
  // points, giving 3 triangles and 9 vertices.
  for (int i = 1; i + 1 < count; ++i) {
    for (const ClipVertex* v : {&poly[0], &poly[i], &poly[i + 1]}) {
      vertices.push_back({v->p.x, v->p.y, color, v->uv.x, v->uv.y});
    }
    batch.count += 3;
  }
}

void DrawList::Quad(const Vec2 c[4], const Rect& uv, uint32_t color, int texture, const Material& material) {
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
  // Most quads lie wholly inside their clip: two triangles straight in, no polygon clipping.
  if (!clips.empty()) {
    const Rect& clip = clips.back();
    const float l = std::min(std::min(c[0].x, c[1].x), std::min(c[2].x, c[3].x));
    const float r = std::max(std::max(c[0].x, c[1].x), std::max(c[2].x, c[3].x));
    const float t = std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y));
    const float b = std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y));
    if (!(l >= clip.x && t >= clip.y && r <= clip.Right() && b <= clip.Bottom())) {
      EmitClipped(c, uvs, 4, color, texture, material);
      return;
    }
  }
  Batch& batch = BatchFor(texture, material);
  const size_t at = vertices.size();
  vertices.resize(at + 6);
  // Taken after the resize, which may move the storage.
  Vertex* v = &vertices[at];
  static constexpr int IDX[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) v[i] = {c[IDX[i]].x, c[IDX[i]].y, color, uvs[IDX[i]].x, uvs[IDX[i]].y};
  batch.count += 6;
}

void DrawList::Rectangle(const Rect& dst, const Rect& uv, uint32_t color, int texture, const Material& material) {
  const Vec2 corners[4] = {{dst.x, dst.y}, {dst.Right(), dst.y}, {dst.Right(), dst.Bottom()}, {dst.x, dst.Bottom()}};
  Quad(corners, uv, color, texture, material);
}

void DrawList::Triangle(const Vec2 p[3], const Vec2 uv[3], uint32_t color, int texture, const Material& material) {
  EmitClipped(p, uv, 3, color, texture, material);
}

void DrawList::Polygon(const std::vector<Vec2>& points, uint32_t color, const Material& material) {
  if (points.size() < 3) return;
  Vec2 white{whiteUv.x, whiteUv.y};
  const Vec2 uvs[3] = {white, white, white};
  // Each triangle is clipped on its own, so the number of points is not bound by EmitClipped's
  // fixed buffers.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const Vec2 tri[3] = {points[0], points[i], points[i + 1]};
    EmitClipped(tri, uvs, 3, color, 0, material);
  }
}

}  // namespace cryptmoor::platform
