/*
 * Pays the active player a fixed number of skill points on first use and reports the same amount
 * to the statistics.
 */
#include "cards/LibraryItem.h"

#include "cards/CardGame.h"
#include "cards/CardStatistics.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

void LibraryItem::Use() {
  if (IsUsed()) return;
  ActiveItem::Use();
  if (ItemUser* player = game.ActivePlayer()) player->SetSkillPoints(player->SkillPoints() + SKILL_POINTS);
  if (CardStatistics* statistics = game.Statistics()) statistics->OnGainSP(SKILL_POINTS);
}

}  // namespace cryptmoor
