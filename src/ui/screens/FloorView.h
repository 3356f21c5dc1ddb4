#pragma once
// The current floor drawn from room state: a stone tile per visible room with its type's picture, the
// darkness shade, the hidden-room look, passages (one-way ones with their arrow, locked ones with a lock,
// blocks), the hero and the rooms' characters. Each tick it compares what it drew with the rooms' state and
// touches a node only where they differ, so a floor where nothing happens costs no redraw. The level
// screen's own drawing of rooms, items and characters grows from here.
#include "core/Cell.h"
#include "platform/draw/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace cryptmoor {

class Level;
class Room;
namespace platform {
class SpriteCatalog;
}

class FloorView {
 public:
  FloorView(platform::Scene& scene, int layer, const platform::SpriteCatalog& sprites);

  // Follows the floor (none: nothing drawn); true when anything drawn changed.
  bool Sync(const Level* level);
  // The room under a world point, or none.
  static Cell CellAt(platform::Vec2 world);
  size_t NodeCount() const { return nodeCount; }

 private:
  struct RoomNodes {
    platform::Node* tile = nullptr;
    platform::Node* icon = nullptr;
    platform::Node* shade = nullptr;
    platform::Node* hero = nullptr;
    platform::Node* occupant = nullptr;
  };
  void Rebuild(const Level& level);
  bool SyncRoom(RoomNodes& nodes, const Room* room);
  bool SyncConnections(const Level& level);
  std::string SpriteOr(const std::string& id, const std::string& fallback) const;
  platform::Node& Sprite(platform::Node& parent, const std::string& name, platform::Vec2 position,
                         platform::Vec2 size, int order);

  platform::Scene& scene;
  int layer;
  const platform::SpriteCatalog& sprites;
  platform::Node* holder = nullptr;
  platform::Node* passages = nullptr;
  const Level* shown = nullptr;
  int dimensionX = 0, dimensionY = 0;
  std::vector<RoomNodes> rooms;
  std::vector<platform::Node*> passageNodes;
  size_t nodeCount = 0;
  uint64_t passageSignature = 0;
};

}  // namespace cryptmoor
