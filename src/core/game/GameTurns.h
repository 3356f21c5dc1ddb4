#pragma once
// The run's turn counter and its end-of-turn event. A turn is always both: the counter steps, then every
// subscriber runs. The game manager owns one and makes turns through it.
#include "core/timing/LevelTurnEvent.h"

#include <cstdint>
#include <functional>

namespace cryptmoor {

class UIManager;

class GameTurns {
 public:
  static constexpr const char* WAIT_MESSAGE = "CONSOLE_MESSAGE_WAIT";

  explicit GameTurns(UIManager* ui = nullptr) : ui(ui) {}

  int32_t TurnNumber() const { return turnNumber; }
  // A new run starts at 1; a restored run takes its saved number.
  void SetTurnNumber(int32_t value) { turnNumber = value; }
  LevelTurnEvent& OnLevelTurnWasMade() { return onLevelTurnWasMade; }

  void MakeTurn();
  // The "Skip turn" input: a console line and a turn, unless the hero is dead. Answers whether it acted.
  bool Wait();

  // Whether the hero is dead; unset means alive.
  std::function<bool()> isHeroDead;

 private:
  UIManager* ui;
  int32_t turnNumber = 1;
  LevelTurnEvent onLevelTurnWasMade;
};

}  // namespace cryptmoor
