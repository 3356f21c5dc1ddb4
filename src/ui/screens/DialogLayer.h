#pragma once
// The modal dialogs drawn: one widget tree per open dialog of the screen controller, newest on top, each a
// dimmed backdrop that takes every click, a panel with the title, the question and up to four buttons (a
// row in landscape, two columns in portrait). A button press goes to the game as the named dialog-button
// action; its 0.35 s delay and the dialog's fade are the dialog state's, mirrored every tick.
#include "platform/ui/Widget.h"

#include <array>
#include <vector>

namespace cryptmoor {

class Game;
class ModalDialog;
namespace platform {
class Button;
class Text;
}  // namespace platform

class DialogLayer {
 public:
  DialogLayer(Game& game, platform::Widget& layer) : game(game), layer(layer) {}
  // True when anything visible changed.
  bool Sync(bool portrait);
  // The orientation flipped: every dialog is laid out anew.
  void Relayout() { relayout = true; }

 private:
  struct View {
    const ModalDialog* dialog = nullptr;
    platform::Widget* root = nullptr;
    std::array<platform::Button*, 4> buttons{};
    platform::Button* cancel = nullptr;
  };
  View Build(const ModalDialog& dialog, bool portrait);

  Game& game;
  platform::Widget& layer;
  std::vector<View> views;
  bool relayout = false;
};

}  // namespace cryptmoor
