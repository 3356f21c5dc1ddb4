/*
 * Exercises delayed calls, coroutine sequences and their owners in virtual time, then the clock
 * that turns real time into ticks. The scheduler tests queue work, step a TimeServices by hand and
 * compare a log whose entries carry the tick they were written on. Nothing sleeps, and a second is
 * 60 ticks, so both the order and the exact tick of each event can be checked.
 */
#include "platform/Scheduler.h"
#include "platform/TimeServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace cryptmoor::platform;

namespace {

struct Fixture : ::testing::Test {
  TimeServices time;
  std::vector<std::string> log;
  // Entries read "tick:text", so one comparison covers what ran, when and in which order.
  void Note(std::string s) { log.push_back(std::to_string(time.clock.Tick()) + ":" + s); }
};

// The coroutine keeps only a reference to the fixture, which must therefore outlive the suspended
// sequence.
Sequence Steps(Fixture& f) {
  f.Note("start");
  co_await Wait(0.5);
  f.Note("after wait");
  co_await NextFrame();
  f.Note("next frame");
  co_await EndOfFrame();
  f.Note("end of frame");
}

Sequence Child(Fixture& f) {
  f.Note("child");
  co_await Wait(1.0);
  f.Note("child done");
}

// Awaiting Child runs it at once, and the parent resumes on the tick the child ends, with no extra
// frame between.
Sequence Parent(Fixture& f) {
  f.Note("parent");
  co_await Child(f);
  f.Note("parent resumes");
}

// The loop has no exit, so only cancelling ends it. The count rises before the first wait, so n
// ticks after the start it is n + 1.
Sequence Forever(Fixture& f, int& steps) {
  while (true) {
    ++steps;
    co_await NextFrame();
  }
  f.Note("unreachable");
}

}  // namespace

TEST_F(Fixture, DelayedCallsFireOnTheTickThatReachesTheirTime) {
  time.scheduler.After(0.5, [this] { Note("half"); });
  time.scheduler.After(1.0 / 60.0, [this] { Note("one tick"); });
  time.scheduler.After(0.5, [this] { Note("half, second"); });
  time.StepTicks(40);
  // Calls due on the same tick run in the order they were queued; the one-tick call was queued
  // second but is due first.
  EXPECT_EQ(log, (std::vector<std::string>{"1:one tick", "30:half", "30:half, second"}));
}

TEST_F(Fixture, SequencesRunToTheirFirstWaitAtOnceThenInVirtualTime) {
  time.scheduler.Start(Steps(*this));
  ASSERT_EQ(log, std::vector<std::string>{"0:start"});
  time.StepTicks(40);
  // Half a second is 30 ticks and NextFrame adds one, while EndOfFrame resumes later within that
  // same tick 31.
  EXPECT_EQ(log, (std::vector<std::string>{"0:start", "30:after wait", "31:next frame", "31:end of frame"}));
  EXPECT_EQ(time.scheduler.PendingCount(), 0u);
}

TEST_F(Fixture, NestedSequenceRunsInsideItsParent) {
  time.scheduler.Start(Parent(*this));
  time.StepTicks(70);
  EXPECT_EQ(log, (std::vector<std::string>{"0:parent", "0:child", "60:child done", "60:parent resumes"}));
}

TEST_F(Fixture, CancelledWorkNeverRuns) {
  TaskId call = time.scheduler.After(0.2, [this] { Note("call"); });
  TaskId seq = time.scheduler.Start(Parent(*this));
  time.StepTicks(5);
  time.scheduler.Cancel(call);
  time.scheduler.Cancel(seq);
  time.scheduler.Cancel(seq);  // twice is harmless
  time.StepTicks(100);
  // The call was due on tick 12 and the child on tick 60, both past the cancel on tick 5.
  // Cancelling the parent also stops the child it awaits.
  EXPECT_EQ(log, (std::vector<std::string>{"0:parent", "0:child"}));
  EXPECT_FALSE(time.scheduler.IsPending(seq));
}

