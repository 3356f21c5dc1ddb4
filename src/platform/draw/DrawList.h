#pragma once
// One frame's geometry in window pixels, cut into batches: consecutive geometry with the same pass, texture
// and material becomes one draw call. Clipping (sprite masks, scroll views, camera viewports) happens here on
// the CPU, so it never splits a batch.
#include "platform/draw/Camera.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Material.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cryptmoor::platform {

struct Vertex {
  float x = 0, y = 0;  // window pixels, y downwards
  uint32_t color = 0;  // RGBA8, red in the low byte
  float u = 0, v = 0;  // atlas pixels
};

struct Batch {
  int pass = 0;
  int texture = 0;  // atlas page
  Material material;
  uint32_t first = 0, count = 0;  // vertices (triangles)
};

struct RenderPass {
  Rect pixelRect;
  std::optional<Color> clear;
  ScreenEffects effects;
};

class DrawList {
 public:
  explicit DrawList(Rect whiteUv = {1, 1, 0, 0}) : whiteUv(whiteUv) {}
  void Clear();
  void SetWhiteUv(Rect uv) { whiteUv = uv; }
  // Starts a new pass; geometry outside its rectangle is cut away.
  int BeginPass(const RenderPass& pass);
  // The pass and clips in force, and a new pass that goes on like them (without clearing): what a widget
  // that draws a world inside the interface returns to afterwards.
  struct PassState {
    RenderPass pass;
    std::vector<Rect> clips;
  };
  PassState CurrentPassState() const;
  void ResumePass(const PassState& state);
  // Fades the vertices from `firstVertex` on (a world drawn inside a fading panel).
  void ScaleAlpha(uint32_t firstVertex, float alpha);
  // Further cut to `clip` (window pixels) until ResetClip; nested clips intersect.
  void PushClip(Rect clip);
  void PopClip();
  std::optional<Rect> CurrentClip() const { return clips.empty() ? std::nullopt : std::optional<Rect>(clips.back()); }

  // Corners in order top-left, top-right, bottom-right, bottom-left (any transform); uv the atlas rectangle.
  void Quad(const Vec2 corners[4], const Rect& uv, uint32_t color, int texture, const Material& material);
  // Axis-aligned rectangle, the common case.
  void Rectangle(const Rect& dst, const Rect& uv, uint32_t color, int texture, const Material& material);
  // A convex polygon (fan from the first point) in window pixels, flat colour.
  void Polygon(const std::vector<Vec2>& points, uint32_t color, const Material& material);
  void Triangle(const Vec2 p[3], const Vec2 uv[3], uint32_t color, int texture, const Material& material);

  const std::vector<Vertex>& Vertices() const { return vertices; }
  const std::vector<Batch>& Batches() const { return batches; }
  const std::vector<RenderPass>& Passes() const { return passes; }
  Rect WhiteUv() const { return whiteUv; }

 private:
  Batch& BatchFor(int texture, const Material& material);
  void EmitClipped(const Vec2* pos, const Vec2* uv, int n, uint32_t color, int texture, const Material& material);

  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  std::vector<RenderPass> passes;
  std::vector<Rect> clips;  // top = effective (pass rectangle ∩ pushed clips)
  Rect whiteUv;
};

}  // namespace cryptmoor::platform
