/*
 * Steps the counter before the subscribers run, so a callback that reads TurnNumber() already sees
 * the new turn's number.
 */
#include "core/game/GameTurns.h"

#include "core/Enums.h"
#include "ui/UIManager.h"

namespace cryptmoor {

void GameTurns::MakeTurn() {
  ++turnNumber;
  if (!onLevelTurnWasMade.Empty()) onLevelTurnWasMade.Invoke();
}

bool GameTurns::Wait() {
  if (isHeroDead && isHeroDead()) return false;
  if (ui) ui->WriteConsole(ConsoleType::Level, WAIT_MESSAGE, 0.0f);
  MakeTurn();
  return true;
}

}  // namespace cryptmoor
