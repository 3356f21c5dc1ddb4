#pragma once
// The end-of-run popup around the five statistics tabs: over the game-over screen (grayscale, not
// closable, try again after a game over that was not a daily challenge, exit to the menu), or opened from
// the high-scores screen for a kept run (closable, no try again, exit closes it).
#include <memory>
#include <string>

#include "core/actions/PlayerAction.h"
#include "ui/models/RunStatisticsModel.h"

namespace cryptmoor {

class Game;

struct RunEndModel {
  // The run that just ended in `game`; none when no run has statistics.
  static std::unique_ptr<RunEndModel> ForRunEnd(Game& game);
  // A hall-of-fame run's statistics, as View opens them.
  static std::unique_ptr<RunEndModel> ForRecord(std::unique_ptr<RunStatisticsModel> statistics);

  std::unique_ptr<RunStatisticsModel> statistics;
  bool closable = false;
  bool grayscale = false;  // the level camera's grayscale behind the game-over popup
  bool tryAgainShown = false;
  std::string tryAgainText;
  std::string exitText;
  PlayerAction tryAgain{ActionNames::RUN_END_TRY_AGAIN};
  // Over the game-over screen the exit is this action; opened from the high scores it only closes.
  std::optional<PlayerAction> exit;
};

}  // namespace cryptmoor
