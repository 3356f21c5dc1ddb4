/*
 * Fills the shop screen's cards, texts and open flag from the game, all anew on each Refresh.
 */
#include "ui/models/ShopScreenModel.h"

#include "characters/Player.h"
#include "core/Utility.h"
#include "core/game/Game.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameManager.h"

namespace cryptmoor {

void ShopScreenModel::Refresh(Game& game) {
  cards.Refresh(game);
  open = game.CardHooks().openShop != nullptr;
  title = Utility::LocalizedText("SHOP");
  bestOfferTitle = Utility::LocalizedText("SHOP_BEST_OFFER");
  backText = Utility::LocalizedText("BACK");
  const Player* hero = game.Manager().GetPlayer();
  // Without a hero the name is emptied, so none lingers from an earlier Refresh.
  heroName = hero ? Utility::LocalizedText(hero->NameLanguageKey()) : std::string();
}

}  // namespace cryptmoor
