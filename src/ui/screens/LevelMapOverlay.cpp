/*
 * Ties the map's models to the views that draw them. On a refresh the models read the run first
 * and the views are synced from them afterwards, so the views show this tick's state. Presses
 * travel the other way: a bar press goes to the bars model, while marker and cancel taps are
 * queued as named actions, a marker being identified by its index.
 */
#include "ui/screens/LevelMapOverlay.h"

#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "input/KeyBindings.h"
#include "ui/UIManager.h"
#include "ui/screens/MapMarkersView.h"
#include "ui/screens/MapPlacement.h"
#include "ui/screens/RoomActionBarView.h"
#include "ui/screens/RoomInfoPanel.h"
#include "ui/screens/ViewContext.h"
#include "platform/ui/Canvas.h"

namespace cryptmoor {

using namespace platform;

LevelMapOverlay::LevelMapOverlay(ViewContext& ctxIn, Widget& root, bool portrait) : ctx(ctxIn) {
  Widget& layer = root.Add<Widget>("Map");
  layer.rect = RectTransform::Stretch();
  layer.SetSiblingIndex(0);
  // Bars, then markers, then the panel, however many bars and markers the pools grow to.
  auto sublayer = [&layer](const char* name) -> Widget& {
    Widget& w = layer.Add<Widget>(name);
    w.rect = RectTransform::Stretch();
    return w;
  };
  Widget& barLayer = sublayer("Bars");
  Widget& markerLayer = sublayer("Markers");
  Widget& panelLayer = sublayer("Panel");
  placement = std::make_unique<MapPlacement>(ctx.canvas, ctx.worldToScreen);
  barView = std::make_unique<RoomActionBarView>(barLayer);
  barView->onPress = [this](size_t bar, size_t tile) { bars.Press(ctx.game, bar, tile); };
  markers = std::make_unique<MapMarkersView>(markerLayer, ctx.bindings.KeyLabel("Cancel"));
  markers->onMarker = [this](size_t index) {
    ctx.game.actions.Enqueue(ActionNames::TAP_MARKER, {static_cast<int32_t>(index)});
  };
  markers->onCancel = [this] { ctx.game.actions.Enqueue(ActionNames::TAP_CANCEL_MARKER); };
  panel = std::make_unique<RoomInfoPanel>(panelLayer, portrait);
}

// Defined here, where the view types are complete, because the header only forward-declares what
// the unique_ptr members must delete.
LevelMapOverlay::~LevelMapOverlay() = default;

void LevelMapOverlay::Refresh(bool hudShown) {
  bars.Refresh(ctx.game);
  info.Refresh(ctx.game, ctx.pointedCell ? ctx.pointedCell() : Cell::None);
  // Masks the model's own flag before the sync below, so the panel needs no separate rule for a
  // hidden display.
  info.shown = info.shown && hudShown;
  barView->Sync(bars, *placement);
  markers->Sync(ctx.game.ui.MapModes(), *placement, ctx.game.Content());
  panel->Sync(info);
}

bool LevelMapOverlay::Cancel() {
  // False leaves the back key free for the caller's next use.
  if (!ctx.game.ui.MapModes().CancelMarker().shown) return false;
  ctx.game.actions.Enqueue(ActionNames::TAP_CANCEL_MARKER);
  return true;
}

}  // namespace cryptmoor
