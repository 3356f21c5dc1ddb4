#pragma once
// The nodes of one route request by cell. It owns them; they live until the next request.
#include <memory>
#include <unordered_map>

#include "core/Cell.h"
#include "level/RoomNode.h"

namespace cryptmoor {

class NodeMap {
 public:
  // Ignores a cell that is already present and answers the node held for it.
  RoomNode& AddNode(Cell cell) {
    auto& node = nodes[cell];
    if (!node) {
      node = std::make_unique<RoomNode>();
      node->location = cell;
    }
    return *node;
  }
  bool HasNode(Cell cell) const { return nodes.contains(cell); }
  RoomNode* GetNode(Cell cell) const {
    auto it = nodes.find(cell);
    return it == nodes.end() ? nullptr : it->second.get();
  }
  void Clear() { nodes.clear(); }

 private:
  // Lookups only; nothing walks this map, so its order never reaches a route.
  std::unordered_map<Cell, std::unique_ptr<RoomNode>> nodes;
};

}  // namespace cryptmoor
