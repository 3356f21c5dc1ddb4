/*
 * Builds small scenes and draw lists and checks the resulting vertices, batches and statistics
 * without a GPU. Some tests fill a DrawList by hand; the others create nodes in a World, let
 * SceneRenderer turn them into a list and inspect that. A rectangle becomes two triangles, so six
 * vertices per sprite or glyph is the unit behind the expected counts. Fake sprites and fonts
 * share one atlas, which makes texture pages predictable.
 */
#include "FakeFonts.h"
#include "platform/draw/CountingBackend.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/Scene.h"
#include "platform/draw/SceneRenderer.h"
#include "platform/draw/TextureAtlas.h"

#include <gtest/gtest.h>

#include <map>

using namespace cryptmoor::platform;

namespace {
// Every sprite id is a 64 × 64 region; ids starting with "p1/" live on a second page.
class FakeSprites : public SpriteLibrary {
 public:
  FakeSprites() {
    // On a page of 512 this takes 504 × 496, and the strips left over are too narrow for a 64 × 64
    // region.
    atlas.Allocate(atlas.PageSize() - 8, atlas.PageSize() - 16);  // fill page 0 so "p1/" regions land on page 1
  }
  SpriteFrame Find(const std::string& id, float) override {
    auto it = frames.find(id);
    if (it != frames.end()) return it->second;
    SpriteFrame f;
    // Ordinary ids share one fixed region on page 0; only a "p1/" id takes new atlas space, and
    // the map below makes sure that happens once per id.
    f.region = id.rfind("p1/", 0) == 0 ? atlas.Allocate(64, 64) : AtlasRegion{0, 8, 8, 64, 64};
    f.width = f.height = 64;
    return frames[id] = f;
  }
  TextureAtlas& Atlas() override { return atlas; }
  TextureAtlas atlas{512};
  std::map<std::string, SpriteFrame> frames;
};

Node& AddSprite(Node& parent, const std::string& id, Vec2 pos, int order = 0) {
  Node& n = parent.CreateChild(id);
  n.position = pos;
  n.sortingOrder = order;
  n.sprite = SpriteRenderer{};
  n.sprite->spriteId = id;
  // Sets the size in world units, independent of the 64 × 64 picture.
  n.sprite->size = {10, 10};
  return n;
}

// Member order matters: fonts borrows the atlas inside sprites, renderer borrows both, and camera
// refers into scene, so each must follow what it uses.
struct World {
  FakeSprites sprites;
  fakes::FakeFonts fonts{sprites.atlas};
  SceneRenderer renderer{sprites, fonts};
  Scene scene;
  Camera& camera = scene.AddCamera("main");
  DrawList list;
  World() { camera.size = 50; }  // 100 × 100 world units on a 100 × 100 screen
  void Build() {
    // Only the list starts afresh. Scene, renderer and atlas persist, which lets a test build
    // twice and look for cached work.
    list.Clear();
    renderer.Build(scene, {100, 100}, list);
  }
};
}  // namespace

TEST(DrawListTest, MergesOnlyConsecutiveGeometryOfOneTextureAndMaterial) {
  DrawList list;
  list.BeginPass({{0, 0, 100, 100}, std::nullopt, {}});
  const Rect uv{0, 0, 1, 1};
  list.Rectangle({0, 0, 10, 10}, uv, 0xFFFFFFFF, 0, Material{});
  list.Rectangle({10, 0, 10, 10}, uv, 0xFF0000FF, 0, Material{});  // colour is per vertex: same batch
  list.Rectangle({20, 0, 10, 10}, uv, 0xFFFFFFFF, 0, Material::Grayscale());
  list.Rectangle({30, 0, 10, 10}, uv, 0xFFFFFFFF, 1, Material::Grayscale());
  list.Rectangle({40, 0, 10, 10}, uv, 0xFFFFFFFF, 0, Material{});
  // The first two rectangles share a batch of 12 vertices. The third changes material and the
  // fourth texture. The fifth matches the first again but stays apart, since joining it would draw
  // it ahead of those between.
  ASSERT_EQ(list.Batches().size(), 4u);
  EXPECT_EQ(list.Batches()[0].count, 12u);
  EXPECT_EQ(list.Vertices().size(), 30u);
}

