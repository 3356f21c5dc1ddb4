/*
 * Checks that queued player actions run at tick boundaries and that a recorded run plays back
 * exactly. Actions are queued by name and ApplyQueued hands them to the registered handlers. The
 * replay test drives one toy game live, sends its recording through JSON, feeds the result to a
 * second toy game and compares the logs. Both loops set the toy's tick before ApplyQueued, because
 * the handlers read it.
 */
#include "core/actions/PlayerActions.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cryptmoor {
namespace {

// A toy game whose outcome depends on the generator, the tick and the order of actions, as a run does.
// A game with a generator of its own, seeded like a run.
struct ToyGame {
  // The handlers capture this and the PlayerActions by reference, so the toy must stay where it
  // was built and both must live as long as actions are applied.
  ToyGame(PlayerActions& actions, int32_t seed) : random(seed) {
    actions.Register(ActionNames::TAP_ROOM, [this, &actions](const PlayerAction& a) {
      // Each tap draws exactly one number, so a tap that is lost, added or moved shifts the rolls
      // of later taps and shows up in the log.
      const int32_t roll = random.Range(0, 100);
      log.push_back("room " + std::to_string(a.Number(0)) + "," + std::to_string(a.Number(1)) + " roll " +
                    std::to_string(roll) + " @" + std::to_string(tick));
      // A high roll opens a dialog the game itself answers on the next tick.
      if (roll >= 50) actions.Enqueue(ActionNames::PRESS_DIALOG_BUTTON, {0});
    });
    actions.Register(ActionNames::PRESS_DIALOG_BUTTON, [this](const PlayerAction& a) {
      log.push_back("dialog " + std::to_string(a.Number(0)) + " @" + std::to_string(tick));
    });
    actions.Register(ActionNames::TYPE_TEXT, [this](const PlayerAction& a) {
      log.push_back("typed " + a.text + " @" + std::to_string(tick));
    });
  }
  platform::Random random;
  int64_t tick = 0;
  std::vector<std::string> log;
};

TEST(PlayerActionsTest, ActionsWaitForTheTickBoundaryAndFollowUpsForTheNextTick) {
  PlayerActions actions;
  std::vector<std::string> calls;
  actions.Register("A", [&](const PlayerAction&) {
    calls.push_back("A");
    actions.Enqueue("C");
  });
  actions.Register("B", [&](const PlayerAction& a) { calls.push_back("B" + a.text); });
  actions.Register("C", [&](const PlayerAction&) { calls.push_back("C"); });

  actions.Enqueue("A");
  actions.Enqueue("B", {}, "1");
  actions.Enqueue("Nope");
  EXPECT_TRUE(calls.empty());
  // The result counts handler calls: A and B make 2, while Nope has no handler and adds nothing.
  // C, queued while A runs, stays pending until tick 2.
  EXPECT_EQ(actions.ApplyQueued(1), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B1"}));
  EXPECT_EQ(actions.Pending(), 1u);
  EXPECT_EQ(actions.ApplyQueued(2), 1);
  EXPECT_EQ(calls.back(), "C");
  EXPECT_EQ(actions.ApplyQueued(3), 0);
}

TEST(PlayerActionsTest, ARecordedRunReplaysTheSameCallsOnTheSameTicks) {
  // What the player does, and when: several on one tick, gaps, and taps whose rolls open dialogs.
  const std::vector<std::pair<int64_t, PlayerAction>> script = {
      {3, PlayerAction(ActionNames::TAP_ROOM, {1, 2})},
      {3, PlayerAction(ActionNames::TAP_ROOM, {2, 2})},
      {4, PlayerAction(ActionNames::TYPE_TEXT, {}, "hi")},
      {9, PlayerAction(ActionNames::TAP_ROOM, {3, 1})},
      {10, PlayerAction(ActionNames::TAP_ROOM, {4, 0})},
      {17, PlayerAction(ActionNames::TAP_ROOM, {0, 0})},
      {17, PlayerAction("NotAnAction")},
      {30, PlayerAction(ActionNames::TAP_ROOM, {5, 5})},
  };
  constexpr int64_t TICKS = 40;

  PlayerActions live;
  ToyGame first(live, 1234);
  ActionRecording recording;
  live.SetRecording(&recording);
  size_t next = 0;
  // next advances only when its entry's tick equals the current one, so the script must be sorted
  // by tick; an entry out of order would hold back those behind it.
  for (int64_t tick = 1; tick <= TICKS; ++tick) {
    first.tick = tick;
    while (next < script.size() && script[next].first == tick) live.Enqueue(script[next++].second);
    live.ApplyQueued(tick);
  }
  ASSERT_GE(std::count_if(first.log.begin(), first.log.end(),
                          [](const std::string& s) { return s.rfind("dialog", 0) == 0; }),
            1)
      << "the script should exercise follow-up actions";

  auto restored = ActionRecording::FromJson(recording.ToJson());
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored->Entries(), recording.Entries());

  PlayerActions replayed;
  ToyGame second(replayed, 1234);
  ActionRecording rerecorded;
  replayed.SetRecording(&rerecorded);
  ActionReplay replay(*restored);
  for (int64_t tick = 1; tick <= TICKS; ++tick) {
    second.tick = tick;
    // Due actions go in before ApplyQueued so that they run on their recorded tick. The second
    // game's handler queues dialog answers by itself too, so the logs match only if each answer
    // still runs once.
    replay.EnqueueDue(tick, replayed);
    replayed.ApplyQueued(tick);
  }
  EXPECT_TRUE(replay.Finished());
  EXPECT_EQ(second.log, first.log);
  EXPECT_EQ(rerecorded.Entries(), recording.Entries());
}

TEST(PlayerActionsTest, RecordingsRefuseWhatIsNotARecording) {
  // Among the refused texts are an entry without a tick, ticks that go back from 5 to 4, and a
  // tick given as text.
  const char* bad[] = {"", "[]", "{\"actions\": [{\"name\": \"TapRoom\"}]}",
                       "{\"actions\": [{\"tick\": 5, \"name\": \"A\"}, {\"tick\": 4, \"name\": \"B\"}]}",
                       "{\"actions\": [{\"tick\": \"x\", \"name\": \"A\"}]}"};
  for (const char* text : bad) EXPECT_FALSE(ActionRecording::FromJson(text).has_value()) << text;
  auto ok = ActionRecording::FromJson("{\"actions\": [{\"tick\": 2, \"name\": \"A\", \"numbers\": [1, 2]}]}");
  ASSERT_TRUE(ok.has_value());
  ASSERT_EQ(ok->Entries().size(), 1u);
  EXPECT_EQ(ok->Entries()[0].action, PlayerAction("A", {1, 2}));
}

}  // namespace
}  // namespace cryptmoor
