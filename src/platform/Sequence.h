#pragma once
// Timed sequences: C++20 coroutines that wait in virtual time.
//
//   Sequence Blink(Sprite& s) {
//     s.alpha = 0; co_await Wait(0.5); s.alpha = 1; co_await EndOfFrame();
//   }
//   owner.Start(Blink(sprite));
//
// A sequence runs on a Scheduler until its first wait as soon as it is started. It may await another
// Sequence, which then runs as part of it. Cancelling (through its handle, or by destroying the
// SequenceOwner that started it) destroys the coroutine frame: it never resumes again.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace cryptmoor::platform {

class Scheduler;
struct TaskRecord;

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    TaskRecord* task = nullptr;            // the started sequence this frame belongs to
    std::coroutine_handle<> continuation;  // the awaiting parent, for a nested sequence
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle(h) {}
  Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle); }
  Handle Release() { return std::exchange(handle, {}); }

  // Awaiting a sequence runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// Identifies something pending on a Scheduler (a sequence or a delayed call). 0 is "nothing".
struct TaskId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TaskId&) const = default;
};

// Awaitables. They only work inside a Sequence started on a Scheduler.
struct WaitAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of virtual time; resumes on the first tick that reaches it (a wait of 0 or less resumes
// on the next tick, as a frame-based wait does).
inline WaitAwaiter Wait(double seconds) {
  return WaitAwaiter{seconds};
}
// Resumes in the next tick.
inline NextFrameAwaiter NextFrame() {
  return {};
}
// Resumes at the end of the current tick, after every other update of the tick.
inline EndOfFrameAwaiter EndOfFrame() {
  return {};
}

}  // namespace cryptmoor::platform
