#pragma once
// A map that keeps its keys in the order they were first added. Statistics maps are written and shown in
// that order, so it must not depend on hashing.
#include <algorithm>
#include <utility>
#include <vector>

namespace cryptmoor {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    entries.emplace_back(key, V{});
    return entries.back().second;
  }
  V* Find(const K& key) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries.end() ? nullptr : &it->second;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  void clear() { entries.clear(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> entries;
};

}  // namespace cryptmoor
