#pragma once
// What rooms and floors ask of the running game when characters come and go: the hero, the current floor,
// revealing, the walk in progress, routes, turns, battles and the few run notifications only rooms raise.
// The game object installs an implementation; the default one keeps its own turn event and answers
// neutral values, so floor tests and tools run the room rules without a whole game. Consoles, sounds,
// settings and achievements go through CardGame like every other room rule.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Cell.h"
#include "core/timing/LevelTurnEvent.h"

namespace cryptmoor {

class Character;
class Enemy;
class Level;
class Player;
class Room;

namespace platform {
class Scheduler;
}

class LevelGame {
 public:
  virtual ~LevelGame();

  virtual Player* Hero() const { return hero; }
  virtual Level* CurrentLevel() const { return level; }
  virtual platform::Scheduler* GetScheduler() const { return scheduler; }

  // The end-of-turn event: chapels, prisons and turn-based items subscribe when they are made and
  // unsubscribe when they go.
  virtual LevelTurnEvent::Token SubscribeLevelTurn(std::function<void()> callback) {
    return turnEvent.Subscribe(std::move(callback));
  }
  virtual void UnsubscribeLevelTurn(LevelTurnEvent::Token token) { turnEvent.Unsubscribe(token); }

  // A hidden room tapped for revealing (opens the roulette).
  virtual void SelectRoom(Room& /*room*/) {}
  // A walk over a route is running; any pointer press clears it.
  virtual bool IsPlayingMoveAnimation() const { return isPlayingMoveAnimation; }
  virtual void SetPlayingMoveAnimation(bool value) { isPlayingMoveAnimation = value; }
  // The interface's move pacing and level-map modes.
  virtual bool MoveAllowed() const { return true; }
  virtual void ExitMiningMode() {}
  virtual bool IsBattleActive() const { return false; }
  // Entering a room with a character: a battle starts when it is alive and hostile.
  virtual void StartBattle(Player& /*player*/, Character& /*character*/) {}
  // The cheapest route from the hero's room to `target`, without the hero's room; none when unreachable.
  virtual std::optional<std::vector<Cell>> GetOptimalPath(Room& /*target*/) { return std::nullopt; }
  // Run statistics only rooms report.
  virtual void OnEnemyKilledByChapel(const Enemy& /*enemy*/) {}
  // The room action bars over the floor (drawn by the interface; rooms keep whether theirs is shown).
  virtual void RefreshRoomActionBar(Room& /*room*/) {}

  // What the default answers from.
  Player* hero = nullptr;
  Level* level = nullptr;
  platform::Scheduler* scheduler = nullptr;
  bool isPlayingMoveAnimation = false;
  LevelTurnEvent turnEvent;

  // Never none: the default stands in until the game installs its own.
  static LevelGame& Instance();
  static void SetInstance(LevelGame* game) { instance = game; }

 private:
  static inline LevelGame* instance = nullptr;
};

// Installs a game for the life of the scope and puts the previous one back.
class LevelGameScope {
 public:
  explicit LevelGameScope(LevelGame& game) : previous(&LevelGame::Instance()) { LevelGame::SetInstance(&game); }
  ~LevelGameScope() { LevelGame::SetInstance(previous); }
  LevelGameScope(const LevelGameScope&) = delete;
  LevelGameScope& operator=(const LevelGameScope&) = delete;

 private:
  LevelGame* previous;
};

}  // namespace cryptmoor
