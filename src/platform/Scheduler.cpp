/*
 * Runs delayed calls and coroutines against the game clock. Each piece of work is an entry in the
 * task map, while the timer heap and the end-of-frame list hold only task ids, so a cancelled
 * task's leftover id fires nothing. An awaiter stores its coroutine as the task's resume point and
 * queues the id; Fire later finds the task and Resume continues that frame. SequenceOwner
 * remembers the ids it started so that they can be cancelled together.
 */
#include "platform/Scheduler.h"

#include <algorithm>

namespace cryptmoor::platform {

// ---- Sequence plumbing ----

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A nested sequence hands control straight back to the parent that awaited it. A root has no
  // parent, so it only marks its task finished, and Resume destroys the frame once control has
  // left it.
  auto& promise = h.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.task) promise.task->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  // The child shares the root's task record, so a wait at any depth sets the resume point of that
  // one task.
  handle.promise().task = parent.promise().task;
  handle.promise().continuation = parent;
  return handle;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  TaskRecord& task = *h.promise().task;
  Scheduler& s = *task.scheduler;
  s.WakeAt(task, h, s.Clock().Tick() + GameClock::TicksFor(seconds));
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  TaskRecord& task = *h.promise().task;
  Scheduler& s = *task.scheduler;
  s.WakeAt(task, h, s.Clock().Tick() + 1);
}

void EndOfFrameAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  TaskRecord& task = *h.promise().task;
  task.scheduler->WakeAtEndOfFrame(task, h);
}

// ---- Scheduler ----

Scheduler::Scheduler(GameClock& c) : clock(c) {}

Scheduler::~Scheduler() {
  // Only roots are destroyed here: a nested frame belongs to the Sequence object that its parent
  // awaits.
  for (auto& [id, entry] : tasks) {
    if (entry.record && entry.record->root) entry.record->root.destroy();
  }
}

TaskId Scheduler::NewTask(std::function<void()> call, Sequence::Handle root) {
  uint64_t id = nextId++;
  Entry entry;
  entry.call = std::move(call);
  // The record lives on the heap because promises keep a pointer to it, and its address must hold
  // when the entry is moved.
  entry.record = std::make_unique<TaskRecord>();
  entry.record->id = TaskId{id};
  entry.record->root = root;
  entry.record->scheduler = this;
  tasks.emplace(id, std::move(entry));
  return TaskId{id};
}

TaskId Scheduler::After(double seconds, std::function<void()> fn) {
  TaskId id = NewTask(std::move(fn), {});
  timers.push(Timer{clock.Tick() + GameClock::TicksFor(seconds), nextOrder++, id.value});
  return id;
}

TaskId Scheduler::AtEndOfFrame(std::function<void()> fn) {
  TaskId id = NewTask(std::move(fn), {});
  endOfFrame.push_back(id.value);
  return id;
}

TaskId Scheduler::Start(Sequence sequence) {
  if (!sequence.Valid()) return {};
  Sequence::Handle root = sequence.Release();
  TaskId id = NewTask(nullptr, root);
  TaskRecord& task = *tasks.at(id.value).record;
  // Must be set before the first resume, because the awaiters reach the scheduler through it.
  root.promise().task = &task;
  task.resumePoint = root;
  Resume(task);
  return id;
}

void Scheduler::Cancel(TaskId id) {
  auto it = tasks.find(id.value);
  if (it == tasks.end()) return;
  if (running == id.value) {
    // The sequence is cancelling itself from its own code: its frame is on the stack, so it is destroyed
    // once control comes back here.
    it->second.record->cancelled = true;
    return;
  }
  Destroy(id.value);
}

bool Scheduler::IsPending(TaskId id) const {
  auto it = tasks.find(id.value);
  return it != tasks.end() && !it->second.record->cancelled && !it->second.record->finished;
}

void Scheduler::Destroy(uint64_t taskId) {
  auto it = tasks.find(taskId);
  if (it == tasks.end()) return;
  Sequence::Handle root = it->second.record->root;
  // Erase first: destroying a frame runs destructors, and those may cancel other tasks of this scheduler.
  Entry entry = std::move(it->second);
  tasks.erase(it);
  if (root) root.destroy();
}

void Scheduler::Resume(TaskRecord& task) {
  uint64_t id = task.id.value;
  // Saved and restored because a running sequence may start another one, which then resumes inside
  // it.
  uint64_t outer = running;
  running = id;
  std::coroutine_handle<> point = std::exchange(task.resumePoint, {});
  point.resume();
  running = outer;
  // `task` may be gone if the scheduler was torn down from inside; look it up again.
  auto it = tasks.find(id);
  if (it == tasks.end()) return;
  TaskRecord& after = *it->second.record;
  if (after.finished || after.cancelled) Destroy(id);
}

void Scheduler::Fire(uint64_t taskId) {
  auto it = tasks.find(taskId);
  if (it == tasks.end()) return;
  TaskRecord& task = *it->second.record;
  if (task.root) {
    if (task.resumePoint) Resume(task);
    return;
  }
  // The entry is erased before the call runs, so inside it the task is no longer pending and other
  // tasks can be added to the map.
  std::function<void()> call = std::move(it->second.call);
  tasks.erase(it);
  if (call) call();
}

void Scheduler::WakeAt(TaskRecord& task, std::coroutine_handle<> resumePoint, int64_t tick) {
  task.resumePoint = resumePoint;
  timers.push(Timer{tick, nextOrder++, task.id.value});
}

void Scheduler::WakeAtEndOfFrame(TaskRecord& task, std::coroutine_handle<> resumePoint) {
  task.resumePoint = resumePoint;
  endOfFrame.push_back(task.id.value);
}

void Scheduler::RunDue() {
  int64_t now = clock.Tick();
  // The heap is read afresh each time round, so work that becomes due during the pass still runs
  // in it. On equal ticks the lower order number goes first.
  while (!timers.empty() && timers.top().tick <= now) {
    uint64_t id = timers.top().taskId;
    timers.pop();
    Fire(id);
  }
}

void Scheduler::RunEndOfFrame() {
  // What is asked for during this pass waits for the next frame's end.
  std::vector<uint64_t> due;
  due.swap(endOfFrame);
  for (uint64_t id : due) Fire(id);
}

std::optional<int64_t> Scheduler::NextDueTick() const {
  if (!endOfFrame.empty()) return clock.Tick();
  // Cancelled timers stay in the heap until they come up; they only make the loop wake a little early.
  if (timers.empty()) return std::nullopt;
  return timers.top().tick;
}

// ---- SequenceOwner ----

TaskId SequenceOwner::Track(TaskId id) {
  if (!id) return id;
  if (owned.size() >= 32) {
    // Ended ids are dropped once 32 have gathered, so the list grows further only with work that
    // is still pending.
    std::erase_if(owned, [this](TaskId t) { return !scheduler->IsPending(t); });
  }
  owned.push_back(id);
  return id;
}

void SequenceOwner::StopAll() {
  std::vector<TaskId> pending;
  // Swapped out first, since cancelling runs destructors that may come back to this owner.
  pending.swap(owned);
  for (TaskId id : pending) scheduler->Cancel(id);
}

// ---- LazySequenceOwner ----

SequenceOwner* LazySequenceOwner::Get(Scheduler* scheduler) {
  if (!scheduler) return nullptr;
  // Replacing an owner runs its StopAll on the former scheduler, so that one must still exist.
  if (!owner || &owner->GetScheduler() != scheduler) owner = std::make_unique<SequenceOwner>(*scheduler);
  return owner.get();
}

}  // namespace cryptmoor::platform
