#pragma once
// The inventory over the map: the six equipment slots, the hero's cards (filtered by kind: all, items,
// equipment, room cards), the money and the capacity, and beside them the large card of the selected tile
// with its actions (recycle, use, equip, unequip). Opening it ends mining and room-transform modes; the
// back key, the inventory key and the menu key close it. Landscape: six columns beside the action column;
// portrait: four columns over an action strip.
#include "ui/models/CardPanelModel.h"
#include "ui/screens/CardPanelView.h"
#include "ui/screens/PopupView.h"

#include <array>
#include <memory>

namespace cryptmoor {

namespace platform {
class Toggle;
class ToggleGroup;
class Widget;
}  // namespace platform

class InventoryPopup : public PopupView {
 public:
  explicit InventoryPopup(ViewContext& context);
  ~InventoryPopup() override;

  void Show(bool isFading) override;
  void Hide(bool isFading) override;
  void UpdateData() override;
  void Refresh() override;

  CardPanelModel& Panel() { return model; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  void SetFilter(std::optional<CardType> type);
  void PlaceList();

  CardPanelModel model = CardPanelModel::ForContext(InventoryActionType::Inventory);
  CardPanelView panel;
  std::unique_ptr<platform::ToggleGroup> filters;
  std::array<platform::Toggle*, 4> filterToggles{};
  platform::Widget* listArea = nullptr;
  float listTopWithSlots = 0;
  float listTopAlone = 0;
  bool slotsShown = true;
};

}  // namespace cryptmoor
