/*
 * Drives a game tick by tick through a simulated player and boils the run down to one RunResult.
 * Start sets up the new game, the player and the counters; each Step then asks the player for an
 * action, queues it, ticks the game and hands over to Observe, which runs the optional checks and
 * looks for lack of progress. Every end of a run goes through Finish, which clears `running`, so
 * further steps do nothing until the next Start. Both checks answer with a text that is empty when
 * nothing is wrong; any other text ends the run as an error.
 */
#include "sim/SimRun.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <ctime>
#include <set>
#include <unordered_set>

#include "sim/SimPlayer.h"
#include "cards/Card.h"
#include "cards/PlayerInventory.h"
#include "cards/Shopkeeper.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/EnumNames.h"
#include "core/data/SnapshotGraph.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/content/CatalogScope.h"
#include "level/Level.h"
#include "level/Room.h"
#include "online/EventsTracker.h"
#include "platform/GameClock.h"

namespace cryptmoor::sim {

namespace {

// CPU time of the whole process, not wall time, so only the difference between two readings is of
// use.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Null when there is no hero or its inventory is of another type, so callers must test the result.
PlayerInventory* InventoryOf(Player* hero) {
  return hero ? dynamic_cast<PlayerInventory*>(hero->Inventory()) : nullptr;
}

// Counts rooms whose type is known; empty entries in the room list are skipped. Observe compares
// two of these counts to see whether the player uncovered something.
int32_t RevealedRooms(const Level& level) {
  int32_t count = 0;
  for (const Room* room : level.AllRooms()) count += room && room->Type() != RoomType::Unknown ? 1 : 0;
  return count;
}

// What a battle that does not go on is waiting for.
std::string BattleState(Game& game) {
  // Outside a battle the text is empty, and otherwise it starts with a comma, so callers can
  // append it to a message without a test of their own.
  const BattleManager& battle = game.battle;
  if (!battle.IsBattleActive()) return "";
  const Enemy* enemy = battle.CurrentEnemy();
  const Player* hero = game.Manager().GetPlayer();
  return fmt::format(", battle with {} at {:.0f}/{:.0f} against the hero at {:.0f}/{:.0f}, {} turn, buttons {}",
                     enemy ? enemy->TemplateName() : "nobody", enemy ? enemy->Health() : 0.0f,
                     enemy ? enemy->MaxHealth() : 0.0f, hero ? hero->Health() : 0.0f, hero ? hero->MaxHealth() : 0.0f,
                     battle.IsPlayerTurn() ? "the hero's" : "the enemy's",
                     battle.IsButtonsInteractable() ? "on" : "off");
}

}  // namespace

std::string RunResult::JsonLine() const {
  // The ordered variant keeps the keys in the order they are added here; the plain json type would
  // sort them by name.
  nlohmann::ordered_json line;
  line["seed"] = seed;
  line["hero"] = hero;
  line["difficulty"] = std::string(EnumName(difficulty));
  line["outcome"] = outcome;
  line["reason"] = reason;
  line["floor"] = floor;
  line["turns"] = turns;
  line["score"] = score;
  line["gold"] = gold;
  line["kills"] = kills;
  // Rounds to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
  line["cpuSeconds"] = std::round(cpuSeconds * 1000.0) / 1000.0;
  return line.dump();
}

std::optional<RunResult> RunResult::FromJsonLine(const std::string& text) {
  // With exceptions switched off here, malformed text gives a discarded value instead of a throw.
  // The try block below is for valid JSON with a missing key or a value of the wrong type, where
  // at() and get() do throw.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  try {
    RunResult result;
    result.seed = json.at("seed").get<int32_t>();
    result.hero = json.at("hero").get<std::string>();
    // The difficulty travels as its enum name, so a name that ParseEnum does not know rejects the
    // whole line.
    auto difficulty = ParseEnum<Difficulty>(json.at("difficulty").get<std::string>());
    if (!difficulty) return std::nullopt;
    result.difficulty = *difficulty;
    result.outcome = json.at("outcome").get<std::string>();
    result.reason = json.at("reason").get<std::string>();
    result.floor = json.at("floor").get<int32_t>();
    result.turns = json.at("turns").get<int32_t>();
    result.score = json.at("score").get<int32_t>();
    result.gold = json.at("gold").get<int32_t>();
    result.kills = json.at("kills").get<int32_t>();
    result.cpuSeconds = json.at("cpuSeconds").get<double>();
    return result;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// Only a reference to the catalogs is kept, so they must outlive this object.
SimRun::SimRun(CatalogScope& catalogs, RunSetup setup) : catalogs(catalogs), setup(std::move(setup)) {
  game = std::make_unique<Game>(catalogs);
}

SimRun::~SimRun() {
  // The player reads the game: it goes first.
  player.reset();
}

// Reports the first broken rule and stops there. The hero and level test has to come first because
// everything below dereferences both.
std::string SimRun::CheckInvariants(Game& game) {
  GameManager& manager = game.Manager();
  Player* hero = manager.GetPlayer();
  Level* level = manager.CurrentLevel();
  if (!hero || !level) return "the run has no hero or no floor";
  constexpr float SLACK = 1e-3f;
  // Written as a negated range so that a NaN health fails too, since every comparison with NaN is
  // false. The slack forgives float rounding: with a maximum of 50, a health of 50.0005 passes and
  // 50.01 does not.
  if (!(hero->Health() >= 0.0f && hero->Health() <= hero->MaxHealth() + SLACK)) {
    return fmt::format("hero health {} outside [0, {}]", hero->Health(), hero->MaxHealth());
  }
  if (!(hero->Hunger() >= 0.0f && hero->Hunger() <= 100.0f + SLACK)) {
    return fmt::format("hero hunger {} outside [0, 100]", hero->Hunger());
  }
  int32_t heroRooms = 0;
  std::unordered_set<const Enemy*> enemies;
  for (const Room* room : level->AllRooms()) {
    if (!room) continue;
    const Cell cell = room->Location();
    if (room->RoomEnemy() && room->RoomShopkeeper()) {
      return fmt::format("room {},{} holds an enemy and the shopkeeper", cell.x, cell.y);
    }
    // insert() answers false in `second` when the pointer is already in the set, which means that
    // an earlier room held the same enemy.
    if (room->RoomEnemy() && !enemies.insert(room->RoomEnemy()).second) {
      return fmt::format("an enemy stands in two rooms (one is {},{})", cell.x, cell.y);
    }
    if (room->RoomPlayer() == hero) ++heroRooms;
  }
  if (heroRooms != 1) return fmt::format("the hero is in {} rooms", heroRooms);
  // The manager's own idea of the hero's room must agree with the scan above, which has just shown
  // that exactly one room holds the hero.
  const Room* heroRoom = manager.PlayerRoom();
  if (!heroRoom || heroRoom->RoomPlayer() != hero) return "the hero's room does not hold the hero";

  PlayerInventory* inventory = InventoryOf(hero);
  if (!inventory) return "the hero has no inventory";
  if (inventory->Money() < 0) return fmt::format("money is {}", inventory->Money());
  // One set is shared by inventory, backpack and equipment, so a card found in two of them is
  // caught. It compares pointers, not ids: two separate cards of the same kind are fine.
  std::unordered_set<const Card*> places;
  auto place = [&places](const Card* card, const char* where) -> std::string {
    if (!card) return fmt::format("an empty card entry in the {}", where);
    if (card->quantity < 1)
      return fmt::format("card {} in the {} has quantity {}", card->Info().id, where, card->quantity);
    if (!places.insert(card).second)
      return fmt::format("card {} is in two places (one is the {})", card->Info().id, where);
    return {};
  };
  for (const auto& card : inventory->cards) {
    if (auto error = place(card.get(), "inventory"); !error.empty()) return error;
  }
  for (const auto& card : inventory->backpackCards) {
    if (auto error = place(card.get(), "backpack"); !error.empty()) return error;
  }
  for (const Card* card : inventory->GetEquipment()) {
    // An empty equipment slot is normal and skipped, whereas an empty entry in the two lists above
    // is an error.
    if (!card) continue;
    if (auto error = place(card, "equipment"); !error.empty()) return error;
  }
  return {};
}

// The child does the saving and loading and sends its finding through a pipe; no text means the
// bytes matched. A difference still exits with status 0, so a bad status or a signal means that
// the check itself broke down.
std::string SimRun::CheckRoundTrip(Game& game, CatalogScope& catalogs, double* childCpuSeconds) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe for the save round trip";
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return "no child process for the save round trip";
  }
  if (child == 0) {
    close(fds[0]);
    std::string message;
    const std::vector<uint8_t> first = SnapshotGraph::Encode(*game.Manager().CreateSnapshot());
    std::string error;
    auto record = SnapshotGraph::DecodeGameData(first, error);
    if (!record) {
      message = "the save does not load: " + error;
    } else {
      Game second(catalogs);
      second.Manager().SetState(record);
      auto snapshot = second.Manager().CreateSnapshot();
      // A missing second snapshot becomes an empty byte list, so it shows up as a difference below
      // rather than as a null access.
      const std::vector<uint8_t> again = snapshot ? SnapshotGraph::Encode(*snapshot) : std::vector<uint8_t>{};
      if (again != first) {
        // When one save is merely a shorter copy of the other, this stops at the shorter length: 5
        // and 7 bytes with the same start give byte 5.
        size_t at = 0;
        while (at < first.size() && at < again.size() && first[at] == again[at]) ++at;
        message = fmt::format("save, load, save changed the bytes: {} and {} bytes, first difference at byte {}",
                              first.size(), again.size(), at);
      }
    }
    size_t written = 0;
    // write() may accept only part of the text, so the loop goes on from where it stopped and
    // gives up on an error.
    while (written < message.size()) {
      const ssize_t n = write(fds[1], message.data() + written, message.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    close(fds[1]);
    // The copy of the parent's state must not run its destructors (or flush its streams) a second time.
    _exit(0);
  }
  // The parent must drop its own write end first: read() reports the end of the pipe only when no
  // writer is left, and the loop below would otherwise wait forever.
  close(fds[1]);
  std::string message;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // Waiting comes after the pipe is drained, so a child with a long message cannot block on a full
  // pipe while the parent waits for it. This also reaps the child and collects its CPU usage.
  wait4(child, &status, 0, &usage);
  // The child's work is the run's work too: the process's own CPU clock never sees it.
  if (childCpuSeconds) *childCpuSeconds += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  if (WIFSIGNALED(status)) return fmt::format("the save round trip crashed with signal {}", WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the save round trip failed";
  return message;
}

// If Start fails, the first Step answers false at once and the result holds the error.
RunResult SimRun::Play(std::optional<int32_t> turns) {
  Start(turns);
  while (Step()) {}
  return result;
}

void SimRun::Start(std::optional<int32_t> turns) {
  cpuStart = CpuSeconds();
  childCpu = 0.0;
  stopAfterTurns = turns;
  result = RunResult();
  result.seed = setup.seed;
  result.hero = setup.hero;
  result.difficulty = setup.difficulty;
  GameManager& manager = game->Manager();
  manager.difficulty = setup.difficulty;
  manager.StartNewGame(setup.hero, setup.seed);
  // Set before the test below because Finish is what clears it again when the game did not start.
  running = true;
  if (!manager.isPlaying || !manager.GetPlayer()) {
    Finish("error", "the run did not start (unknown hero?)");
    return;
  }
  // A new player for each run, so nothing it remembered of an earlier one, such as tries or
  // visited shops, carries over.
  player = std::make_unique<SimPlayer>(*game);
  lastTurn = manager.TurnNumber();
  lastFloor = manager.CurrentLevelNumber();
  lastProgressTurn = lastTurn;
  revealed = RevealedRooms(*manager.CurrentLevel());
  entered.clear();
  quietTicks = 0;
  lastBlows = -1.0f;
  waitTicks = 0;
  deathIntent.clear();
  killer.clear();
  killerTurn = -1;
  // CRYPTMOOR_SIM_TRACE=1 lists every action on stderr, for following what the player does.
  const char* traceEnv = std::getenv("CRYPTMOOR_SIM_TRACE");
  trace = traceEnv && *traceEnv == '1';
}

void SimRun::Finish(std::string outcome, std::string reason) {
  GameManager& manager = game->Manager();
  running = false;
  result.outcome = std::move(outcome);
  result.reason = std::move(reason);
  result.floor = manager.CurrentLevelNumber();
  result.turns = manager.TurnNumber();
  PlayerInventory* inventory = InventoryOf(manager.GetPlayer());
  result.gold = inventory ? inventory->Money() : 0;
  if (EventsTracker* tracker = manager.Tracker()) {
    result.kills = tracker->Data().enemiesKilledInBattle + tracker->Data().enemiesKilledByChapel;
  }
  // The game's final score counts only once the game is over; a run stopped or stuck midway gets
  // its score worked out from a snapshot instead.
  if (manager.lastFinalScore >= 0 && !manager.isPlaying) {
    result.score = manager.lastFinalScore;
  } else if (auto snapshot = manager.CreateSnapshot()) {
    result.score = EventsTracker::GetScore(*snapshot, manager.MaxLevel());
  }
  result.cpuSeconds = CpuSeconds() - cpuStart + childCpu;
}

bool SimRun::Step() {
  if (!running) return false;
  GameManager& manager = game->Manager();
  if (!manager.isPlaying) {
    if (manager.lastFinalScore == 100) {
      Finish("victory", "left the last floor");
    } else {
      // A hero dies on the turn of its last battle, or of something else (hunger, a trap) later.
      const std::string cause = killerTurn == manager.TurnNumber() ? "killed by " + killer : "died";
      Finish("death",
             fmt::format("{} on floor {} (last plan: {})", cause, manager.CurrentLevelNumber(), deathIntent));
    }
    return false;
  }
  // The turn number is one ahead of the turns made: with a limit of 10, the run may stop from turn
  // number 11 on. The other conditions put the stop off until no dialog, battle or move animation
  // is in progress.
  if (stopAfterTurns && manager.TurnNumber() - 1 >= *stopAfterTurns &&
      game->ui.CurrentScreen() == ScreenType::GameLevel && !game->ui.TopDialog() && !game->battle.IsBattleActive() &&
      !manager.isPlayingMoveAnimation) {
    Finish("playing", fmt::format("stopped after {} turns", manager.TurnNumber() - 1));
    return false;
  }
  // An action is followed by two steps that only tick, so the player is asked again on the third
  // step at the earliest. When it has nothing to do, no wait is set and it is asked on the very
  // next step.
  if (waitTicks > 0) {
    --waitTicks;
  } else if (auto action = player->Decide()) {
    // Traced before the action is queued, because queuing moves its contents away.
    if (trace) {
      std::string numbers;
      for (int32_t n : action->numbers) numbers += " " + std::to_string(n);
      const Player* hero = manager.GetPlayer();
      std::fprintf(stderr, "turn %d floor %d hp %.0f/%.0f hunger %.0f sp %d: %s%s (%s%s)\n", manager.TurnNumber(),
                   manager.CurrentLevelNumber(), hero ? hero->Health() : 0.0f, hero ? hero->MaxHealth() : 0.0f,
                   hero ? hero->Hunger() : 0.0f, hero ? hero->SkillPoints() : 0, action->name.c_str(),
                   numbers.c_str(), player->Intent().c_str(), BattleState(*game).c_str());
    }
    game->actions.Enqueue(std::move(*action));
    // The answer to an action (a dialog, a step) shows a frame or two later.
    waitTicks = 2;
  }
  // Noted before the tick, while the hero is still alive, because the tick may kill it and end the
  // battle. The next step builds the cause of death from these values.
  if (Player* hero = manager.GetPlayer(); hero && !hero->IsDead()) {
    if (game->battle.IsBattleActive()) {
      const Enemy* enemy = game->battle.CurrentEnemy();
      killer = enemy ? enemy->TemplateName() : "an enemy";
      killerTurn = manager.TurnNumber();
    } else if (hero->Health() > 0.0f) {
      deathIntent = player->Intent();
    }
  }
  game->Tick();
  if (!manager.isPlaying) return true;  // the next step reports how it ended
  return Observe();
}

bool SimRun::Observe() {
  GameManager& manager = game->Manager();
  const int32_t turn = manager.TurnNumber();
  const int32_t floor = manager.CurrentLevelNumber();
  // A long battle makes no turns but is not stuck while blows still land.
  if (game->battle.IsBattleActive()) {
    const Enemy* enemy = game->battle.CurrentEnemy();
    // The sum of both healths stands for the state of the fight: 30 and 20 make 50, and a blow of
    // 5 makes it 45, which restarts the quiet count.
    const float blows = manager.GetPlayer()->Health() + (enemy ? enemy->Health() : 0.0f);
    if (blows != lastBlows) {
      lastBlows = blows;
      quietTicks = 0;
    }
  }
  // Counts ticks in which neither turn nor floor changed. The limit is given in seconds of game
  // time and converted to ticks, so it does not depend on how fast the machine runs.
  if (turn == lastTurn && floor == lastFloor) {
    if (++quietTicks > platform::GameClock::TicksFor(MAX_SECONDS_WITHOUT_TURN)) {
      Finish("stuck",
             fmt::format("no turn for {:.0f} s of game time on floor {} (screen {}{}): {}", MAX_SECONDS_WITHOUT_TURN,
                         floor, EnumName(game->ui.CurrentScreen()), BattleState(*game), player->Intent()));
      return false;
    }
    return true;
  }
  // From here on a turn or floor change has happened, so the checks below run once per change and
  // not on every tick.
  quietTicks = 0;
  if (setup.check) {
    if (auto error = CheckInvariants(*game); !error.empty()) {
      Finish("error", fmt::format("turn {}: {}", turn, error));
      return false;
    }
  }
  if (floor != lastFloor) {
    lastProgressTurn = turn;
    if (setup.check) {
      if (auto error = CheckRoundTrip(*game, catalogs, &childCpu); !error.empty()) {
        Finish("error", fmt::format("floor {}: {}", floor, error));
        return false;
      }
    }
  }
  const Cell here = manager.PlayerRoomCell();
  // The floor is part of the key, so the same cell on another floor counts as a new room. Only the
  // first visit counts as progress; walking back and forth does not.
  if (entered.insert({floor, {here.x, here.y}}).second) lastProgressTurn = turn;
  if (Level* level = manager.CurrentLevel()) {
    const int32_t now = RevealedRooms(*level);
    // Counts from two floors cannot be compared: going from 20 known rooms to a new floor with 3
    // is progress although the number fell.
    if (floor != lastFloor || now > revealed) lastProgressTurn = turn;
    revealed = now;
  }
  // Updated only after all comparisons above, which need the values of the previous turn.
  lastTurn = turn;
  lastFloor = floor;
  // If the last progress was on turn 300, the run is given up on turn 2300.
  if (turn - lastProgressTurn >= STUCK_TURNS) {
    Finish("stuck", fmt::format("no new room for {} turns on floor {}: {}", STUCK_TURNS, floor, player->Intent()));
    return false;
  }
  return true;
}

}  // namespace cryptmoor::sim
