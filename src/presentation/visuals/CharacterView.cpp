/*
 * Builds a small tree of nodes once and afterwards only edits it. `Sync` looks the sprites up,
 * sets each part's rest position and keeps the look; `SetPose` keeps the pose. Both then go
 * through `Place` for positions and turns and `Paint` for tints, which read the stored look, pose
 * and rests, so look and pose can change independently. Writes go through `SetIfChanged`, whose
 * results add up to the returned flag.
 */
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
  rig = &root->CreateChild("Rig");
  rig->layer = layer;
  legs = &Part(*rig, "Legs", baseOrder + 1);
  body = &Part(*rig, "Body", baseOrder + 2);
  head = &Part(*rig, "Head", baseOrder + 3);
  hands = &Part(*rig, "Arm", baseOrder + 5);
  // The weapon hangs from the fist and turns with the arm, drawn behind it.
  weapon = &Part(*hands, "Weapon", baseOrder + 4);
}

CharacterView::~CharacterView() {
  root->Destroy();
}

// The sprite is created here, even for a part that stays hidden, because `Dress` and `Paint` use
// `node.sprite` without checking it.
Node& CharacterView::Part(Node& parent, const char* name, int order) {
  Node& n = parent.CreateChild(name);
  n.layer = layer;
  n.sortingOrder = order;
  n.sprite = SpriteRenderer{};
  n.active = false;
  return n;
}

// An empty or unknown id hides the node and leaves its old sprite values alone.
bool CharacterView::Dress(Node& node, const std::string& spriteId, Vec2 anchorOffset) {
  const SpriteLook* look = spriteId.empty() ? nullptr : sprites.Find(spriteId);
  bool changed = SetIfChanged(node.active, look != nullptr);
  if (!look) return changed;
  changed |= SetIfChanged(node.sprite->spriteId, spriteId);
  // At its own size: the pivot on the anchor, measured from the feet (or, for the weapon, from the arm).
  changed |= SetIfChanged(node.sprite->size, Vec2{0, 0});
  changed |= SetIfChanged(node.sprite->pivot, look->pivot);
  // A weapon anchored at (30, 50) on an arm anchored at (20, 40) gets the local position (10, 10).
  changed |= SetIfChanged(node.position, look->anchor - anchorOffset);
  return changed;
}

bool CharacterView::Paint(Node& node) {
  const float grey = shown.highlighted ? FigureLook::HIGHLIGHT_GREY : 1.0f;
  // A hit flashes the figure red.
  const float cool = grey * (1.0f - 0.55f * pose.flash);
  // Red keeps its level: at a flash of 1 an unhighlighted figure has green and blue at 0.45.
  bool changed = SetIfChanged(node.sprite->color, Color{grey, cool, cool, shown.alpha});
  changed |= SetIfChanged(node.sprite->material, shown.material);
  return changed;
}

bool CharacterView::Sync(const FigureLook& look) {
  // A first look equal to the default `shown` must still be drawn, hence `drawn`.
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
  // The rests are taken after dressing and before `Place`, which would otherwise shift the parts
  // from stale positions.
  headRest = head->position;
  armRest = hands->position;
  changed |= Place();
  for (Node* part : {legs, body, head, hands, weapon}) changed |= Paint(*part);
  changed |= SetIfChanged(shadow->shape->fill, Color{0, 0, 0, 0.35f * look.alpha});
  return changed;
}

bool CharacterView::SetPose(const FigurePose& next) {
  if (next == pose) return false;
  const bool flashChanged = next.flash != pose.flash;
  pose = next;
  bool changed = Place();
  if (flashChanged)
    for (Node* part : {legs, body, head, hands, weapon}) changed |= Paint(*part);
  return changed;
}

// Positions are computed from the rests, so repeated calls don't add up. A lean of 10 moves the
// head by -4.5 and turns it by 6 plus its own turn.
bool CharacterView::Place() {
  // The head and the arm ride on the body as it leans (about its hips), a little less than rigidly.
  constexpr float HEAD_SHIFT = 0.45f, ARM_SHIFT = 0.3f, HEAD_TURN = 0.6f;
  bool changed = SetIfChanged(rig->position, pose.offset);
  changed |= SetIfChanged(body->rotation, pose.lean);
  changed |= SetIfChanged(head->rotation, pose.lean * HEAD_TURN + pose.head);
  changed |= SetIfChanged(head->position, headRest + Vec2{-pose.lean * HEAD_SHIFT, 0});
  changed |= SetIfChanged(hands->rotation, pose.arm);
  changed |= SetIfChanged(hands->position, armRest + Vec2{-pose.lean * ARM_SHIFT, 0});
  return changed;
}

}  // namespace cryptmoor
