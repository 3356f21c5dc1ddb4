#pragma once
// The shop: the shopkeeper's stock and best offers beside the hero's cards, each a column of rows with the
// card's title, quantity and price, and the large card of the selected row with Buy or Sell (the price in
// the caption; a price the buyer's purse does not cover leaves the button dimmed and not pressable). The
// money above each side follows every sale. Back (and the back key) closes the shop through the game's
// action. Landscape: the three columns side by side with the card on the right; portrait: stock and best
// offers over the hero's cards, the card and its buttons in a strip at the bottom.
#include "ui/models/ShopScreenModel.h"
#include "ui/screens/CardPanelView.h"
#include "ui/screens/CardScreen.h"

namespace cryptmoor {

namespace platform {
class Text;
}

class ShopUI : public CardScreen {
 public:
  explicit ShopUI(ViewContext& context);

  void UpdateData() override;
  void Refresh() override;

  ShopScreenModel& Model() { return model; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;
  CardPanelModel& Cards() override { return model.cards; }

 private:
  void SyncTexts();

  ShopScreenModel model;
  CardPanelView panel;
  platform::Text* heroName = nullptr;
};

}  // namespace cryptmoor
