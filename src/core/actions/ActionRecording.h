#pragma once
// The actions a run applied, each with the tick it was applied on. Played back into the same game from the
// same seed, it reproduces the run.
#include "core/actions/PlayerAction.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor {

struct RecordedAction {
  int64_t tick = 0;
  PlayerAction action;
  friend bool operator==(const RecordedAction&, const RecordedAction&) = default;
};

class ActionRecording {
 public:
  // Ticks never go backwards; an entry older than the last one is our bug and is refused.
  bool Add(int64_t tick, const PlayerAction& action);
  const std::vector<RecordedAction>& Entries() const { return entries; }
  void Clear() { entries.clear(); }

  std::string ToJson() const;
  // None, with the reason logged, for text that is not a recording (or whose ticks go backwards).
  static std::optional<ActionRecording> FromJson(const std::string& text);

 private:
  std::vector<RecordedAction> entries;
};

}  // namespace cryptmoor
