#include "cards/NoteAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool NoteAction::Execute(ItemUser& /*executor*/) const {
  CardGame::Instance().ShowRandomNote();
  return true;
}

}  // namespace cryptmoor