TEST(DrawListTest, ClipsGeometryAndItsTextureCoordinates) {
  DrawList list;
  list.BeginPass({{0, 0, 100, 100}, std::nullopt, {}});
  list.PushClip({0, 0, 50, 100});
  // Spans x 40 to 60 with u 100 to 120. The clip at 50 halves it, so u must stop at 110.
  list.Rectangle({40, 10, 20, 20}, {100, 0, 20, 20}, 0xFFFFFFFF, 0, Material{});  // half outside on the right
  list.Rectangle({70, 10, 20, 20}, {0, 0, 20, 20}, 0xFFFFFFFF, 0, Material{});    // fully outside: dropped
  list.PopClip();
  float maxX = 0, maxU = 0;
  for (const Vertex& v : list.Vertices()) {
    maxX = std::max(maxX, v.x);
    maxU = std::max(maxU, v.u);
  }
  EXPECT_FLOAT_EQ(maxX, 50);
  EXPECT_FLOAT_EQ(maxU, 110);  // the cut edge samples the middle of the picture, not its end
  float area = 0;
  for (size_t i = 0; i + 2 < list.Vertices().size(); i += 3) {
    auto& a = list.Vertices()[i];
    auto& b = list.Vertices()[i + 1];
    auto& c = list.Vertices()[i + 2];
    // Half the cross product is a triangle's area. The sum is 10 × 20 = 200, so the clipped half
    // is covered exactly and the dropped rectangle adds nothing.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  EXPECT_FLOAT_EQ(area, 200);
}

TEST(SceneRendererTest, SortsBySortingLayerThenOrderThenHierarchy) {
  World w;
  AddSprite(w.scene.root, "front", {0, 0}, 5).sprite->color = Color::Rgb8(255, 0, 0);
  AddSprite(w.scene.root, "back", {0, 0}, -1).sprite->color = Color::Rgb8(0, 255, 0);
  // Order -100 would put it first within layer 0; layer 1 must outweigh that and draw it last.
  Node& ui = AddSprite(w.scene.root, "overlay", {0, 0}, -100);
  ui.sortingLayer = 1;
  ui.sprite->color = Color::Rgb8(0, 0, 255);
  w.Build();
  ASSERT_EQ(w.list.Vertices().size(), 18u);
  // Vertices 0, 6 and 12 each begin one sprite, so their colours show the drawing order.
  EXPECT_EQ(w.list.Vertices()[0].color, Color::Rgb8(0, 255, 0).Packed());
  EXPECT_EQ(w.list.Vertices()[6].color, Color::Rgb8(255, 0, 0).Packed());
  EXPECT_EQ(w.list.Vertices()[12].color, Color::Rgb8(0, 0, 255).Packed());
}

TEST(SceneRendererTest, CullsInactiveHiddenLayersAndOffscreenNodes) {
  World w;
  AddSprite(w.scene.root, "seen", {0, 0});
  AddSprite(w.scene.root, "far", {500, 0});
  AddSprite(w.scene.root, "off", {0, 0}).active = false;
  Node& parentOff = w.scene.root.CreateChild("holder");
  parentOff.active = false;
  AddSprite(parentOff, "child", {0, 0});
  AddSprite(w.scene.root, "otherLayer", {0, 0}).layer = 3;
  // The node is still in the tree, as nothing has collected it, but it must not be drawn.
  AddSprite(w.scene.root, "dead", {0, 0}).Destroy();
  w.camera.cullingMask = 1u;  // layer 0 only
  w.Build();
  EXPECT_EQ(w.renderer.LastStats().drawn, 1);
  // Inactive, destroyed and masked-out layers do not count as culled; the view reaches only from
  // -50 to 50, so "far" at 500 does.
  EXPECT_EQ(w.renderer.LastStats().culled, 1);  // the one off screen
  EXPECT_EQ(w.list.Vertices().size(), 6u);
}

TEST(SceneRendererTest, MaskedSpritesShowOnlyInsideTheirMask) {
  World w;
  Node& window = w.scene.root.CreateChild("mask");
  window.mask = SpriteMask{{20, 20}};
  Node& inside = AddSprite(window, "hero", {0, 0});
  inside.sprite->size = {40, 40};
  inside.sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  Node& free = AddSprite(window, "shadow", {0, 0});
  free.sprite->size = {40, 40};
  w.Build();
  // Pixels: the mask spans 40..60; the masked sprite is cut to it, the other one is not.
  float minMasked = 1e9f, maxMasked = -1e9f, maxFree = -1e9f;
  // Masking cuts the geometry itself, so the masked and the free sprite still fit in one batch.
  ASSERT_EQ(w.list.Batches().size(), 1u);
  for (size_t i = 0; i < w.list.Vertices().size(); ++i) {
    const Vertex& v = w.list.Vertices()[i];
    bool masked = i < 6;  // hierarchy order: the masked hero first
    if (masked)
      minMasked = std::min(minMasked, v.x), maxMasked = std::max(maxMasked, v.x);
    else
      maxFree = std::max(maxFree, v.x);
  }
  // World 0 is pixel 50 at one pixel per unit. The 20-wide mask gives 40 to 60, while an uncut
  // 40-wide sprite reaches 70.
  EXPECT_FLOAT_EQ(minMasked, 40);
  EXPECT_FLOAT_EQ(maxMasked, 60);
  EXPECT_FLOAT_EQ(maxFree, 70);
}

TEST(SceneRendererTest, ThousandsOfSpritesBatchByTextureAndMaterial) {
  World w;
  // Wide enough to show the whole grid, so none of the 2000 sprites is culled and the vertex count
  // is exact.
  w.camera.size = 5000;
  for (int i = 0; i < 2000; ++i) {
    Node& n =
        AddSprite(w.scene.root, i % 2 ? "a" : "p1/b", {float(i % 50) * 20 - 500, float(i / 50) * 20 - 400}, i % 3);
    if (i % 10 == 0) n.sprite->material = Material::Grayscale();
  }
  CountingBackend counter;
  w.Build();
  // Neighbours in the hierarchy alternate between the pages, so drawing in creation order would
  // need far more calls. The bound holds only if sprites of equal order are grouped by texture and
  // material. They stand 20 apart and are 10 wide, so regrouping cannot change the picture.
  counter.Submit(w.list, w.sprites.atlas);
  // 3 orders × 2 pages × 2 materials at most.
  EXPECT_LE(counter.drawCalls, 12u);
  EXPECT_EQ(counter.vertices, 2000u * 6);
}

TEST(SceneRendererTest, TextMeshLayoutIsCachedUntilTheTextChanges) {
  World w;
  Node& label = w.scene.root.CreateChild("label");
  label.text = TextMesh{};
  label.text->text = "abc";
  label.text->fontSize = 10;
  w.Build();
  // Despite its name this is a count of used pixels; a second build of the same text must not
  // raise it.
  const size_t pages = w.sprites.atlas.UsedPixels();
  EXPECT_EQ(w.list.Vertices().size(), 18u);
  w.Build();
  EXPECT_EQ(w.sprites.atlas.UsedPixels(), pages);
  label.text->text = "abcd";
  w.Build();
  // Four glyphs of six vertices: a changed string must not be drawn from the old layout.
  EXPECT_EQ(w.list.Vertices().size(), 24u);
}
