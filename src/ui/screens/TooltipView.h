#pragma once
// Hover tooltips. A widget with a tooltip, or a thing in the world with a name, explains itself after the
// pointer has rested on it for a moment: its title, a line of what it does and the key that does the same.
// The pointer leaving, a press or a changed screen hides it at once.
#include "platform/ui/Widget.h"

#include <functional>
#include <optional>

namespace cryptmoor {

namespace platform {
class Canvas;
class Text;
class Image;
}  // namespace platform

class TooltipView {
 public:
  static constexpr float DELAY = 0.45f;

  TooltipView(platform::Canvas& canvas, platform::Widget& layer);
  // What lies in the world under a pixel, when the interface does not cover it.
  std::function<std::optional<platform::TooltipText>(platform::Vec2 pixel)> worldTooltip;

  void PointerMoved(platform::Vec2 pixel);
  void Hide();
  // Every tick; true when the tooltip appeared, changed or went.
  bool Update(float deltaTime);
  bool Shown() const { return shown; }

 private:
  std::optional<platform::TooltipText> Under(platform::Vec2 pixel) const;
  void Place();

  platform::Canvas& canvas;
  platform::Widget* root = nullptr;
  platform::Text* title = nullptr;
  platform::Text* body = nullptr;
  platform::Text* hint = nullptr;
  platform::Vec2 pointer{-1, -1};
  float rest = 0;
  bool moved = false;
  bool shown = false;
  bool wantsHide = false;
};

}  // namespace cryptmoor
