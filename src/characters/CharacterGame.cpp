/*
 * Keeps the turn counter and the list of characters that receive level turns, and passes battle
 * questions and actions to the battle when one is set.
 */
#include "characters/CharacterGame.h"

#include <algorithm>

#include "characters/BattleManager.h"
#include "characters/Character.h"

namespace cryptmoor {

CharacterGame::~CharacterGame() = default;

bool CharacterGame::IsBattleActive() const {
  return battle && battle->IsBattleActive();
}

// The counter rises first, so listeners already see the new turn. Characters subscribed during the
// loop wait for the next turn, since the loop walks a copy.
void CharacterGame::MakeTurn() {
  turnNumber += 1;
  // A level turn can move characters between rooms or end them, so each listener is checked before it runs.
  std::vector<Character*> listeners = levelTurnListeners;
  for (Character* character : listeners) {
    if (std::find(levelTurnListeners.begin(), levelTurnListeners.end(), character) != levelTurnListeners.end()) {
      character->OnLevelTurn();
    }
  }
}

void CharacterGame::SubscribeLevelTurn(Character& character) {
  if (std::find(levelTurnListeners.begin(), levelTurnListeners.end(), &character) == levelTurnListeners.end()) {
    levelTurnListeners.push_back(&character);
  }
}

void CharacterGame::UnsubscribeLevelTurn(Character& character) {
  levelTurnListeners.erase(std::remove(levelTurnListeners.begin(), levelTurnListeners.end(), &character),
                           levelTurnListeners.end());
}

// Only marks the character and unsubscribes it; the object stays alive. One destroyed during a
// level turn then fails the check in MakeTurn and is not called.
void CharacterGame::DestroyCharacter(Character& character) {
  character.isDestroyed = true;
  UnsubscribeLevelTurn(character);
}

void CharacterGame::TryPerformAction(SkillType type) {
  if (battle) battle->PerformPlayerAction(type);
}

}  // namespace cryptmoor
