#include "core/timing/LevelTurnEvent.h"

#include <algorithm>

namespace cryptmoor {

LevelTurnEvent::Token LevelTurnEvent::Subscribe(std::function<void()> callback) {
  const Token token = nextToken++;
  entries.push_back({token, std::move(callback), false});
  return token;
}

void LevelTurnEvent::Unsubscribe(Token token) {
  for (auto& entry : entries) {
    if (entry.token == token) entry.removed = true;
  }
  if (invoking == 0) Compact();
}

void LevelTurnEvent::Clear() {
  for (auto& entry : entries) entry.removed = true;
  if (invoking == 0) Compact();
}

bool LevelTurnEvent::Empty() const {
  return Count() == 0;
}

size_t LevelTurnEvent::Count() const {
  return static_cast<size_t>(
      std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed; }));
}

void LevelTurnEvent::Invoke() {
  ++invoking;
  // By index and up to the size at the start: entries added meanwhile wait for the next turn, and the
  // vector may grow (and move) under us.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].removed || !entries[i].callback) continue;
    // Copied so a subscriber that unsubscribes itself is not destroyed while it runs.
    auto callback = entries[i].callback;
    callback();
  }
  --invoking;
  if (invoking == 0) Compact();
}

void LevelTurnEvent::Compact() {
  std::erase_if(entries, [](const Entry& e) { return e.removed; });
}

}  // namespace cryptmoor
