/*
 * Draws a roulette wheel from its state as a tree of scene nodes under one root. The constructor
 * makes the nodes once; after that Sync copies the state onto them, writing only values that
 * differ and returning whether any did, so the caller knows when the picture is stale. Shadow,
 * pieces, edges, hub and veil hang on the wheel node and move and turn with it, while the pointer
 * and the dimming hang on the root and stay upright.
 */
#include "ui/screens/RouletteWheelView.h"

#include "core/SpriteKeys.h"
#include "platform/SetIfChanged.h"
#include "platform/art/SpriteCatalog.h"
#include "ui/screens/FloorView.h"
#include "ui/screens/Theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cryptmoor {

using namespace platform;
using theme::ToColor;

namespace {
// Sorting orders over the room behind (whose own orders stay below 16).
enum WheelOrder : int { DIM = 20, SHADOW, PIECE, EDGE, PICTURE, CAPTION, HUB, BLOCK, POINTER };

constexpr float HALF = RouletteWheelView::WHEEL_SIZE / 2.0f;
// Edges between pieces run from the hub to just inside the rim.
constexpr float EDGE_INNER = 34.0f, EDGE_OUTER = 232.0f, EDGE_HALF_WIDTH = 1.6f;

Node& Child(Node& parent, const char* name, int layer, int order) {
  Node& n = parent.CreateChild(name);
  n.layer = layer;
  n.sortingOrder = order;
  return n;
}

}  // namespace

// Order matters here: the backdrop must exist before the room that is built under it, and the
// wheel before MakePiece, which hangs nodes on it. The scene and the sprite catalogue are used but
// not owned, so both must outlive this view.
RouletteWheelView::RouletteWheelView(Scene& scene, int layerIn, const SpriteCatalog& spritesIn)
    : layer(layerIn), sprites(spritesIn) {
  root = &Child(scene.root, "Roulette", layer, 0);
  backdrop = &Child(*root, "Backdrop", layer, 0);
  room = std::make_unique<FloorView>(scene, layer, sprites, backdrop);
  // Darkens the room behind, so the wheel and the list read over any picture.
  dim = &Child(*root, "Dim", layer, DIM);
  dim->shape = Shape{};
  dim->shape->size = {40000, 40000};
  dim->shape->fill = platform::Color{0.03f, 0.02f, 0.02f, BACKDROP_DIM};

  wheel = &Child(*root, "Wheel", layer, 0);
  shadow = &Child(*wheel, "Shadow", layer, SHADOW);
  shadow->shape = Shape{};
  shadow->shape->kind = ShapeKind::Circle;
  shadow->shape->size = {WHEEL_SIZE + 22, WHEEL_SIZE + 22};
  shadow->shape->fill = platform::Color{0.05f, 0.035f, 0.03f, 0.92f};
  shadow->shape->outline = platform::Color::Rgb8(170, 128, 64);
  shadow->shape->outlineWidth = 4;
  shadow->shape->segments = 96;
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i] = MakePiece(i);
  hub = &Child(*wheel, "Hub", layer, HUB);
  hub->shape = Shape{};
  hub->shape->kind = ShapeKind::Circle;
  hub->shape->size = {58, 58};
  hub->shape->fill = platform::Color::Rgb8(52, 38, 26);
  hub->shape->outline = platform::Color::Rgb8(214, 168, 84);
  hub->shape->outlineWidth = 4;
  // No type picked yet: the wheel lies under a dark veil and cannot be spun.
  block = &Child(*wheel, "Block", layer, BLOCK);
  block->shape = Shape{};
  block->shape->kind = ShapeKind::Circle;
  block->shape->size = {WHEEL_SIZE + 4, WHEEL_SIZE + 4};
  block->shape->fill = platform::Color{0.03f, 0.02f, 0.02f, 0.62f};
  block->shape->segments = 96;
  block->active = false;

  pointer = &Child(*root, "Pointer", layer, POINTER);
  pointer->sprite = SpriteRenderer{};
  pointer->sprite->spriteId = std::string(SpriteKeys::ROULETTE_POINTER);
  if (const auto* look = sprites.Find(pointer->sprite->spriteId)) {
    // Width follows height, so the pointer keeps its proportions: a 40 by 120 sprite is scaled by
    // 60 / 120 to 20 by 60. The lower bound of 1 guards the division against a zero height.
    pointer->sprite->pivot = {look->pivot.x, look->pivot.y};
    // Small enough to stay inside the view above the wheel's top in either orientation.
    pointer->sprite->size = look->size * (POINTER_HEIGHT / std::max(1.0f, look->size.y));
  }
}

RouletteWheelView::~RouletteWheelView() {
  // The room goes first because it was built on the backdrop, which Destroy takes away with the
  // rest of the root's children.
  room.reset();
  if (root) root->Destroy();
}

