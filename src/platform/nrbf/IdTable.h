#pragma once
// A map from object ids to small numbers (0 meaning none). Streams number their objects 1, 2, 3, ..., so
// most ids map through a plain table; any other id (a stream may use every 32-bit value) goes to a hash
// map, so memory stays in proportion to the ids stored, whatever they are.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cryptmoor::platform::nrbf {

class IdTable {
 public:
  uint32_t Get(int32_t id) const {
    if (id > 0 && static_cast<size_t>(id) < dense.size() && dense[static_cast<size_t>(id)] != 0) {
      return dense[static_cast<size_t>(id)];
    }
    if (sparse.empty()) return 0;
    auto it = sparse.find(id);
    return it == sparse.end() ? 0 : it->second;
  }

  bool Contains(int32_t id) const { return Get(id) != 0; }

  // Stores `value` (not 0) for an id that has none yet; answers false, changing nothing, for one that has.
  bool Insert(int32_t id, uint32_t value);

  void Reserve(size_t count) { dense.reserve(count + 1); }

 private:
  std::vector<uint32_t> dense;
  std::unordered_map<int32_t, uint32_t> sparse;
  size_t count = 0;
};

}  // namespace cryptmoor::platform::nrbf
