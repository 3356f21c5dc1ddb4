#pragma once
// A passage between two rooms of a floor.
#include "core/Cell.h"
#include "core/IData.h"

namespace cryptmoor {

struct ConnectionData : IData {
  Cell from;
  Cell to;
  bool isBilateral = false;
  bool isVisible = false;
  bool isLocked = false;
  bool isBlock = false;
  bool isLockable = false;
};

}  // namespace cryptmoor