// Picture and caption sit straight up from the axis on the holder, so turning the holder alone
// swings both to the arc's middle. Piece and edge stay inactive until SyncPiece first shows them.
RouletteWheelView::PieceNodes RouletteWheelView::MakePiece(size_t index) {
  PieceNodes nodes;
  nodes.node = &Child(*wheel, "Piece", layer, PIECE);
  nodes.node->name += std::to_string(index);
  nodes.node->sprite = SpriteRenderer{};
  nodes.node->sprite->spriteId = std::string(SpriteKeys::ROULETTE_SECTOR);
  nodes.node->sprite->size = {WHEEL_SIZE, WHEEL_SIZE};
  nodes.node->active = false;
  nodes.holder = &Child(*nodes.node, "Holder", layer, PIECE);
  nodes.picture = &Child(*nodes.holder, "Picture", layer, PICTURE);
  nodes.picture->position = {0, PICTURE_RADIUS};
  nodes.picture->sprite = SpriteRenderer{};
  nodes.caption = &Child(*nodes.holder, "Caption", layer, CAPTION);
  nodes.caption->position = {0, CAPTION_RADIUS};
  nodes.caption->text = TextMesh{};
  nodes.caption->text->style.bold = true;
  nodes.caption->text->style.face = FontFace::Title;
  // The edge at the piece's start, on the wheel so it does not turn with the mesh's wedges.
  nodes.edge = &Child(*wheel, "Edge", layer, EDGE);
  nodes.edge->shape = Shape{};
  nodes.edge->shape->kind = ShapeKind::Polygon;
  nodes.edge->shape->points = {{-EDGE_HALF_WIDTH, EDGE_INNER},
                               {EDGE_HALF_WIDTH, EDGE_INNER},
                               {EDGE_HALF_WIDTH, EDGE_OUTER},
                               {-EDGE_HALF_WIDTH, EDGE_OUTER}};
  nodes.edge->shape->fill = platform::Color{0.08f, 0.05f, 0.04f, 0.85f};
  nodes.edge->active = false;
  return nodes;
}

bool RouletteWheelView::SyncPiece(PieceNodes& nodes, const RouletteSector& piece) {
  bool changed = SetIfChanged(nodes.node->active, piece.visible);
  // The edge is not a child of the piece's node, so it has to be hidden separately; the call
  // stands before || so that it runs even when the node has already changed. Other values stay as
  // they were until the piece shows again.
  if (!piece.visible) return SetIfChanged(nodes.edge->active, false) || changed;
  SpriteRenderer& slice = *nodes.node->sprite;
  changed |= SetIfChanged(nodes.node->rotation, piece.rotation);
  changed |= SetIfChanged(slice.color, ToColor(piece.color));
  // Triangles index into the vertices, so when the triangles or the vertex count differ both lists
  // are replaced together; otherwise only the vertices are compared.
  if (slice.meshTriangles != piece.meshTriangles || slice.meshVertices.size() != piece.meshVertices.size()) {
    slice.meshVertices = piece.MeshInUnitSquare();
    slice.meshTriangles = piece.meshTriangles;
    changed = true;
  } else {
    changed |= SetIfChanged(slice.meshVertices, piece.MeshInUnitSquare());
  }
  changed |= SetIfChanged(nodes.holder->rotation, piece.imageHolderRotation);

  const bool picture = piece.pictureShown && !piece.image.empty() && sprites.Find(piece.image);
  changed |= SetIfChanged(nodes.picture->active, picture);
  if (picture) {
    // A narrow slice gets a smaller picture: it keeps inside its arc at the picture's radius.
    const float chord = 2.0f * PICTURE_RADIUS * std::sin(piece.degree * std::numbers::pi_v<float> / 360.0f);
    // A 30° piece has a chord of about 82.8 and gets a side of 64.6; at 15° the result, 32.6, is
    // raised to 40, and at 90° the result, 176.5, is held to 96.
    const float side = std::clamp(chord * 0.78f, 40.0f, PICTURE_SIZE);
    changed |= SetIfChanged(nodes.picture->sprite->spriteId, piece.image);
    changed |= SetIfChanged(nodes.picture->sprite->size, Vec2{side, side});
    changed |= SetIfChanged(nodes.picture->rotation, piece.pictureRotation);
  }
  const bool caption = piece.captionShown && !piece.captionText.empty();
  changed |= SetIfChanged(nodes.caption->active, caption);
  if (caption) {
    TextMesh& text = *nodes.caption->text;
    changed |= SetIfChanged(text.text, piece.captionText);
    changed |= SetIfChanged(text.fontSize, static_cast<float>(piece.captionFontSize) * CAPTION_UNITS_PER_SIZE);
    changed |= SetIfChanged(text.style.color, ToColor(piece.captionColor));
    changed |= SetIfChanged(nodes.caption->scale, Vec2{piece.captionScale.x, piece.captionScale.y});
  }
  // The arc runs from 135° − offset − degree to 135° − offset; the edge marks its start.
  const bool edge = piece.degree < 359.9f;
  // A piece filling the circle has no neighbour to be parted from; the 0.1° margin absorbs
  // rounding.
  changed |= SetIfChanged(nodes.edge->active, edge);
  // The edge is modelled pointing up, at 90°, so turning it by 45° − offset lands it on 135° −
  // offset: offset 0 gives 135°, offset 90 gives 45°.
  if (edge) changed |= SetIfChanged(nodes.edge->rotation, 45.0f - piece.offset);
  return changed;
}

bool RouletteWheelView::Sync(const Roulette& roulette, const RouletteLayout& layout) {
  bool changed = false;
  changed |= SetIfChanged(backdrop->scale, Vec2{layout.backgroundRoomScale, layout.backgroundRoomScale});
  // The right side of |= is evaluated every time, so each part is synced even after an earlier one
  // has changed.
  changed |= room->SyncLoneRoom(roulette.BackgroundRoom());
  const Vec2 at{layout.wheelPosition.x, layout.wheelPosition.y};
  changed |= SetIfChanged(wheel->position, at);
  changed |= SetIfChanged(wheel->rotation, roulette.rotation);
  for (size_t i = 0; i < pieces.size(); ++i) changed |= SyncPiece(pieces[i], roulette.sectorsPool[i]);
  changed |= SetIfChanged(block->active, roulette.isBlocked);
  // The pointer's tip dips just inside the rim at the top of the wheel.
  changed |= SetIfChanged(pointer->position, at + Vec2{0, HALF - 10});
  return changed;
}

}  // namespace cryptmoor
