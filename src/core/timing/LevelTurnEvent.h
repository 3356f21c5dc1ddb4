#pragma once
// The end-of-turn event: characters, turn-based room items, chapels and prisons subscribe, and every turn
// calls them in the order they subscribed. A turn's step can kill or spawn things, so the list may change
// while it is being called: a subscriber removed during the call is skipped (its object may be on its way
// out), one added during the call first runs on the next turn.
#include <cstdint>
#include <functional>
#include <vector>

namespace cryptmoor {

class LevelTurnEvent {
 public:
  using Token = uint64_t;

  Token Subscribe(std::function<void()> callback);
  // Unknown or already removed tokens change nothing.
  void Unsubscribe(Token token);
  // Loading a floor drops every subscriber.
  void Clear();
  bool Empty() const;
  size_t Count() const;

  void Invoke();

 private:
  struct Entry {
    Token token = 0;
    std::function<void()> callback;
    bool removed = false;
  };
  void Compact();

  std::vector<Entry> entries;
  Token nextToken = 1;
  int invoking = 0;
};

}  // namespace cryptmoor
