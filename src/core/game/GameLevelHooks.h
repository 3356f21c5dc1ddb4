#pragma once
// The running game as rooms and floors see it. The game owns it; the manager attaches its run when it is
// made, and stays attached while it lives.
#include "level/LevelGame.h"

namespace cryptmoor {

class Game;
class GameManager;

class GameLevelHooks : public LevelGame {
 public:
  explicit GameLevelHooks(Game& game);
  void Attach(GameManager& run) { manager = &run; }

  Player* Hero() const override;
  Level* CurrentLevel() const override;
  LevelTurnEvent::Token SubscribeLevelTurn(std::function<void()> callback) override;
  void UnsubscribeLevelTurn(LevelTurnEvent::Token token) override;
  void SelectRoom(Room& room) override;
  bool IsPlayingMoveAnimation() const override;
  void SetPlayingMoveAnimation(bool value) override;
  bool MoveAllowed() const override;
  void ExitMiningMode() override;
  bool IsBattleActive() const override;
  void StartBattle(Player& player, Character& character) override;
  std::optional<std::vector<Cell>> GetOptimalPath(Room& target) override;
  void OnEnemyKilledByChapel(const Enemy& enemy) override;

 private:
  GameManager& Manager() const { return *manager; }

  Game& game;
  GameManager* manager = nullptr;
};

}  // namespace cryptmoor
