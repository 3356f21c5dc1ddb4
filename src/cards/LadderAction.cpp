/*
 * Tries to install a ladder through the game and tells the player the outcome on the console.
 */
#include "cards/LadderAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool LadderAction::Execute(ItemUser& /*executor*/, CardGame& game) const {
  // InstallLadder does the placing as well as the check, so call it once; on failure the popups
  // stay open.
  if (!game.InstallLadder()) {
    game.WriteConsole(ConsoleType::Level,
                      ConsoleMessage("CONSOLE_MESSAGE_CANT_PLACE_LADDER", std::nullopt, ConsoleMessageType::Negative),
                      0.0f);
    return false;
  }
  game.WriteConsole(ConsoleType::Level, ConsoleMessage("CONSOLE_MESSAGE_PLACED_LADDER"), 0.0f);
  game.HidePopups(ScreenType::GameLevel);
  return true;
}

}  // namespace cryptmoor
