#include "platform/nrbf/IdTable.h"

namespace cryptmoor::platform::nrbf {

bool IdTable::Insert(int32_t id, uint32_t value) {
  if (Contains(id)) return false;
  // The table may run ahead of the ids stored by a bounded margin only.
  const size_t limit = 2 * count + 4096;
  const auto index = static_cast<size_t>(id);
  if (id > 0 && index < limit) {
    if (index >= dense.size()) dense.resize(index + 1, 0);
    dense[index] = value;
  } else {
    sparse.emplace(id, value);
  }
  ++count;
  return true;
}

}  // namespace cryptmoor::platform::nrbf
