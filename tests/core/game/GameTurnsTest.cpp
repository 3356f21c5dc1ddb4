/*
 * Checks the turn event on its own, then the turn counter that fires it, then waiting as a way to
 * make a turn. The subscribers are lambdas that log into local variables, so both the order and
 * the number of calls can be compared after each turn. The last test adds a real UI with a level
 * console, because a wait has to leave a message there as well as move the counter.
 */
#include "core/game/GameTurns.h"

#include "platform/TimeServices.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cryptmoor {
namespace {

TEST(LevelTurnEventTest, SubscribersRunInOrderAndChangesDuringATurnAreSafe) {
  LevelTurnEvent event;
  std::vector<std::string> calls;
  // Declared ahead of the lambdas, which capture them by reference and read them only when the
  // event fires, after Subscribe has filled in enemy.
  LevelTurnEvent::Token enemy = 0, spawned = 0;
  event.Subscribe([&] { calls.push_back("plant"); });
  enemy = event.Subscribe([&] {
    calls.push_back("enemy");
    // The enemy dies in its own step and a new one appears behind the hero.
    event.Unsubscribe(enemy);
    // Subscribing in the middle of a turn takes effect from the next one: the first log has no
    // "spawned", the second has it last.
    spawned = event.Subscribe([&] { calls.push_back("spawned"); });
  });
  bool chapelKillsSpawned = false;
  event.Subscribe([&] {
    calls.push_back("chapel");
    // By now the enemy has already removed itself, so this repeats a removal in each turn and must
    // leave the other subscribers alone.
    event.Unsubscribe(enemy);
    if (chapelKillsSpawned) event.Unsubscribe(spawned);
  });
  event.Subscribe([&] { calls.push_back("hero"); });

  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"plant", "enemy", "chapel", "hero"}));
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"plant", "chapel", "hero", "spawned"}));
  // Four at the start, minus the enemy, plus the spawned one.
  EXPECT_EQ(event.Count(), 4u);

  // A chapel that kills a subscriber still to come in this turn stops it from running.
  calls.clear();
  chapelKillsSpawned = true;
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"plant", "chapel", "hero"}));
  EXPECT_EQ(event.Count(), 3u);

  event.Clear();
  EXPECT_TRUE(event.Empty());
  calls.clear();
  event.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST(GameTurnsTest, ATurnStepsTheCounterBeforeTheSubscribersRun) {
  GameTurns turns;
  EXPECT_EQ(turns.TurnNumber(), 1);
  std::vector<int32_t> seen;
  turns.OnLevelTurnWasMade().Subscribe([&] { seen.push_back(turns.TurnNumber()); });
  turns.MakeTurn();
  turns.MakeTurn();
  // The counter starts at 1 and moves before the event fires, so the first subscriber call already
  // reads 2.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 3}));
}

TEST(GameTurnsTest, WaitWritesTheConsoleAndMakesATurnUnlessTheHeroIsDead) {
  platform::TimeServices time;
  UIManager ui(time);
  GameConsole& console = ui.AddConsole(ConsoleType::Level);
  GameTurns turns(&ui);
  bool dead = false;
  turns.isHeroDead = [&] { return dead; };
  int subscriberCalls = 0;
  turns.OnLevelTurnWasMade().Subscribe([&] { ++subscriberCalls; });

  EXPECT_TRUE(turns.Wait());
  time.StepSeconds(0.1);
  EXPECT_EQ(turns.TurnNumber(), 2);
  EXPECT_EQ(subscriberCalls, 1);
  ASSERT_EQ(console.Messages().size(), 1u);
  EXPECT_EQ(console.Messages()[0].message, "CONSOLE_MESSAGE_WAIT");

  // The hook is asked again on each wait, so flipping the flag is enough: the counter stays at 2
  // and no second message appears.
  dead = true;
  EXPECT_FALSE(turns.Wait());
  time.StepSeconds(0.1);
  EXPECT_EQ(turns.TurnNumber(), 2);
  EXPECT_EQ(subscriberCalls, 1);
  EXPECT_EQ(console.Messages().size(), 1u);
}

}  // namespace
}  // namespace cryptmoor
