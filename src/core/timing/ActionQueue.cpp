#include "core/timing/ActionQueue.h"

namespace cryptmoor {

void ActionQueue::Add(std::function<void()> action, float preDelay, float postDelay) {
  actions.push_back(DelayedAction{std::move(action), preDelay, postDelay});
  if (!isExecutingQueue) {
    isExecutingQueue = true;
    ExecuteNext();
  }
}

void ActionQueue::Stop() {
  isExecutingQueue = false;
  sequences.StopAll();
  actions.clear();
}

void ActionQueue::ExecuteNext() {
  // A loop rather than recursion: a long run of entries without waits must not deepen the stack.
  while (isExecutingQueue) {
    if (actions.empty()) {
      isExecutingQueue = false;
      return;
    }
    DelayedAction entry = std::move(actions.front());
    actions.pop_front();
    if (entry.preDelay != 0.0f) {
      sequences.After(entry.preDelay, [this, entry = std::move(entry)] {
        if (RunAction(entry)) ExecuteNext();
      });
      return;
    }
    if (!RunAction(entry)) return;
  }
}

bool ActionQueue::RunAction(const DelayedAction& entry) {
  if (entry.action) entry.action();
  if (!isExecutingQueue) return false;  // the action stopped the queue
  if (entry.postDelay != 0.0f) {
    sequences.After(entry.postDelay, [this] { ExecuteNext(); });
    return false;
  }
  return true;
}

}  // namespace cryptmoor
