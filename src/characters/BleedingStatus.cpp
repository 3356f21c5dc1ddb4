/*
 * Costs the bearer health on level and battle turns: the base class handles the tick and the decay
 * flag, then Bleed rolls the loss, reports it and deals the damage.
 */
#include "characters/BleedingStatus.h"

#include <string>

#include "characters/Character.h"
#include "characters/CharacterGame.h"
#include "platform/Random.h"

namespace cryptmoor {

int32_t BleedingStatus::RollBleedDamage(platform::Random& random, float maxHealth) {
  // The cast drops the fraction: with 63 maximum health the roll lies between 7 and 9, so 8.6
  // costs 8; below 7 maximum health the loss is 0.
  return static_cast<int32_t>(random.Range(maxHealth / 9.0f, maxHealth / 7.0f));
}

void BleedingStatus::OnLevelTurn(Character& character, bool& isDecayed) {
  CharacterStatus::OnLevelTurn(character, isDecayed);
  Bleed(character);
}

void BleedingStatus::OnBattleTurn(Character& character, bool& isDecayed) {
  CharacterStatus::OnBattleTurn(character, isDecayed);
  Bleed(character);
}

void BleedingStatus::Bleed(Character& character) {
  CharacterGame& game = character.Game();
  game.PlaySound(character.bleedSound);
  int32_t damage = RollBleedDamage(game.Random(), character.MaxHealth());
  ConsoleMessage message("CONSOLE_MESSAGE_BLEEDING",
                         std::vector<std::string>{character.LocalizedName(), std::to_string(damage)},
                         ConsoleMessageType::Negative);
  // In battle an enemy's bleeding is good news for the hero; outside it a monster still loses
  // health, but no line is written.
  if (game.IsScreenShowing(ScreenType::Battle)) {
    message.type = character.IsPlayer() ? ConsoleMessageType::Negative : ConsoleMessageType::Positive;
    game.WriteConsole(ConsoleType::Battle, message, 0.0f);
  } else if (character.IsPlayer()) {
    game.WriteConsole(ConsoleType::Level, message, 0.0f);
  }
  character.TakeDamage(damage, 0.0f);
}

}  // namespace cryptmoor
