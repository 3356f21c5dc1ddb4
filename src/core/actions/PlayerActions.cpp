#include "core/actions/PlayerActions.h"

#include <spdlog/spdlog.h>

namespace cryptmoor {

void PlayerActions::Register(const std::string& name, Handler handler) {
  handlers[name] = std::move(handler);
}

void PlayerActions::Unregister(const std::string& name) {
  handlers.erase(name);
}

void PlayerActions::Enqueue(PlayerAction action) {
  queue.push_back({std::move(action), applying});
}

int PlayerActions::ApplyQueued(int64_t tick) {
  // Only what was there when the tick began; a handler that queues more has it applied on the next tick.
  std::deque<Queued> batch;
  batch.swap(queue);
  applying = true;
  int applied = 0;
  for (const Queued& queued : batch) {
    const PlayerAction& action = queued.action;
    auto it = handlers.find(action.name);
    if (it == handlers.end() || !it->second) {
      spdlog::warn("Dropping unknown player action \"{}\"", action.name);
      continue;
    }
    if (recording && !queued.followUp) recording->Add(tick, action);
    // Copied: the handler may replace or remove its own registration.
    Handler handler = it->second;
    handler(action);
    ++applied;
    ++appliedTotal;
  }
  applying = false;
  return applied;
}

void ActionReplay::EnqueueDue(int64_t tick, PlayerActions& actions) {
  const auto& entries = source.Entries();
  while (next < entries.size() && entries[next].tick <= tick) {
    actions.Enqueue(entries[next].action);
    ++next;
  }
}

}  // namespace cryptmoor
