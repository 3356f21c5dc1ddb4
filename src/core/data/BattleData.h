#pragma once
// The battle controller's state.
#include "core/IData.h"

namespace cryptmoor {

struct BattleData : IData {
  bool battleIsStarted = false;
  bool playerTurn = false;
  bool preTurnIsMade = false;
  bool isItemUsed = false;
};

}  // namespace cryptmoor
