#pragma once
// Runs actions one after the other, each with a wait before and after it: the battle and the screens pace
// their steps with it.
#include "platform/Scheduler.h"

#include <deque>
#include <functional>

namespace cryptmoor {

struct DelayedAction {
  std::function<void()> action;
  float preDelay = 0.0f;
  float postDelay = 0.0f;
};

class ActionQueue {
 public:
  explicit ActionQueue(platform::Scheduler& scheduler) : sequences(scheduler) {}

  // Appends an action; an idle queue starts executing at once (so with no waits the action runs now).
  void Add(std::function<void()> action, float preDelay, float postDelay);
  // Cancels every pending wait and drops what is queued.
  void Stop();
  int Count() const { return static_cast<int>(actions.size()); }
  bool IsExecuting() const { return isExecutingQueue; }

 private:
  void ExecuteNext();
  // Runs one entry's action; answers whether the queue may go straight on to the next entry.
  bool RunAction(const DelayedAction& entry);

  platform::SequenceOwner sequences;
  std::deque<DelayedAction> actions;
  bool isExecutingQueue = false;
};

}  // namespace cryptmoor
