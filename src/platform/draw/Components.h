#pragma once
// What a node can draw. Plain data: game code sets these fields and the renderer reads them.
#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Material.h"
#include "platform/draw/SpriteLibrary.h"
#include "platform/draw/TextLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor::platform {

enum class MaskInteraction { None, VisibleInsideMask };

struct SpriteRenderer {
  std::string spriteId;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  Material material;
  // A second material drawn over the first (the highlight outline of a selected character).
  std::optional<Material> overlay;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // World size; {0, 0} takes the sprite's own size in pixels divided by pixelsPerUnit.
  Vec2 size{0, 0};
  float pixelsPerUnit = 1.0f;
  Vec2 pivot{0.5f, 0.5f};
  // Optional mesh in the sprite's unit square (0..1, y up) with triangle indices: a picture cut to a shape,
  // such as a slice of the roulette wheel. Empty: the whole rectangle.
  std::vector<Vec2> meshVertices;
  std::vector<uint16_t> meshTriangles;

  // The renderer's memo of the last lookup, so a steady frame costs no sprite-id hashing. Not state:
  // copying a renderer or changing spriteId simply misses it once.
  struct FrameMemo {
    std::string id;
    const void* library = nullptr;
    float pixels = -1;
    SpriteFrame natural, sized;
  };
  mutable FrameMemo memo;
};

struct TextMesh {
  std::string text;
  TextStyle style;          // style.pixelSize is ignored: fontSize in world units decides
  float fontSize = 24.0f;   // world units of one line's em
  float wrapWidth = 0.0f;   // world units; 0 = no wrapping
  Vec2 anchor{0.5f, 0.5f};  // which point of the text block sits on the node
  MaskInteraction maskInteraction = MaskInteraction::None;
};

enum class ShapeKind { Rectangle, Circle, Polygon };

struct Shape {
  ShapeKind kind = ShapeKind::Rectangle;
  Vec2 size{100, 100};       // rectangle and circle (diameter per axis), centred on the node
  std::vector<Vec2> points;  // polygon, convex, local units
  Color fill = Color::White();
  Color outline = Color::Clear();
  float outlineWidth = 0.0f;
  int segments = 40;
  Material material;
};

// A rectangle (centred on its node, local units) outside of which masked descendants are not drawn.
struct SpriteMask {
  Vec2 size{100, 100};
};

}  // namespace cryptmoor::platform
