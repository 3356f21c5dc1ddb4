/*
 * Runs the base turn first, then charges the health loss without looking at isDecayed, so a turn
 * that ends the status costs health too.
 */
#include "characters/StarvationStatus.h"

#include "characters/Character.h"
#include "characters/CharacterGame.h"

namespace cryptmoor {

void StarvationStatus::OnLevelTurn(Character& character, bool& isDecayed) {
  CharacterStatus::OnLevelTurn(character, isDecayed);
  if (character.IsPlayer()) {
    character.Game().WriteConsole(
        ConsoleType::Level, ConsoleMessage("CONSOLE_MESSAGE_STARVATION", std::nullopt, ConsoleMessageType::Negative),
        0.0f);
  }
  // A share of the maximum, not of what is left: with a maximum of 50, each turn takes 1.
  character.SetHealth(character.Health() - 0.02f * character.MaxHealth());
}

}  // namespace cryptmoor
