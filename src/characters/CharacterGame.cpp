#include "characters/CharacterGame.h"

#include <algorithm>

#include "characters/BattleManager.h"
#include "characters/Character.h"
#include "ui/ModalDialogDetails.h"
#include "ui/UIManager.h"

namespace cryptmoor {

CharacterGame::~CharacterGame() = default;

CharacterGame& CharacterGame::Instance() {
  static CharacterGame fallback;
  return instance ? *instance : fallback;
}

bool CharacterGame::IsBattleActive() const {
  return battle && battle->IsBattleActive();
}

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

void CharacterGame::DestroyCharacter(Character& character) {
  character.isDestroyed = true;
  UnsubscribeLevelTurn(character);
}

void CharacterGame::TryPerformAction(SkillType type) {
  if (battle) battle->PerformPlayerAction(type);
}

void CharacterGame::WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) {
  if (UIManager* ui = UIManager::Instance()) ui->WriteConsole(type, message, delay);
}

void CharacterGame::ShowDialog(const ModalDialogDetails& details) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog(details);
}

bool CharacterGame::IsSettingActive(SettingType type) const {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->IsSettingActive(type) : false;
}

void CharacterGame::UpdateScreen(ScreenType type) {
  if (UIManager* ui = UIManager::Instance()) ui->UpdateScreen(type);
}

void CharacterGame::SetScreen(ScreenType type) {
  currentScreen = type;
  if (UIManager* ui = UIManager::Instance()) ui->SetScreen(type, false);
}

bool CharacterGame::IsScreenShowing(ScreenType type) const {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->CurrentScreen() == type : currentScreen == type;
}

}  // namespace cryptmoor
