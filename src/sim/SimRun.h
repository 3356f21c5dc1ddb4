#pragma once
// One whole run played by the simulated player, headless and as fast as the CPU allows, with optional
// checks of the game's invariants after every turn and of the save round trip at every floor change.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Enums.h"

namespace cryptmoor {
class CatalogScope;
class Game;
}  // namespace cryptmoor

namespace cryptmoor::sim {

struct RunSetup {
  std::string hero = "Monk";
  Difficulty difficulty = Difficulty::Regular;
  int32_t seed = 1;
  bool check = false;
};

struct RunResult {
  int32_t seed = 0;
  std::string hero;
  Difficulty difficulty = Difficulty::Regular;
  std::string outcome;  // victory, death, stuck or error
  std::string reason;
  int32_t floor = 0;
  int32_t turns = 0;
  int32_t score = 0;
  int32_t gold = 0;
  int32_t kills = 0;
  double cpuSeconds = 0.0;

  // The one line of `play --json`; cpuSeconds with three decimals.
  std::string JsonLine() const;
  static std::optional<RunResult> FromJsonLine(const std::string& line);
};

class SimPlayer;

class SimRun {
 public:
  // No new room entered or revealed and no floor change for this many turns: the player is stuck.
  static constexpr int32_t STUCK_TURNS = 2000;
  // A run that stops making turns at all: this much game time without one.
  static constexpr double MAX_SECONDS_WITHOUT_TURN = 600.0;

  SimRun(CatalogScope& catalogs, RunSetup setup);
  ~SimRun();
  SimRun(const SimRun&) = delete;
  SimRun& operator=(const SimRun&) = delete;

  // Plays to the end of the run, or, with `turns`, until that many turns are made and the game waits
  // quietly on the level map (for sample saves).
  RunResult Play(std::optional<int32_t> turns = std::nullopt);
  // The same, one tick at a time: Start begins the run, each Step decides (maybe), ticks once and answers
  // false once the run is over; Result is then the outcome. Several runs can be stepped in turn.
  void Start(std::optional<int32_t> turns = std::nullopt);
  bool Step();
  const RunResult& Result() const { return result; }
  Game& GetGame() { return *game; }

  // What is wrong with the game now, or empty.
  static std::string CheckInvariants(Game& game);
  // Save, load into a fresh game, save again: empty when both saves are the same bytes. Runs in a child
  // process, so the second game disturbs neither the first one nor its random numbers; the child's CPU
  // seconds are added to `childCpuSeconds` when given.
  static std::string CheckRoundTrip(Game& game, CatalogScope& catalogs, double* childCpuSeconds = nullptr);

 private:
  // Ends the run with this outcome and fills the result.
  void Finish(std::string outcome, std::string reason);
  // After a tick: the run's progress, the checks and whether it is stuck; false when it ended.
  bool Observe();

  CatalogScope& catalogs;
  RunSetup setup;
  std::unique_ptr<Game> game;
  std::unique_ptr<SimPlayer> player;
  RunResult result;
  bool running = false;
  std::optional<int32_t> stopAfterTurns;
  double cpuStart = 0.0;
  double childCpu = 0.0;
  int64_t quietTicks = 0;
  int32_t lastTurn = 0;
  int32_t lastFloor = 0;
  int32_t lastProgressTurn = 0;
  int32_t revealed = 0;
  std::set<std::pair<int32_t, std::pair<int32_t, int32_t>>> entered;
  float lastBlows = -1.0f;
  int32_t waitTicks = 0;
  std::string deathIntent;
  std::string killer;
  int32_t killerTurn = -1;
  bool trace = false;
};

}  // namespace cryptmoor::sim
