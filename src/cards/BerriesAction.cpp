/*
 * Raises the hero's hunger value and counts the meal when statistics exist.
 */
#include "cards/BerriesAction.h"

#include "cards/CardGame.h"
#include "cards/CardStatistics.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool BerriesAction::Execute(ItemUser& executor, CardGame& game) const {
  // Still true for anyone else: the action counts as done, so it is not treated as a refusal.
  if (!executor.IsPlayer()) return true;
  executor.SetHunger(executor.Hunger() + FOOD);
  if (CardStatistics* statistics = game.Statistics()) statistics->OnFoodConsumed();
  return true;
}

}  // namespace cryptmoor
