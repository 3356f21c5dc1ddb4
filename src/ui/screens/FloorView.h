#pragma once
// The current floor drawn from room state: each visible room's own picture (its variation, mirrored as the
// room says, or the hidden look), its frame, its items in their slots and its darkness shade; the passages,
// blocks and locks with their pictures on the shared walls and floors; the hero, the enemies and the
// shopkeeper as figures (`CharacterView`) on their holders. Each tick it compares what it drew with the
// rooms' state and touches a node only where they differ, so a floor where nothing happens costs no
// redraw. The level screen's own drawing of rooms, items and characters grows from here.
#include "core/Cell.h"
#include "platform/draw/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor {

class CharacterFigure;
class Level;
class Player;
class Room;
class CharacterVisualsState;
struct FigureLook;
namespace platform {
class SpriteCatalog;
}

class FloorView {
 public:
  // Sorting orders inside the floor, back to front: the room's picture, its items by layer, its frame,
  // the passages and their locks, the darkness, then the characters.
  enum Order : int {
    ROOM = 0,
    ENTIRE_ROOM_ITEMS = 1,
    WALL_ITEMS = 2,
    DECORATION_ITEMS = 3,
    FLOOR_ITEMS = 4,
    FRAME = 5,
    PASSAGE = 6,
    LOCK = 7,
    SHADE = 8,
    CHARACTERS = 10,  // to CHARACTERS + 5
  };

  // The floor's nodes go under `parent` (the scene's root when none is given).
  FloorView(platform::Scene& scene, int layer, const platform::SpriteCatalog& sprites,
            platform::Node* parent = nullptr);
  ~FloorView();

  // Follows the floor (none: nothing drawn) at game time `now`, `dt` after the last call; `hero` is the
  // run's hero, drawn where its walk has taken it while no room holds it. True when anything drawn changed.
  bool Sync(const Level* level, const Player* hero = nullptr, double now = 0, float dt = 0);
  // Draws one room that belongs to no floor (the picture behind the wheel) as a floor draws its rooms,
  // centred on the parent's origin; none draws nothing. A view does one or the other.
  bool SyncLoneRoom(const Room* room);
  // The room a battle's camera frames between the letterbox strips (none: no battle). Its fighters carry
  // their bars and texts lower, where that close view still shows them.
  void SetFramedRoom(const Room* room) { framed = room; }
  static constexpr float FRAMED_BAR_HEIGHT = 86.0f;
  static constexpr float FRAMED_TEXT_BASE = 86.0f;
  static constexpr float FRAMED_OVERHEAD_SCALE = 0.5f;
  // Something on the floor moves on its own (a figure's animation, a floating text, a health bar).
  bool Animating() const;
  // The room under a world point, or none.
  static Cell CellAt(platform::Vec2 world);
  // The usable item of `room` drawn nearest a world point and close enough to be what a tap meant (its
  // index in the room's items), or none.
  static std::optional<size_t> UsableItemAt(const Room& room, platform::Vec2 world);
  // Where the first item of `room` made from the template named `templateName` is drawn, or none.
  static std::optional<platform::Vec2> ItemPosition(const Room& room, const std::string& templateName);
  size_t NodeCount() const { return nodeCount; }

 private:
  struct RoomNodes {
    RoomNodes();
    RoomNodes(RoomNodes&&) noexcept;
    RoomNodes& operator=(RoomNodes&&) noexcept;
    ~RoomNodes();
    platform::Node* tile = nullptr;
    platform::Node* frame = nullptr;
    platform::Node* shade = nullptr;
    platform::Node* items = nullptr;
    uint64_t itemsSignature = 0;
    std::unique_ptr<CharacterFigure> hero;
    std::unique_ptr<CharacterFigure> occupant;
  };
  void Rebuild(const Level& level);
  platform::Node& NewHolder();
  RoomNodes MakeRoomNodes(platform::Vec2 position);
  bool Clear();
  bool SyncRoom(RoomNodes& nodes, const Room* room);
  bool SyncItems(RoomNodes& nodes, const Room& room);
  bool SyncFigure(std::unique_ptr<CharacterFigure>& figure, platform::Node& parent, const FigureLook* look,
                  const CharacterVisualsState* state, platform::Vec2 feet, bool framed = false);
  bool SyncWalker(const Player* hero);
  bool SyncConnections(const Level& level);
  platform::Node& Sprite(platform::Node& parent, const std::string& name, platform::Vec2 position,
                         platform::Vec2 size, int order);

  platform::Scene& scene;
  int layer;
  const platform::SpriteCatalog& sprites;
  platform::Node* parent = nullptr;
  platform::Node* holder = nullptr;
  // Drawing a lone room: placeholders are drawn too, since that is what such a room is.
  bool lone = false;
  const Room* framed = nullptr;
  platform::Node* passages = nullptr;
  const Level* shown = nullptr;
  int dimensionX = 0, dimensionY = 0;
  std::vector<RoomNodes> rooms;
  std::vector<platform::Node*> passageNodes;
  size_t nodeCount = 0;
  uint64_t passageSignature = 0;
  // The hero between two rooms.
  std::unique_ptr<CharacterFigure> walker;
  double now = 0;
  float dt = 0;
};

}  // namespace cryptmoor
