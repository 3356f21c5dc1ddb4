/*
 * The default has no walk: the item's Use has finished when MoveAnimation returns.
 */
#include "cards/ItemUser.h"

#include "cards/ActiveItem.h"

namespace cryptmoor {

void ItemUser::MoveAnimation(ActiveItem& item) {
  item.Use();
}

}  // namespace cryptmoor
