#pragma once
// A screen of the drawn interface: the screen's state (UIScreen: fades, back key, fallback) plus its widget
// tree on the canvas. The tree is built for the window's orientation and rebuilt when that or the language
// changes; the state's alpha and interactivity are mirrored onto the tree's canvas group every tick.
//
// How a screen learns that the run changed: `UpdateData` runs whenever it is shown and whenever game code
// asks the screen controller to refresh it (`UpdateScreen`); `Refresh` runs every tick while it is shown
// and compares the few values it displays with what it last displayed, touching a widget only when they
// differ. A widget touched marks the canvas changed, and only a changed canvas (or a moving world) is
// redrawn, so a screen where nothing happens costs a handful of comparisons a tick.
#include "ui/UIScreen.h"
#include "ui/screens/ViewContext.h"
#include "ui/screens/ViewTree.h"

#include "platform/ui/Widget.h"

#include <set>
#include <string>

namespace cryptmoor {

class ScreenView : public UIScreen {
 public:
  // `overStrips`: the tree lies above the letterbox strips, for a screen whose controls sit on them.
  ScreenView(ViewContext& context, ScreenType type, bool overStrips = false);
  ~ScreenView() override;

  ScreenType GetScreenType() const override { return type; }
  void UpdateLanguage() override;
  void UpdateData() override {}

  // Builds the tree for an orientation (landscape: wider than high).
  void Rebuild(bool portrait);
  bool Portrait() const { return tree.Portrait(); }
  platform::Widget& Root() { return tree.Root(); }
  // Mirrors the state onto the tree; true when something visible changed.
  bool Sync(bool interfaceShown);
  // Every tick while shown.
  virtual void Refresh() {}
  // The floor is drawn behind this screen.
  virtual bool ShowsWorld() const { return false; }
  // Logical buttons this screen reacts to; their keys then do not also move the keyboard selection.
  const std::set<std::string>& Hotkeys() const { return hotkeys; }

 protected:
  virtual void Build(platform::Widget& root, bool portrait) = 0;
  ViewContext& ctx;
  std::set<std::string> hotkeys;

 private:
  ScreenType type;
  ViewTree tree;
};

}  // namespace cryptmoor
