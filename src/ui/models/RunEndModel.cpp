/*
 * Makes the popup for a run that just ended or for a kept run's statistics, and returns null when
 * there are none, so callers must check the result before use.
 */
#include "ui/models/RunEndModel.h"

#include "core/Utility.h"
#include "core/data/EventsData.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "online/EventsTracker.h"

namespace cryptmoor {

std::unique_ptr<RunEndModel> RunEndModel::ForRunEnd(Game& game) {
  const EventsTracker* tracker = game.Manager().Tracker();
  if (!tracker) return nullptr;
  auto model = std::make_unique<RunEndModel>();
  model->statistics =
      std::make_unique<RunStatisticsModel>(tracker->Data(), game.Content(), game.Manager().GetPlayer());
  model->grayscale = true;
  model->tryAgainShown = !tracker->Data().isDailyChallenge;
  model->tryAgainText = Utility::LocalizedText("TRY_AGAIN");
  model->exitText = Utility::LocalizedText("EXIT");
  model->exit = PlayerAction(ActionNames::RUN_END_EXIT);
  return model;
}

std::unique_ptr<RunEndModel> RunEndModel::ForRecord(std::unique_ptr<RunStatisticsModel> statistics) {
  if (!statistics) return nullptr;
  // Grayscale and try again keep their defaults of false, and `exit` stays empty, so leaving this
  // popup has no action to queue.
  auto model = std::make_unique<RunEndModel>();
  model->statistics = std::move(statistics);
  model->closable = true;
  model->exitText = Utility::LocalizedText("EXIT");
  return model;
}

}  // namespace cryptmoor
