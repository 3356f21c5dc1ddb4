#include "ui/screens/FloorView.h"

#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/TermKeys.h"
#include "level/Level.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/art/SpriteCatalog.h"

#include <cmath>

namespace cryptmoor {

using namespace platform;

namespace {
template <class T>
bool Assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

Vec2 CellPosition(Cell cell) {
  return {cell.x * 250.0f, cell.y * 150.0f};
}
}  // namespace

FloorView::FloorView(Scene& sceneIn, int layerIn, const SpriteCatalog& spritesIn)
    : scene(sceneIn), layer(layerIn), sprites(spritesIn) {}

Cell FloorView::CellAt(Vec2 world) {
  return {static_cast<int32_t>(std::lround(world.x / 250.0f)), static_cast<int32_t>(std::lround(world.y / 150.0f))};
}

std::string FloorView::SpriteOr(const std::string& id, const std::string& fallback) const {
  return sprites.Find(id) ? id : fallback;
}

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

void FloorView::Rebuild(const Level& level) {
  if (holder) holder->Destroy();
  holder = &scene.root.CreateChild("Floor");
  holder->layer = layer;
  nodeCount = 0;
  dimensionX = level.DimensionX();
  dimensionY = level.DimensionY();
  rooms.assign(static_cast<size_t>(dimensionX * dimensionY), {});
  for (int x = 0; x < dimensionX; ++x) {
    for (int y = 0; y < dimensionY; ++y) {
      RoomNodes& nodes = rooms[static_cast<size_t>(x * dimensionY + y)];
      Node& tile = Sprite(*holder, "Room", CellPosition({x, y}), {244, 144}, 0);
      tile.sprite->spriteId = "ui/room-tile";
      tile.active = false;
      nodes.tile = &tile;
      nodes.icon = &Sprite(tile, "Frame", {0, 0}, {250, 150}, 3);
      Node& shade = tile.CreateChild("Shade");
      shade.layer = layer;
      shade.sortingOrder = 8;
      shade.shape = Shape{};
      shade.shape->size = {244, 144};
      shade.shape->fill = platform::Color{0, 0, 0, 0};
      shade.active = false;
      ++nodeCount;
      nodes.shade = &shade;
      nodes.hero = &Sprite(tile, "Hero", {-56, -34}, {60, 60}, 10);
      nodes.hero->active = false;
      nodes.occupant = &Sprite(tile, "Occupant", {56, -34}, {60, 60}, 10);
      nodes.occupant->sprite->flipX = true;
      nodes.occupant->active = false;
    }
  }
  passages = &holder->CreateChild("Passages");
  passages->layer = layer;
  passageNodes.clear();
  passageSignature = 0;
  shown = &level;
}

bool FloorView::SyncRoom(RoomNodes& nodes, const Room* room) {
  bool changed = false;
  const bool visible = room && room->IsVisible() && !room->IsPlaceholder();
  changed |= Assign(nodes.tile->active, visible);
  if (!visible) return changed;
  const bool hidden = room->Type() == RoomType::Unknown;
  // The room's own picture (its variation, or the hidden look), mirrored as the room says; a picture the
  // art does not have falls back to plain stone.
  const bool painted = !room->backgroundSprite.empty() && sprites.Find(room->backgroundSprite);
  changed |= Assign(nodes.tile->sprite->spriteId, painted ? room->backgroundSprite : std::string("ui/room-tile"));
  changed |= Assign(nodes.tile->sprite->size, painted ? Vec2{250, 150} : Vec2{244, 144});
  const float grey = painted ? room->backgroundTint : hidden ? 0.32f : room->IsLighten() ? 0.78f : 0.6f;
  changed |= Assign(nodes.tile->sprite->color, platform::Color{grey, grey, grey, 1});
  changed |= Assign(nodes.tile->sprite->flipX, room->isInverted);
  changed |= Assign(nodes.tile->sprite->material,
                    room->isGrayscale && !hidden ? Material::Grayscale(0.6f) : Material::Colourful());
  // The frame holds every revealed room.
  const std::string& frame = room->Template().holderSprite;
  changed |= Assign(nodes.icon->active, !hidden && !frame.empty() && sprites.Find(frame) != nullptr);
  changed |= Assign(nodes.icon->sprite->spriteId, frame);
  changed |= Assign(nodes.shade->shape->fill,
                    platform::Color{0.02f, 0.015f, 0.015f, hidden ? 0.0f : room->shadeAlpha * 0.8f});
  changed |= Assign(nodes.shade->active, !hidden && room->shadeAlpha > 0.0f);

  const Player* hero = room->RoomPlayer();
  changed |= Assign(nodes.hero->active, hero != nullptr);
  if (hero) changed |= Assign(nodes.hero->sprite->spriteId, SpriteOr("hero/" + hero->ID(), "ui/health"));
  std::string occupant;
  if (const Enemy* enemy = room->RoomEnemy()) {
    occupant = SpriteOr("enemy/" + enemy->ID(), "ui/skull");
  } else if (room->RoomShopkeeper()) {
    occupant = SpriteOr("enemy/shopkeeper", "ui/gold");
  }
  changed |= Assign(nodes.occupant->active, !occupant.empty());
  if (!occupant.empty()) changed |= Assign(nodes.occupant->sprite->spriteId, occupant);
  return changed;
}

bool FloorView::SyncConnections(const Level& level) {
  // Passages change rarely (a lever, a ladder, a dig): a signature of their look decides a rebuild.
  uint64_t signature = level.AllConnections().size();
  for (const auto& connection : level.AllConnections()) {
    const Cell a = connection->FromLocation(), b = connection->ToLocation();
    const uint64_t bits = (connection->IsVisible() ? 1u : 0u) | (connection->IsBilateral() ? 2u : 0u) |
                          (connection->IsLocked() ? 4u : 0u) | (connection->IsBlock() ? 8u : 0u);
    signature = signature * 1000003u ^ (static_cast<uint64_t>(a.x * 31 + a.y) << 8 ^ (b.x * 17 + b.y) << 4 ^ bits);
  }
  if (signature == passageSignature) return false;
  passageSignature = signature;
  for (Node* n : passageNodes) n->Destroy();
  passageNodes.clear();
  for (const auto& connection : level.AllConnections()) {
    if (!connection->IsVisible()) continue;
    const Vec2 from = CellPosition(connection->FromLocation()), to = CellPosition(connection->ToLocation());
    const Vec2 middle = (from + to) * 0.5f;
    const bool horizontal = connection->FromLocation().y == connection->ToLocation().y;
    Node& n = passages->CreateChild("Passage");
    n.layer = layer;
    n.position = middle;
    n.sortingOrder = 2;
    n.shape = Shape{};
    n.shape->size = horizontal ? Vec2{36, 54} : Vec2{70, 34};
    n.shape->fill = connection->IsBlock() ? platform::Color::Rgb8(40, 36, 34) : platform::Color::Rgb8(74, 58, 44);
    n.shape->outline = platform::Color::Rgb8(24, 18, 14);
    n.shape->outlineWidth = 3;
    passageNodes.push_back(&n);
    if (!connection->IsBilateral() && !connection->IsBlock()) {
      // One way: an arrow pointing where it leads.
      Node& arrow = passages->CreateChild("OneWay");
      arrow.layer = layer;
      arrow.position = middle;
      arrow.sortingOrder = 4;
      arrow.shape = Shape{};
      arrow.shape->kind = ShapeKind::Polygon;
      const Vec2 d = to - from;
      const float length = d.Length() > 0 ? d.Length() : 1;
      const Vec2 u = d * (1.0f / length), side{-u.y, u.x};
      arrow.shape->points = {u * 16, side * 11 - u * 10, side * -11 - u * 10};
      arrow.shape->fill = platform::Color::Rgb8(240, 192, 96);
      passageNodes.push_back(&arrow);
    }
    if (connection->IsLocked()) {
      Node& lock = passages->CreateChild("Lock");
      lock.layer = layer;
      lock.position = middle;
      lock.sortingOrder = 5;
      lock.sprite = SpriteRenderer{};
      lock.sprite->spriteId = "ui/lock";
      lock.sprite->size = {40, 40};
      passageNodes.push_back(&lock);
    }
  }
  return true;
}

bool FloorView::Sync(const Level* level) {
  if (!level) {
    if (!holder) return false;
    holder->Destroy();
    holder = nullptr;
    shown = nullptr;
    rooms.clear();
    passageNodes.clear();
    return true;
  }
  bool changed = false;
  if (level != shown || level->DimensionX() != dimensionX || level->DimensionY() != dimensionY) {
    Rebuild(*level);
    changed = true;
  }
  for (int x = 0; x < dimensionX; ++x)
    for (int y = 0; y < dimensionY; ++y)
      changed |= SyncRoom(rooms[static_cast<size_t>(x * dimensionY + y)], level->GetRoom(x, y));
  changed |= SyncConnections(*level);
  return changed;
}

}  // namespace cryptmoor
