#pragma once
// The scheduler runs what is waiting in virtual time: delayed calls, end-of-frame calls and the waits of
// timed sequences. It fires in a fixed order (due tick, then the order things were scheduled), so a run
// is reproducible.
#include "platform/GameClock.h"
#include "platform/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace cryptmoor::platform {

struct TaskRecord {
  TaskId id;
  Sequence::Handle root;                // the started coroutine (empty for a plain delayed call)
  std::coroutine_handle<> resumePoint;  // the innermost frame waiting to go on
  Scheduler* scheduler = nullptr;
  bool cancelled = false;
  bool finished = false;
};

class Scheduler {
 public:
  explicit Scheduler(GameClock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  GameClock& Clock() { return clock; }

  // Calls `fn` once `seconds` of virtual time have passed (on the first tick that reaches it).
  TaskId After(double seconds, std::function<void()> fn);
  // Calls `fn` at the end of the current tick (or of the next one, when asked during end-of-frame work).
  TaskId AtEndOfFrame(std::function<void()> fn);
  // Starts a sequence: it runs at once until its first wait.
  TaskId Start(Sequence sequence);

  // Cancels a pending call or a sequence; nothing of it runs afterwards. Safe on finished or unknown ids.
  void Cancel(TaskId id);
  bool IsPending(TaskId id) const;

  // The tick's work after the clock advanced: due calls and sequence waits, in order.
  void RunDue();
  // The end of the tick.
  void RunEndOfFrame();

  // The earliest tick at which something is due, if any; end-of-frame work counts as due now.
  std::optional<int64_t> NextDueTick() const;
  size_t PendingCount() const { return tasks.size(); }

  // Used by the awaiters.
  void WakeAt(TaskRecord& task, std::coroutine_handle<> resumePoint, int64_t tick);
  void WakeAtEndOfFrame(TaskRecord& task, std::coroutine_handle<> resumePoint);

 private:
  struct Timer {
    int64_t tick;
    uint64_t order;
    uint64_t taskId;
    bool operator>(const Timer& o) const { return tick != o.tick ? tick > o.tick : order > o.order; }
  };
  struct Entry {
    std::unique_ptr<TaskRecord> record;
    std::function<void()> call;  // a plain delayed call
  };

  TaskId NewTask(std::function<void()> call, Sequence::Handle root);
  void Fire(uint64_t taskId);
  void Resume(TaskRecord& task);
  void Destroy(uint64_t taskId);

  GameClock& clock;
  uint64_t nextId = 1;
  uint64_t nextOrder = 1;
  std::unordered_map<uint64_t, Entry> tasks;
  std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> timers;
  std::vector<uint64_t> endOfFrame;
  uint64_t running = 0;  // the task whose code is on the stack right now
};

// Owns what an object has scheduled: destroying the owner (or StopAll) cancels every pending call and
// sequence it started, so nothing runs on a destroyed object.
class SequenceOwner {
 public:
  explicit SequenceOwner(Scheduler& scheduler) : scheduler(&scheduler) {}
  ~SequenceOwner() { StopAll(); }
  SequenceOwner(const SequenceOwner&) = delete;
  SequenceOwner& operator=(const SequenceOwner&) = delete;

  TaskId Start(Sequence sequence) { return Track(scheduler->Start(std::move(sequence))); }
  TaskId After(double seconds, std::function<void()> fn) { return Track(scheduler->After(seconds, std::move(fn))); }
  TaskId AtEndOfFrame(std::function<void()> fn) { return Track(scheduler->AtEndOfFrame(std::move(fn))); }
  void Stop(TaskId id) { scheduler->Cancel(id); }
  void StopAll();
  bool IsPending(TaskId id) const { return scheduler->IsPending(id); }
  Scheduler& GetScheduler() { return *scheduler; }

 private:
  TaskId Track(TaskId id);
  Scheduler* scheduler;
  std::vector<TaskId> owned;
};

// A SequenceOwner made on first use, for objects that rarely start timed work (a room, an item, a
// character): they pay nothing until they do. Get answers none without a scheduler (the caller then does
// the work at once) and makes a new owner when asked with another scheduler than before.
class LazySequenceOwner {
 public:
  SequenceOwner* Get(Scheduler* scheduler);
  // The owner if one was made, else none.
  SequenceOwner* Existing() const { return owner.get(); }
  void StopAll() {
    if (owner) owner->StopAll();
  }
  // Cancels everything it started.
  void Reset() { owner.reset(); }

 private:
  std::unique_ptr<SequenceOwner> owner;
};

}  // namespace cryptmoor::platform
