#pragma once
// What rooms and floors ask of the running game when characters come and go: the hero, the current floor,
// revealing, the walk in progress, routes, turns, battles and the few run notifications only rooms raise.
// Floors and rooms get it with their FloorServices. The game object implements it for its run; this base
// is the plain stand-in a test or a tool makes explicitly: it keeps its own turn event and answers from its
// fields, so floor tests and tools run the room rules without a whole game. Consoles, sounds, settings and
// achievements go through CardGame like every other room rule.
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
  LevelGame() = default;
  virtual ~LevelGame();
  LevelGame(const LevelGame&) = delete;
  LevelGame& operator=(const LevelGame&) = delete;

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
};

}  // namespace cryptmoor
