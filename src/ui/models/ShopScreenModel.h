#pragma once
// The shop screen: the shopkeeper's stock and best offers beside the hero's cards, with buy and sell on the
// action panel. Back closes the shop (the game's named action).
#include <string>

#include "core/actions/PlayerAction.h"
#include "ui/models/CardPanelModel.h"

namespace cryptmoor {

class Game;

class ShopScreenModel {
 public:
  ShopScreenModel() : cards(CardPanelModel::ForContext(InventoryActionType::Shop)) {}

  void Refresh(Game& game);

  // Grid 0 is the stock, grid 1 the best offers, grid 2 the hero's cards.
  CardPanelModel cards;
  std::string title;           // SHOP
  std::string bestOfferTitle;  // SHOP_BEST_OFFER
  std::string heroName;        // the hero's name term
  std::string backText;
  bool open = false;  // a shop is open: the screen has something to show
  PlayerAction back{ActionNames::CLOSE_SHOP};
};

}  // namespace cryptmoor
