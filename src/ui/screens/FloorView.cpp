/*
 * Mirrors room state into scene nodes and reports whether the drawing changed. Sync rebuilds the
 * node tree for another level or size, then runs SyncRoom for each cell, SyncConnections, and
 * SyncWalker last; SyncLoneRoom runs SyncRoom on a single set of nodes. Plain values are compared
 * and set one by one, while items and passages are remade when a signature of their look changes.
 * Both entry points share holder and rooms, and lone tells which of them built the tree. Figures
 * are attached to these nodes and must be released before them.
 */
#include "ui/screens/FloorView.h"

#include "cards/ActiveItem.h"
#include "cards/Item.h"
#include "cards/ItemTemplate.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "level/ConnectionTemplate.h"
#include "level/Level.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/SetIfChanged.h"
#include "platform/art/SpriteCatalog.h"
#include "presentation/visuals/CharacterFigure.h"
#include "presentation/visuals/FigureLook.h"

#include <cmath>
#include <functional>

namespace cryptmoor {

using namespace platform;

namespace {

// Folds one value into a running signature. The multiplication makes order count, so the same
// values in another order normally give another result; unsigned overflow simply wraps.
uint64_t Mix(uint64_t seed, uint64_t value) {
  return (seed ^ value) * 1099511628211ull;
}

int ItemOrder(ItemHolderType holder) {
  switch (holder) {
    case ItemHolderType::EntireRoom: return FloorView::ENTIRE_ROOM_ITEMS;
    case ItemHolderType::Wall: return FloorView::WALL_ITEMS;
    case ItemHolderType::Decoration: return FloorView::DECORATION_ITEMS;
    case ItemHolderType::Floor: return FloorView::FLOOR_ITEMS;
  }
  // Reached only by a value outside the cases above, which is then drawn as a floor item.
  return FloorView::FLOOR_ITEMS;
}

// A character in a room: grey in the dark, lighter when it is the one the hero can talk to.
FigureLook Lit(FigureLook look, const Room::CharacterLook& room) {
  look.highlighted = room.highlighted;
  if (room.grayscale) look.material = Material::Grayscale(0.6f);
  return look;
}
}  // namespace

// These are defined here because the header only declares CharacterFigure, and unique_ptr needs
// the full type to destroy one. The same holds for FloorView's destructor below.
FloorView::RoomNodes::RoomNodes() = default;
FloorView::RoomNodes::RoomNodes(RoomNodes&&) noexcept = default;
FloorView::RoomNodes& FloorView::RoomNodes::operator=(RoomNodes&&) noexcept = default;
FloorView::RoomNodes::~RoomNodes() = default;

FloorView::FloorView(Scene& sceneIn, int layerIn, const SpriteCatalog& spritesIn, Node* parentIn)
    : scene(sceneIn), layer(layerIn), sprites(spritesIn), parent(parentIn ? parentIn : &sceneIn.root) {}

FloorView::~FloorView() = default;

// Rounds to the nearest room centre, so a cell reaches half a step to each side and a point
// between two rooms still gets one. The result may lie outside the floor: nothing here checks it
// against a level.
Cell FloorView::CellAt(Vec2 world) {
  return {static_cast<int32_t>(std::lround(world.x / static_cast<float>(Level::ROOM_STEP_X))),
          static_cast<int32_t>(std::lround(world.y / static_cast<float>(Level::ROOM_STEP_Y)))};
}

namespace {

// How far from an item's slot a tap still means the item (world units; a room is 250 × 150).
constexpr float ITEM_TAP_RADIUS = 42;

// World position of the item's slot, or none when the room's template has no slot of that number.
// A negative number becomes huge in the cast and fails the same test.
std::optional<Vec2> SlotPosition(const Room& room, const Item& item) {
  const auto& slots = room.Template().Holders(item.Holder());
  const auto slot = static_cast<size_t>(item.GetState()->orderInLayer);
  if (slot >= slots.size()) return std::nullopt;
  return Level::CellPosition(room.Location()) + slots[slot].position;
}

}  // namespace

std::optional<size_t> FloorView::UsableItemAt(const Room& room, Vec2 world) {
  std::optional<size_t> best;
  // Starting from the tap radius makes it the limit as well: an item at exactly 42 counts, one at
  // 43 does not. At equal distances the later item wins.
  float bestDistance = ITEM_TAP_RADIUS;
  for (size_t i = 0; i < room.Items().size(); ++i) {
    const Item& item = *room.Items()[i].item;
    // SyncItems draws nothing for an item without a sprite, so a tap cannot mean it.
    if (!dynamic_cast<const ActiveItem*>(&item) || item.sprite.empty()) continue;
    const std::optional<Vec2> at = SlotPosition(room, item);
    if (!at) continue;
    const float distance = std::hypot(at->x - world.x, at->y - world.y);
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

std::optional<Vec2> FloorView::ItemPosition(const Room& room, const std::string& templateName) {
  for (const auto& location : room.Items()) {
    // The first match decides: if it has no slot the answer is none, even when a later item of the
    // same template has one.
    if (location.item->Template().name == templateName) return SlotPosition(room, *location.item);
  }
  return std::nullopt;
}

// The node has no picture until the caller sets its spriteId. Callers pass a size of {0, 0} to
// show a picture at its own size.
Node& FloorView::Sprite(Node& parent, const std::string& name, Vec2 position, Vec2 size, int order) {
  Node& n = parent.CreateChild(name);
  n.layer = layer;
  n.position = position;
  n.sortingOrder = order;
  n.sprite = SpriteRenderer{};
  n.sprite->size = size;
  ++nodeCount;
  return n;
}

Node& FloorView::NewHolder() {
  // The figures' nodes go with the old holder, in this tick.
  walker.reset();
  rooms.clear();
  if (holder) holder->Destroy();
  holder = &parent->CreateChild("Floor");
  holder->layer = layer;
  nodeCount = 0;
  // Pointers into the old tree are forgotten. The signature goes back to 0 so that the next
  // SyncConnections draws the passages again in the new tree.
  passages = nullptr;
  passageNodes.clear();
  passageSignature = 0;
  return *holder;
}

// Needs holder, so NewHolder must have run. Frame, shade and items are children of the tile, so
// switching the tile off hides the whole room; it stays off until SyncRoom finds the room visible.
FloorView::RoomNodes FloorView::MakeRoomNodes(Vec2 position) {
  RoomNodes nodes;
  Node& tile = Sprite(*holder, "Room", position, {250, 150}, ROOM);
  tile.active = false;
  nodes.tile = &tile;
  nodes.frame = &Sprite(tile, "Frame", {0, 0}, {250, 150}, FRAME);
  Node& shade = tile.CreateChild("Shade");
  shade.layer = layer;
  shade.sortingOrder = SHADE;
  shade.shape = Shape{};
  shade.shape->size = {244, 144};
  shade.shape->fill = platform::Color{0, 0, 0, 0};
  shade.active = false;
  ++nodeCount;
  nodes.shade = &shade;
  nodes.items = &tile.CreateChild("Items");
  nodes.items->layer = layer;
  return nodes;
}

void FloorView::Rebuild(const Level& level) {
  NewHolder();
  lone = false;
  dimensionX = level.DimensionX();
  dimensionY = level.DimensionY();
  rooms.reserve(static_cast<size_t>(dimensionX * dimensionY));
  // Rooms are stored column by column, with (x, y) at x * dimensionY + y, and Sync reads them by
  // the same formula. On a floor 4 wide and 3 high, (2, 1) is 2 * 3 + 1 = 7.
  for (int x = 0; x < dimensionX; ++x)
    for (int y = 0; y < dimensionY; ++y) rooms.push_back(MakeRoomNodes(Level::CellPosition({x, y})));
  passages = &holder->CreateChild("Passages");
  passages->layer = layer;
  shown = &level;
}

bool FloorView::SyncItems(RoomNodes& nodes, const Room& room) {
  // Items come and go and change their pictures rarely: a signature of their looks decides a rebuild.
  const std::hash<std::string> hash;
  uint64_t signature = Mix(1469598103934665603ull, room.Items().size());
  for (const auto& location : room.Items()) {
    const Item& item = *location.item;
    signature = Mix(signature, hash(item.sprite));
    // Slot, holder and mirroring share one number: the slot counts in eights, the holder in twos,
    // and mirroring is the lowest bit. Slot 2, holder value 1, mirrored: 16 + 2 + 1 = 19.
    signature = Mix(signature, static_cast<uint64_t>(item.GetState()->orderInLayer) * 8 +
                                   static_cast<uint64_t>(item.Holder()) * 2 + (item.IsInverted() ? 1 : 0));
    signature = Mix(signature, item.isGrayscale ? 3 : 5);
  }
  if (signature == nodes.itemsSignature) return false;
  nodes.itemsSignature = signature;
  for (const auto& child : nodes.items->Children()) child->Destroy();
  for (const auto& location : room.Items()) {
    const Item& item = *location.item;
    // Items left out here still count in the signature, so a picture the art lacks is not looked
    // up again each tick, only when some item's look changes.
    if (item.sprite.empty() || !sprites.Find(item.sprite)) continue;
    const auto& slots = room.Template().Holders(item.Holder());
    const auto slot = static_cast<size_t>(item.GetState()->orderInLayer);
    if (slot >= slots.size()) continue;
    // At its own size, centred on its slot.
    Node& n = Sprite(*nodes.items, "Item", slots[slot].position, {0, 0}, ItemOrder(item.Holder()));
    n.sprite->spriteId = item.sprite;
    n.sprite->flipX = item.IsInverted();
    n.sprite->material = item.isGrayscale ? Material::Grayscale(0.6f) : Material::Colourful();
  }
  return true;
}

// Brings one figure in line with a look: made when first needed, kept while the look changes,
// removed when the look is null. True when it was made, removed or altered.
bool FloorView::SyncFigure(std::unique_ptr<CharacterFigure>& figure, Node& parent, const FigureLook* look,
                           const CharacterVisualsState* state, Vec2 feet, bool inFramedRoom) {
  if (!look) {
    if (!figure) return false;
    figure.reset();
    return true;
  }
  bool changed = false;
  if (!figure) {
    figure = std::make_unique<CharacterFigure>(parent, layer, sprites, CHARACTERS);
    changed = true;
  }
  // The |= operator runs its right side even when changed is already true, so no step is skipped.
  // With a short-circuiting || the later updates would be lost once something had changed.
  changed |= SetIfChanged(figure->Holder().position, feet);
  changed |= inFramedRoom ? figure->SetOverhead(FRAMED_BAR_HEIGHT, FRAMED_TEXT_BASE, FRAMED_OVERHEAD_SCALE)
                          : figure->SetOverhead(CharacterFigure::BAR_HEIGHT, CharacterFigure::TEXT_BASE);
  changed |= figure->Sync(*look, state, now, dt);
  return changed;
}

bool FloorView::SyncWalker(const Player* hero) {
  // Between two rooms no room holds the hero: it is drawn where its walk has carried it.
  const bool walking = hero && hero->IsMoveAnimation() && hero->LocationRoom();
  bool held = false;
  if (walking) {
    // The rooms' hero figures are up to date because Sync runs SyncRoom before this. If a room
    // holds the hero, the walker is removed below, so the hero is not drawn twice.
    for (const RoomNodes& nodes : rooms) held |= nodes.hero != nullptr;
  }
  if (!walking || held) return SyncFigure(walker, *holder, nullptr, nullptr, {});
  const auto* from = dynamic_cast<const Room*>(hero->LocationRoom());
  FigureLook look = FigureLook::Of(*hero);
  if (from && !from->IsLighten()) look.material = Material::Grayscale(0.6f);
  // The walker hangs under the holder, not under a tile, so no room position is subtracted as
  // SyncRoom does.
  return SyncFigure(walker, *holder, &look, &hero->characterVisuals, hero->walkOrigin + hero->localPosition);
}

bool FloorView::Animating() const {
  if (walker && walker->Animating()) return true;
  for (const RoomNodes& nodes : rooms) {
    if (nodes.hero && nodes.hero->Animating()) return true;
    if (nodes.occupant && nodes.occupant->Animating()) return true;
  }
  return false;
}

bool FloorView::SyncRoom(RoomNodes& nodes, const Room* room) {
  bool changed = false;
  // A null room counts as not visible, so its tile is switched off like any other.
  const bool visible = room && (lone || (room->IsVisible() && !room->IsPlaceholder()));
  changed |= SetIfChanged(nodes.tile->active, visible);
  if (!visible) {
    // The figures are released, not merely hidden with the tile: SyncWalker takes a hero figure
    // here to mean that the room holds the hero, and Animating would go on asking them.
    changed |= SyncFigure(nodes.hero, *nodes.tile, nullptr, nullptr, {});
    changed |= SyncFigure(nodes.occupant, *nodes.tile, nullptr, nullptr, {});
    return changed;
  }
  const bool hidden = room->Type() == RoomType::Unknown;
  // The room's own picture (its variation, or the hidden look), mirrored as the room says; a picture the
  // art does not have falls back to plain stone.
  const bool painted = !room->backgroundSprite.empty() && sprites.Find(room->backgroundSprite);
  changed |=
      SetIfChanged(nodes.tile->sprite->spriteId, painted ? room->backgroundSprite : std::string("ui/room-tile"));
  changed |= SetIfChanged(nodes.tile->sprite->size, painted ? Vec2{250, 150} : Vec2{244, 144});
  // A painted room uses its own tint. Plain stone is 0.32 when hidden, 0.78 when lit and 0.6 when
  // dark.
  const float grey = painted ? room->backgroundTint : hidden ? 0.32f : room->IsLighten() ? 0.78f : 0.6f;
  changed |= SetIfChanged(nodes.tile->sprite->color, platform::Color{grey, grey, grey, 1});
  changed |= SetIfChanged(nodes.tile->sprite->flipX, room->isInverted);
  changed |= SetIfChanged(nodes.tile->sprite->material,
                          room->isGrayscale && !hidden ? Material::Grayscale(0.6f) : Material::Colourful());
  // The frame holds every revealed room.
  const std::string& frame = room->Template().holderSprite;
  changed |= SetIfChanged(nodes.frame->active, !hidden && !frame.empty() && sprites.Find(frame) != nullptr);
  changed |= SetIfChanged(nodes.frame->sprite->spriteId, frame);
  // A shadeAlpha of 0.5 is drawn at 0.4. A hidden room gets no shade, whatever its shadeAlpha.
  changed |= SetIfChanged(nodes.shade->shape->fill,
                          platform::Color{0.02f, 0.015f, 0.015f, hidden ? 0.0f : room->shadeAlpha * 0.8f});
  changed |= SetIfChanged(nodes.shade->active, !hidden && room->shadeAlpha > 0.0f);
  changed |= SyncItems(nodes, *room);

  // Characters stand on the holder for their facing, plus where a move has carried them so far.
  const Vec2 origin = room->position;
  if (const Player* hero = room->RoomPlayer()) {
    const FigureLook look = Lit(FigureLook::Of(*hero), room->heroLook);
    // The figure's parent is the tile, so the room's own position is taken off to get a place
    // relative to it. This also centres a lone room's characters, as that tile stands at {0, 0}.
    // The room is not null here, so with no framed room the last argument is false.
    const Vec2 feet = room->CharacterPosition(hero->RoomOrientation()) - origin + hero->localPosition;
    changed |= SyncFigure(nodes.hero, *nodes.tile, &look, &hero->characterVisuals, feet, room == framed);
  } else {
    changed |= SyncFigure(nodes.hero, *nodes.tile, nullptr, nullptr, {});
  }
  // Enemy and shopkeeper share the occupant figure, and the enemy is shown if the room has both. A
  // shopkeeper brings no visuals state and keeps the ordinary overhead placement.
  if (const Enemy* enemy = room->RoomEnemy()) {
    const FigureLook look = Lit(FigureLook::Of(*enemy), room->characterLook);
    const Vec2 feet = room->CharacterPosition(enemy->RoomOrientation()) - origin + enemy->localPosition;
    changed |= SyncFigure(nodes.occupant, *nodes.tile, &look, &enemy->characterVisuals, feet, room == framed);
  } else if (const Shopkeeper* keeper = room->RoomShopkeeper()) {
    const FigureLook look =
        Lit(FigureLook::Dressed(keeper->Template(), {}, keeper->RoomOrientation()), room->characterLook);
    const Vec2 feet = room->CharacterPosition(keeper->RoomOrientation()) - origin;
    changed |= SyncFigure(nodes.occupant, *nodes.tile, &look, nullptr, feet);
  } else {
    changed |= SyncFigure(nodes.occupant, *nodes.tile, nullptr, nullptr, {});
  }
  return changed;
}

bool FloorView::SyncConnections(const Level& level) {
  // Passages change rarely (a lever, a ladder, a dig): a signature of their look decides a rebuild.
  const std::hash<std::string> hash;
  uint64_t signature = Mix(1469598103934665603ull, level.AllConnections().size());
  for (const auto& connection : level.AllConnections()) {
    const Cell a = connection->FromLocation(), b = connection->ToLocation();
    // Each end gets its own half of the number: from (2, 1) to (3, 1) the upper half is 2 * 31 + 1
    // = 63 and the lower 3 * 17 + 1 = 52.
    signature = Mix(signature, static_cast<uint64_t>(static_cast<uint32_t>(a.x * 31 + a.y)) << 32 |
                                   static_cast<uint32_t>(b.x * 17 + b.y));
    // Multiplying by 4 frees the two lowest bits for the flags: 2 for a shown passage, 1 for a
    // shown lock, 3 for both.
    signature = Mix(signature, hash(connection->connectionSprite) * 4 + (connection->connectionShown ? 2u : 0u) +
                                   (connection->lockShown ? 1u : 0u));
  }
  if (signature == passageSignature) return false;
  passageSignature = signature;
  for (Node* n : passageNodes) n->Destroy();
  passageNodes.clear();
  for (const auto& connection : level.AllConnections()) {
    // Centred on the wall or the floor the two rooms share, at their own size (the art's placement).
    const Vec2 middle =
        (Level::CellPosition(connection->FromLocation()) + Level::CellPosition(connection->ToLocation())) * 0.5f;
    if (connection->connectionShown && sprites.Find(connection->connectionSprite)) {
      Node& n = Sprite(*passages, "Passage", middle, {0, 0}, PASSAGE);
      n.sprite->spriteId = connection->connectionSprite;
      passageNodes.push_back(&n);
    }
    const ConnectionTemplate* templ = connection->Template();
    // Tested apart from the passage, so a lock can be drawn where the passage itself has no
    // picture.
    if (connection->lockShown && templ && sprites.Find(templ->lockSprite)) {
      Node& lock = Sprite(*passages, "Lock", middle, {0, 0}, LOCK);
      lock.sprite->spriteId = templ->lockSprite;
      passageNodes.push_back(&lock);
    }
  }
  return true;
}

// True only when there was a tree to take down, so repeated calls report no change. The passage
// signature can stay as it is, because NewHolder resets it before passages are drawn again.
bool FloorView::Clear() {
  if (!holder) return false;
  walker.reset();
  rooms.clear();
  holder->Destroy();
  holder = nullptr;
  passages = nullptr;
  shown = nullptr;
  passageNodes.clear();
  return true;
}

bool FloorView::Sync(const Level* level, const Player* hero, double nowIn, float dtIn) {
  now = nowIn;
  dt = dtIn;
  if (!level) return Clear();
  bool changed = false;
  // Levels are told apart by address, so another Level object gets a new tree even at the same
  // size. A lone room's tree is replaced too: it has one set of nodes and no passages node.
  if (lone || level != shown || level->DimensionX() != dimensionX || level->DimensionY() != dimensionY) {
    Rebuild(*level);
    changed = true;
  }
  for (int x = 0; x < dimensionX; ++x)
    for (int y = 0; y < dimensionY; ++y)
      changed |= SyncRoom(rooms[static_cast<size_t>(x * dimensionY + y)], level->GetRoom(x, y));
  changed |= SyncConnections(*level);
  changed |= SyncWalker(hero);
  return changed;
}

bool FloorView::SyncLoneRoom(const Room* room) {
  if (!room) return Clear();
  bool changed = false;
  if (!lone || !holder) {
    NewHolder();
    lone = true;
    dimensionX = dimensionY = 0;
    rooms.push_back(MakeRoomNodes({0, 0}));
    changed = true;
  }
  // SyncRoom stands first so that it runs even when changed is already true; the other way round,
  // a newly made room would stay switched off for this call.
  return SyncRoom(rooms.front(), room) || changed;
}

}  // namespace cryptmoor
