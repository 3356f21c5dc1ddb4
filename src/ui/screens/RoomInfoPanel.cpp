/*
 * Builds a small text panel once for the given orientation, then copies a room model into it on
 * each Sync. The panel starts inactive and follows the model's shown flag; texts are replaced
 * where they differ, and the tree is marked dirty just when something changed.
 */
#include "ui/screens/RoomInfoPanel.h"

#include "platform/SetIfChanged.h"
#include "platform/ui/Text.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/models/RoomInfoModel.h"
#include "ui/screens/LevelLayout.h"
#include "ui/screens/Theme.h"

#include <utility>

namespace cryptmoor {

using namespace platform;
using namespace theme;

RoomInfoPanel::RoomInfoPanel(Widget& layer, bool portrait) {
  Image& panel = AddImage(layer, "ui/panel", platform::Color{1, 1, 1, 0.9f});
  panel.name = "RoomInfo";
  panel.raycastTarget = false;
  // Landscape: the bottom-right corner, beside the log; portrait: a band above the heads-up display's
  // buttons, which sit on the log.
  using namespace level_layout;
  panel.rect = portrait ? PortraitBand(PORTRAIT_PANEL_BOTTOM, PORTRAIT_PANEL_HEIGHT)
                        : RectTransform::At({1, 0}, {1, 0}, {-MARGIN, MARGIN},
                                            {LANDSCAPE_PANEL_WIDTH, LANDSCAPE_PANEL_HEIGHT});
  root = &panel;
  auto& column = panel.Add<BoxLayoutGroup>("Lines", true);
  column.rect = RectTransform::Stretch(26, 14, 26, 14);
  column.spacing = 4;
  column.childForceExpandWidth = true;
  column.childForceExpandHeight = false;
  title = &AddText(column, "", portrait ? 34 : 30, GOLD, FontFace::Title, TextAlign::Left);
  title->wrap = false;
  title->layout.preferredHeight = portrait ? 44 : 40;
  body = &AddText(column, "", portrait ? 28 : 24, INK, FontFace::Body, TextAlign::Left);
  body->layout.flexibleHeight = 1;
  notes = &AddText(column, "", portrait ? 26 : 22, MUTED, FontFace::Body, TextAlign::Left);
  notes->layout.flexibleHeight = 1;
  // The title keeps its size and its single line, while the two longer texts may shrink to 14.
  // Their starting size is also the upper limit, so short text is not blown up.
  for (Text* t : {title, body, notes}) {
    t->raycastTarget = false;
    t->autoSize = t != title;
    t->minFontSize = 14;
    t->maxFontSize = t->fontSize;
  }
  panel.active = false;
}

bool RoomInfoPanel::Sync(const RoomInfoModel& model) {
  bool changed = SetIfChanged(root->active, model.shown);
  // A hidden panel keeps its old texts; they are compared and replaced when it is next shown.
  if (!model.shown) {
    if (changed) root->MarkDirty();
    return changed;
  }
  std::string lines;
  // Notes "A" and "B" become "A\nB": the break is put before a note, once there is text, so none
  // trails at the end.
  for (const std::string& note : model.notes) lines += (lines.empty() ? "" : "\n") + note;
  using Line = std::pair<Text*, const std::string*>;
  for (auto [text, value] : {Line{title, &model.title}, Line{body, &model.description}, Line{notes, &lines}}) {
    if (text->GetText() == *value) continue;
    text->SetText(*value);
    changed = true;
  }
  if (changed) root->MarkDirty();
  return changed;
}

}  // namespace cryptmoor
