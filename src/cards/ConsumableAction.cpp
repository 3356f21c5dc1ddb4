/*
 * Holds the one shared set of consumable actions and the console helpers they use. Because actions
 * keep no state, a single object of each kind serves every user, with the character and game
 * passed into Execute.
 */
#include "cards/ConsumableAction.h"

#include <string>
#include <vector>

#include "cards/ActionPotionAction.h"
#include "cards/AlcoholAction.h"
#include "cards/BandageAction.h"
#include "cards/BerriesAction.h"
#include "cards/BlessedPotionAction.h"
#include "cards/CardGame.h"
#include "cards/ConsumableCardInfo.h"
#include "cards/EnergyDrinkAction.h"
#include "cards/HealingPotionAction.h"
#include "cards/ItemUser.h"
#include "cards/LadderAction.h"
#include "cards/MapAction.h"
#include "cards/NoteAction.h"
#include "cards/SeedsAction.h"
#include "cards/Spawner.h"
#include "cards/TorchAction.h"
#include "platform/Localization.h"

namespace cryptmoor {

// Built on the first call and kept until the program ends; callers get a reference and own
// nothing. A new action needs both an entry here and a higher COUNT: raising COUNT alone would
// leave a null pointer at the end.
const std::array<std::unique_ptr<ConsumableAction>, ConsumableAction::COUNT>& ConsumableAction::Table() {
  static const std::array<std::unique_ptr<ConsumableAction>, COUNT> table = {
      std::make_unique<MapAction>(),     std::make_unique<NoteAction>(),
      std::make_unique<LadderAction>(),  std::make_unique<HealingPotionAction>(),
      std::make_unique<BandageAction>(), std::make_unique<TorchAction>(),
      std::make_unique<BerriesAction>(), std::make_unique<BlessedPotionAction>(),
      std::make_unique<SeedsAction>(),   std::make_unique<ActionPotionAction>(),
      std::make_unique<AlcoholAction>(), std::make_unique<EnergyDrinkAction>(),
  };
  return table;
}

// The tone is from the hero's side: an enemy drinking a potion is bad news, so its message is
// negative.
ConsoleMessageType ConsumableAction::KindBy(const ItemUser& executor) {
  return executor.IsPlayer() ? ConsoleMessageType::Positive : ConsoleMessageType::Negative;
}

ConsoleMessageType ConsumableAction::ReverseKindBy(const ItemUser& executor) {
  return executor.IsPlayer() ? ConsoleMessageType::Negative : ConsoleMessageType::Positive;
}

// The card is looked up by action type, not taken from the card being used.
void ConsumableAction::WriteUsedItemMessage(const ItemUser& executor, CardGame& game) const {
  const auto& localization = platform::GlobalLocalization();
  Spawner* spawner = Spawner::Instance();
  const ConsumableCardInfo* card = spawner ? spawner->GetCardInfo(ActionType()) : nullptr;
  // The order matters to the message text: name first, then card title. An unknown card gives an
  // empty title, and the message is still written.
  std::vector<std::string> args = {localization.Format(executor.NameLanguageKey()),
                                   card ? localization.Format(card->TitleLanguageKey()) : std::string()};
  game.WriteConsole(ConsoleMessage("CONSOLE_MESSAGE_CHARACTER_USED_ITEM", args, KindBy(executor)), 0.0f);
}

}  // namespace cryptmoor
