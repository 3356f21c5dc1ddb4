/*
 * Opens a container once: rolls cards and gold for the current floor, gives them to the active
 * player's inventory and shows the find in a dialog. The statistics receive the full roll, while
 * the inventory, the dialog and the last-found fields work from the list after it is cut to its
 * last few cards. GetStat rolls nothing and only computes figures.
 */
#include "cards/LootItem.h"

#include "cards/Card.h"
#include "cards/CardGame.h"
#include "cards/CardStatistics.h"
#include "cards/CardView.h"
#include "cards/ItemTemplate.h"
#include "cards/ItemUser.h"
#include "cards/LootInfo.h"
#include "cards/PlayerInventory.h"
#include "cards/Spawner.h"
#include "core/GameText.h"
#include "platform/Localization.h"
#include "ui/ModalDialogDetails.h"

namespace cryptmoor {

bool LootItem::IsFood() const {
  return templ->isFood;
}

void LootItem::EmptyItem() {
  // Sets the flag without going through Use, so nothing is rolled, and a later Use returns at
  // once.
  data->isUsed = true;
  ShowUsedImage();
}

LootStat LootItem::GetStat(int32_t levelNum) const {
  if (!templ->loot) return {};
  // CalculateStats rewrites lootStats, so it runs on a copy and the template's own list stays as
  // it was.
  LootInfo stats = *templ->loot;
  stats.CalculateStats(game.MaxLevel(), game);
  if (levelNum < 1 || static_cast<size_t>(levelNum) > stats.lootStats.size()) return {};
  return stats.lootStats[static_cast<size_t>(levelNum - 1)];
}

float LootItem::SpawnLootChance(int32_t levelNum) const {
  return templ->zeroLootChance.GetValue(levelNum);
}

std::string LootItem::FoundText(bool hasCards, int32_t gold) const {
  return GameText().LootLine(hasCards, gold);
}

void LootItem::Use() {
  if (IsUsed()) return;
  game.TutorialEvent(TutorialEvent::LootItem);
  ActiveItem::Use();
  if (!templ->loot) return;
  int32_t levelNum = game.CurrentLevelNumber();
  std::vector<const CardInfo*> cards = templ->loot->RandomLoot(levelNum, game.Random());
  int32_t gold = templ->loot->RandomGold(levelNum, game.Random());
  CardStatistics* statistics = game.Statistics();
  if (statistics) statistics->OnPickUpItems(cards, levelNum);
  // With six cards rolled and a limit of 4, the first two are erased.
  if (cards.size() > MAX_SHOWN_CARDS) cards.erase(cards.begin(), cards.end() - MAX_SHOWN_CARDS);
  lastCards = cards;
  lastGold = gold;
  if (!cards.empty() && !templ->onLootSound.empty()) game.PlaySound(templ->onLootSound);
  if (gold > 0 && !templ->onLootSound.empty()) game.PlaySound(GOLD_SOUND);
  // An empty find ends here without a dialog, though the fields above already record it.
  if (cards.empty() && gold <= 0) return;

  ModalDialogDetails details(FoundText(!cards.empty(), gold),
                             EventButtonDetails(platform::GlobalLocalization().Format("CONTINUE")), true, false);
  ItemUser* player = game.ActivePlayer();
  PlayerInventory* inventory = player ? player->Inventory() : nullptr;
  Spawner* spawner = Spawner::Instance();
  for (const CardInfo* card : cards) {
    if (inventory) inventory->AddCard(*card);
    if (spawner) details.contentObjects.push_back(spawner->SpawnCard(Card(*card, 1.0f)).objectName);
  }
  if (gold > 0) {
    details.questionSprite = game.GoldSprite(gold);
    game.WriteConsole(ConsoleType::Level,
                      ConsoleMessage("CONSOLE_MESSAGE_FOUND_GOLD", std::vector<std::string>{std::to_string(gold)},
                                     ConsoleMessageType::Regular),
                      0.0f);
    if (inventory) inventory->GiveMoney(gold);
    if (statistics) statistics->OnGetGoldFromChest(gold);
  }
  game.ShowDialog(details);
}

}  // namespace cryptmoor
