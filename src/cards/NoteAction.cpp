/*
 * Shows a random note and reports success, whoever the executor is.
 */
#include "cards/NoteAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool NoteAction::Execute(ItemUser& /*executor*/, CardGame& game) const {
  game.ShowRandomNote();
  return true;
}

}  // namespace cryptmoor
