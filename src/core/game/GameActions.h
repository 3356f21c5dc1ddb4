#pragma once
// Registers every operation a player can perform as a named action, so the interface, the simulated
// player, tests and replays all reach the game the same way, at tick boundaries.
namespace cryptmoor {

class Game;

class GameActions {
 public:
  explicit GameActions(Game& game);
  ~GameActions();
  GameActions(const GameActions&) = delete;
  GameActions& operator=(const GameActions&) = delete;

 private:
  Game& game;
};

}  // namespace cryptmoor
