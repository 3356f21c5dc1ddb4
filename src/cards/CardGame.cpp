#include "cards/CardGame.h"

#include "platform/Scheduler.h"
#include "ui/ModalDialogDetails.h"
#include "ui/UIManager.h"

namespace cryptmoor {

CardGame::CardGame() = default;
CardGame::~CardGame() = default;

CardGame& CardGame::Instance() {
  static CardGame fallback;
  return instance ? *instance : fallback;
}

float CardGame::CurrentInflation(int32_t levelNum) const {
  return inflationLevel ? inflationLevel->GetValue(levelNum) : 1.0f;
}

std::string CardGame::GoldSprite(int32_t goldAmount) const {
  if (goldSprites.size() < 3) return {};
  if (goldAmount <= 8) return goldSprites[0];
  if (goldAmount >= 30) return goldSprites[2];
  return goldSprites[1];
}

void CardGame::WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) {
  if (UIManager* ui = UIManager::Instance()) ui->WriteConsole(type, message, delay);
}

void CardGame::WriteConsole(const ConsoleMessage& message, float delay) {
  if (UIManager* ui = UIManager::Instance()) ui->WriteConsole(message, delay);
}

void CardGame::ShowDialog(const ModalDialogDetails& details) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog(details);
}

void CardGame::ShowRandomNote() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowRandomNote();
}

bool CardGame::IsSettingActive(SettingType type) const {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->IsSettingActive(type) : false;
}

void CardGame::UpdateScreen(ScreenType type) {
  if (UIManager* ui = UIManager::Instance()) ui->UpdateScreen(type);
}

void CardGame::HidePopups(ScreenType type) {
  if (UIManager* ui = UIManager::Instance()) ui->HidePopups(type);
}

platform::SequenceOwner* CardGame::Sequences() {
  platform::Scheduler* owner = GetScheduler();
  if (!owner) return nullptr;
  if (!sequences || &sequences->GetScheduler() != owner)
    sequences = std::make_unique<platform::SequenceOwner>(*owner);
  return sequences.get();
}

}  // namespace cryptmoor
