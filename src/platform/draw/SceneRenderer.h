#pragma once
// Turns scene state into a draw list: per camera (in depth order) it walks the active nodes of the layers
// the camera shows, culls what lies outside its viewport, sorts by sorting layer, order and batch key, lays
// out text meshes (cached until their text or size changes) and emits the geometry.
#include "platform/draw/DrawList.h"
#include "platform/draw/FontSource.h"
#include "platform/draw/Scene.h"
#include "platform/draw/SpriteLibrary.h"

#include <unordered_map>
#include <vector>

namespace cryptmoor::platform {

class SceneRenderer {
 public:
  SceneRenderer(SpriteLibrary& sprites, FontSource& fonts) : sprites(sprites), fonts(fonts) {}

  void Build(const Scene& scene, Vec2 screen, DrawList& out);
  void BuildCamera(const Node& root, const Camera& camera, Vec2 screen, DrawList& out);

  struct Stats {
    int visited = 0, drawn = 0, culled = 0;
  };
  const Stats& LastStats() const { return stats; }

  // Text layout shared with widgets: the quantized raster size for a wanted pixel size.
  static int RasterTextSize(float wantedPixels);

 private:
  struct Item {
    int sortingLayer, sortingOrder, texture, materialId;
    uint32_t sequence;
    const Node* node;
    Affine toScreen;
    int clip;           // index into clipRects, -1 none
    SpriteFrame frame;  // sprites: the natural-size probe
    const void* text;   // texts: the cached layout
  };
  struct CachedText {
    std::string text;
    TextStyle style;
    float wrap = 0;
    TextLayoutResult layout;
    uint64_t usedFrame = 0;
  };
  void Collect(const Node& node, const Affine& parentToScreen, int clip, const Camera& camera, const Rect& view);
  int MaterialId(const Material& m);
  const CachedText& TextFor(const Node& node, int px, float wrapPx);
  void EmitSprite(const Item& item, DrawList& out);
  void EmitShape(const Item& item, DrawList& out);
  void EmitText(const Item& item, DrawList& out);

  SpriteLibrary& sprites;
  FontSource& fonts;
  struct SortKey {
    uint64_t key;
    uint32_t sequence, index;
  };
  std::vector<Item> items;
  std::vector<SortKey> order;
  std::vector<Rect> clipRects;
  std::vector<Material> materials;
  std::unordered_map<const Node*, CachedText> textCache;
  uint64_t frame = 0;
  uint32_t sequence = 0;
  Stats stats;
};

}  // namespace cryptmoor::platform