TEST_F(Fixture, DestroyingTheOwnerCancelsItsSequences) {
  int steps = 0;
  auto owner = std::make_unique<SequenceOwner>(time.scheduler);
  owner->Start(Forever(*this, steps));
  owner->After(1.0, [this] { Note("owned call"); });
  time.StepTicks(10);
  // One step ran inside Start and ten came from the ticks.
  EXPECT_EQ(steps, 11);
  owner.reset();
  time.StepTicks(100);
  EXPECT_EQ(steps, 11);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(time.scheduler.PendingCount(), 0u);
}

// The owner rooms, items and characters make on first use: none without a clock, one per scheduler, and
// what it started goes with it.
TEST_F(Fixture, ALazyOwnerIsMadeOnFirstUseOnItsSchedulerAndCancelsWhatItStarted) {
  LazySequenceOwner lazy;
  EXPECT_EQ(lazy.Get(nullptr), nullptr) << "without a scheduler the caller does the work at once";
  EXPECT_EQ(lazy.Existing(), nullptr);
  SequenceOwner* owner = lazy.Get(&time.scheduler);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(lazy.Get(&time.scheduler), owner) << "made once";
  EXPECT_EQ(lazy.Existing(), owner);

  int steps = 0;
  owner->Start(Forever(*this, steps));
  TimeServices other;
  // Asking with another scheduler replaces the owner, so the old pointer must not be used after
  // this call.
  SequenceOwner* moved = lazy.Get(&other.scheduler);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(&moved->GetScheduler(), &other.scheduler);
  time.StepTicks(5);
  EXPECT_EQ(steps, 1) << "a new scheduler: the old owner and its work are gone";

  moved->After(1.0, [this] { Note("stopped"); });
  // StopAll drops the pending work but leaves the owner usable, as the next After on it shows.
  lazy.StopAll();
  other.StepSeconds(2.0);
  moved->After(1.0, [this] { Note("reset"); });
  lazy.Reset();
  other.StepSeconds(2.0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(other.scheduler.PendingCount(), 0u);
}

TEST_F(Fixture, WorkCanCancelItselfAndScheduleMore) {
  // The callback captures self by reference because After returns the id only once the callback is
  // built; it is assigned before any tick can run the callback.
  TaskId self;
  self = time.scheduler.After(0.1, [&] {
    Note("first");
    time.scheduler.Cancel(self);
    time.scheduler.After(0.1, [this] { Note("second"); });
    time.scheduler.AtEndOfFrame([this] { Note("end"); });
  });
  time.StepTicks(20);
  EXPECT_EQ(log, (std::vector<std::string>{"6:first", "6:end", "12:second"}));
}

// Were the new request served in the same pass, a callback that keeps asking would never let the
// frame end.
TEST_F(Fixture, EndOfFrameAskedDuringEndOfFrameWaitsForTheNextFrame) {
  time.scheduler.AtEndOfFrame([this] {
    Note("a");
    time.scheduler.AtEndOfFrame([this] { Note("b"); });
  });
  time.StepTicks(3);
  EXPECT_EQ(log, (std::vector<std::string>{"1:a", "2:b"}));
}

TEST(GameClock, RealTimeBecomesWholeTicksWithACatchUpCap) {
  GameClock clock;
  EXPECT_EQ(clock.AccumulateRealTime(0.010), 0);
  EXPECT_EQ(clock.AccumulateRealTime(0.010), 1);  // 20 ms: one tick, 3.3 ms carried
  // With the 3.3 ms carried over this makes 60.2 ticks, of which the whole 60 are given out.
  EXPECT_EQ(clock.AccumulateRealTime(1.0), 60);
  EXPECT_EQ(clock.AccumulateRealTime(3600.0), GameClock::MAX_CATCH_UP_TICKS);
  EXPECT_EQ(clock.AccumulateRealTime(0.0), 0);  // the stall is dropped, not owed
  EXPECT_EQ(GameClock::TicksFor(0.5), 30);
  // A delay shorter than a tick, even zero, still counts as one.
  EXPECT_EQ(GameClock::TicksFor(0.0), 1);
  EXPECT_EQ(GameClock::TicksFor(0.001), 1);
}
