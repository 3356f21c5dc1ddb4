/*
 * Ties a screen's state to its widget tree; the constructor does not call Build, which is pure
 * virtual, so Rebuild has to run before there are widgets to show.
 */
#include "ui/screens/ScreenView.h"

#include "core/EnumNames.h"

namespace cryptmoor {

ScreenView::ScreenView(ViewContext& context, ScreenType screenType, bool overStrips)
    : ctx(context),
      type(screenType),
      tree(overStrips && context.overStripsLayer ? *context.overStripsLayer : context.screenLayer,
           std::string(EnumName(screenType))) {}

ScreenView::~ScreenView() = default;

void ScreenView::Rebuild(bool portrait) {
  tree.Rebuild(portrait, [this](platform::Widget& root, bool p) { Build(root, p); });
}

void ScreenView::UpdateLanguage() {
  // Rebuilt widgets start without the screen's data, so it is filled in again.
  if (tree.RebuildAgain([this](platform::Widget& root, bool p) { Build(root, p); })) UpdateData();
}

bool ScreenView::Sync(bool interfaceShown) {
  const bool shown = active && interfaceShown;
  // A hidden screen must not catch presses, even if its state still blocks raycasts.
  return tree.Mirror(shown, {canvasGroup.alpha, canvasGroup.interactable, canvasGroup.blocksRaycasts && shown});
}

}  // namespace cryptmoor
