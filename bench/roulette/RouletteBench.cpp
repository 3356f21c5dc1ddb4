// One whole roulette visit: the wheel shown, a row picked, a spin started and cut short.
#include "roulette/Roulette.h"

#include "platform/Random.h"
#include "platform/TimeServices.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

namespace cryptmoor {
namespace {

// Gives fixed answers and discards every write, so rolls or cards spent in one visit cannot change
// the next one. The Library card is the only one it holds.
struct Hero : IRouletteHero {
  float Luck() const override { return 25.0f; }
  float SpecialRolls() const override { return 0.0f; }
  float MaxRolls() const override { return 3.0f; }
  void SetSpecialRolls(float) override {}
  RoomType FirstRolledRoom() const override { return RoomType::Unknown; }
  void SetFirstRolledRoom(RoomType) override {}
  bool HasSecondChance() const override { return false; }
  bool HasRoomCard(RoomType type) const override { return type == RoomType::Library; }
  void RemoveRoomCard(RoomType) override {}
};

struct Game : IRouletteGame {
  // The weights add up to 100, so each can be read as a percentage.
  std::vector<RoomProbability> base{{RoomType::Corridor, 35}, {RoomType::Treasury, 10},  {RoomType::Bedroom, 20},
                                    {RoomType::Chapel, 5},    {RoomType::Stockpile, 10}, {RoomType::Prison, 5},
                                    {RoomType::Shop, 5},      {RoomType::Cave, 10}};
  // Counts unlocks across all visits; it is handed to the benchmark library at the end so the work
  // has a visible result.
  int unlocked = 0;
  const std::vector<RoomProbability>& BaseRoomProbabilities() const override { return base; }
  void UnlockSelectedRoom(RoomType, bool) override { ++unlocked; }
  void SetForceRevealRoom(bool) override {}
  void OnRoulettePickedRoom(RoomType, const std::vector<RoomProbability>&) override {}
};

// One roulette serves all iterations, so construction is not timed. It is declared last and
// therefore destroyed before the clock, generator, game, hero and UI it was given.
void BM_RouletteVisit(benchmark::State& state) {
  platform::Random random(7);
  platform::TimeServices time;
  UIManager ui(time);
  Hero hero;
  Game game;
  Roulette roulette(time, random, game, hero, ui);
  ui.SetScreen(ScreenType::Roulette, false);
  for (auto _ : state) {
    roulette.OnShown();
    roulette.PickRoom(RoomType::Treasury);
    // The first click starts the spin and the second cuts it short, so no animation time has to
    // pass within a visit.
    roulette.OnClick();
    roulette.OnClick();
    time.tweens.Update(0.0);  // lets the tween list drop the killed spin
  }
  benchmark::DoNotOptimize(game.unlocked);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RouletteVisit);

}  // namespace
}  // namespace cryptmoor

BENCHMARK_MAIN();
