#pragma once
// The action panel beside card grids, drawn from a `CardPanelModel`: the large card of the selected tile
// (or the no-selection text) and the four action buttons with their captions ("Recycle 12 ₴", "Use",
// "Equip", …), each shown, pressable and dimmed as the model says and carrying the term it starts with.
// A press reports the button's index; the screen hands it to the model, which queues the named action.
// `stacked` puts the buttons under the card (a column beside the grids), otherwise beside it (a strip
// under the grids, in portrait).
#include <array>
#include <functional>
#include <memory>

namespace cryptmoor {

class CardPanelModel;
class ContentSet;
class LargeCardView;
namespace platform {
class Button;
class Text;
class Widget;
}  // namespace platform

class CardDetailView {
 public:
  CardDetailView(platform::Widget& parent, const ContentSet& content, bool stacked);
  ~CardDetailView();
  CardDetailView(const CardDetailView&) = delete;
  CardDetailView& operator=(const CardDetailView&) = delete;

  std::function<void(size_t button)> onPress;

  // True when anything drawn changed.
  bool Sync(const CardPanelModel& panel);
  platform::Widget& Root() { return *root; }

 private:
  platform::Widget* root = nullptr;
  platform::Widget* cardHolder = nullptr;
  bool isStacked = true;
  std::unique_ptr<LargeCardView> card;
  platform::Text* noSelection = nullptr;
  std::array<platform::Button*, 4> buttons{};
  std::array<platform::Text*, 4> labels{};
};

}  // namespace cryptmoor
