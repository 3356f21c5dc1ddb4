#pragma once
// The large view of one card (`LargeCardModel`): a parchment card with its title, its kind, the recycle
// price, the picture at a good size, one coloured tag per stat it changes and its description. Beside the
// card grids it shows the selected card; in a dialog, the card a loot or a card-info dialog is about.
// Touched only where the model changed.
#include <string>
#include <vector>

namespace cryptmoor {

struct LargeCardModel;
namespace platform {
class Image;
class Text;
class Widget;
}  // namespace platform

class LargeCardView {
 public:
  // Builds the card stretched over `parent`; `compact` for a small place (a dialog's row of cards).
  LargeCardView(platform::Widget& parent, bool compact = false);

  // True when anything drawn changed.
  bool Sync(const LargeCardModel& card);
  platform::Widget& Root() { return *root; }

 private:
  platform::Widget* root = nullptr;
  platform::Text* title = nullptr;
  platform::Text* typeTag = nullptr;
  platform::Text* price = nullptr;
  platform::Image* picture = nullptr;
  platform::Widget* tagLine = nullptr;
  std::vector<platform::Image*> tags;
  std::vector<platform::Text*> tagTexts;
  platform::Text* description = nullptr;
};

}  // namespace cryptmoor
