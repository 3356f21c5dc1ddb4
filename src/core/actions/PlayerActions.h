#pragma once
// The one door through which player input reaches the game. Callers queue named actions at any time; the
// game loop applies them at the start of a tick, in the order queued, so a run depends on which tick an
// action landed on and never on when within a frame it arrived. With a recording attached, every applied
// action is written down with its tick; a replay queues the recorded actions back on their ticks.
#include "core/actions/ActionRecording.h"
#include "core/actions/PlayerAction.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace cryptmoor {

class PlayerActions {
 public:
  using Handler = std::function<void(const PlayerAction&)>;

  // A later registration of the same name replaces the earlier one.
  void Register(const std::string& name, Handler handler);
  void Unregister(const std::string& name);
  bool IsRegistered(const std::string& name) const { return handlers.count(name) > 0; }

  void Enqueue(PlayerAction action);
  void Enqueue(const std::string& name, std::vector<int32_t> numbers = {}, std::string text = {}) {
    Enqueue(PlayerAction(name, std::move(numbers), std::move(text)));
  }
  size_t Pending() const { return queue.size(); }
  void ClearPending() { queue.clear(); }

  // Applies what was queued before this call; actions queued by the handlers wait for the next tick.
  // Those follow from the player's own and are not recorded, or a replay would apply them twice.
  // Unknown names are logged and dropped (and not recorded). Answers how many actions ran.
  int ApplyQueued(int64_t tick);
  // Every action applied so far: a view that shows what actions change redraws when this moves.
  uint64_t AppliedCount() const { return appliedTotal; }

  // Not owned; none stops recording.
  void SetRecording(ActionRecording* target) { recording = target; }

 private:
  std::map<std::string, Handler> handlers;
  struct Queued {
    PlayerAction action;
    bool followUp = false;  // queued by a handler
  };
  std::deque<Queued> queue;
  ActionRecording* recording = nullptr;
  bool applying = false;
  uint64_t appliedTotal = 0;
};

// Feeds a recording back, tick by tick.
class ActionReplay {
 public:
  explicit ActionReplay(ActionRecording source) : source(std::move(source)) {}

  // Queues every recorded action of `tick` (and any skipped earlier ones, which only a loop that jumped
  // ticks can leave behind) into `actions`. Call it before ApplyQueued for the same tick.
  void EnqueueDue(int64_t tick, PlayerActions& actions);
  bool Finished() const { return next >= source.Entries().size(); }
  // The tick of the next recorded action, or -1 when finished.
  int64_t NextTick() const { return Finished() ? -1 : source.Entries()[next].tick; }

 private:
  ActionRecording source;
  size_t next = 0;
};

}  // namespace cryptmoor
