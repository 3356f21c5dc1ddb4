#pragma once
// Books that teach: the only source of skill points.
#include "cards/ActiveItem.h"

namespace cryptmoor {

class LibraryItem : public ActiveItem {
 public:
  static constexpr int32_t SKILL_POINTS = 2;

  using ActiveItem::ActiveItem;

  void Use() override;
};

}  // namespace cryptmoor
