#include "presentation/visuals/CharacterView.h"

#include "platform/SetIfChanged.h"
#include "platform/art/SpriteCatalog.h"

namespace cryptmoor {

using namespace platform;

namespace {
// A shadow as wide as a figure, flat on the floor.
constexpr Vec2 SHADOW_SIZE{42, 9};
}  // namespace

CharacterView::CharacterView(Node& parent, int layerIn, const SpriteCatalog& spritesIn, int baseOrder)
    : sprites(spritesIn), layer(layerIn) {
  root = &parent.CreateChild("Character");
  root->layer = layer;
  shadow = &root->CreateChild("Shadow");
  shadow->layer = layer;
  shadow->sortingOrder = baseOrder;
  shadow->shape = Shape{};
  shadow->shape->kind = ShapeKind::Circle;
  shadow->shape->size = SHADOW_SIZE;
  shadow->shape->segments = 20;
  shadow->shape->fill = Color{0, 0, 0, 0.35f};
  legs = &Part(*root, "Legs", baseOrder + 1);
  body = &Part(*root, "Body", baseOrder + 2);
  head = &Part(*root, "Head", baseOrder + 3);
  hands = &Part(*root, "Arm", baseOrder + 5);
  // The weapon hangs from the fist and turns with the arm, drawn behind it.
  weapon = &Part(*hands, "Weapon", baseOrder + 4);
}

CharacterView::~CharacterView() {
  root->Destroy();
}

Node& CharacterView::Part(Node& parent, const char* name, int order) {
  Node& n = parent.CreateChild(name);
  n.layer = layer;
  n.sortingOrder = order;
  n.sprite = SpriteRenderer{};
  n.active = false;
  return n;
}

bool CharacterView::Dress(Node& node, const std::string& spriteId, Vec2 anchorOffset) {
  const SpriteLook* look = spriteId.empty() ? nullptr : sprites.Find(spriteId);
  bool changed = SetIfChanged(node.active, look != nullptr);
  if (!look) return changed;
  changed |= SetIfChanged(node.sprite->spriteId, spriteId);
  // At its own size: the pivot on the anchor, measured from the feet (or, for the weapon, from the arm).
  changed |= SetIfChanged(node.sprite->size, Vec2{0, 0});
  changed |= SetIfChanged(node.sprite->pivot, look->pivot);
  changed |= SetIfChanged(node.position, look->anchor - anchorOffset);
  return changed;
}

bool CharacterView::Paint(Node& node) {
  const float grey = shown.highlighted ? FigureLook::HIGHLIGHT_GREY : 1.0f;
  bool changed = SetIfChanged(node.sprite->color, Color{grey, grey, grey, shown.alpha});
  changed |= SetIfChanged(node.sprite->material, shown.material);
  return changed;
}

bool CharacterView::Sync(const FigureLook& look) {
  if (drawn && look == shown) return false;
  drawn = true;
  shown = look;
  bool changed = SetIfChanged(root->scale, Vec2{look.mirrored ? -1.0f : 1.0f, 1.0f});
  changed |= Dress(*legs, look.parts.legs, {0, 0});
  changed |= Dress(*body, look.parts.body, {0, 0});
  changed |= Dress(*head, look.parts.head, {0, 0});
  changed |= Dress(*hands, look.parts.hands, {0, 0});
  const SpriteLook* arm = look.parts.hands.empty() ? nullptr : sprites.Find(look.parts.hands);
  changed |= Dress(*weapon, look.parts.weapon, arm ? arm->anchor : Vec2{0, 0});
  for (Node* part : {legs, body, head, hands, weapon}) changed |= Paint(*part);
  changed |= SetIfChanged(shadow->shape->fill, Color{0, 0, 0, 0.35f * look.alpha});
  return changed;
}

}  // namespace cryptmoor
