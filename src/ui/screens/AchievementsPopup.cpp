/*
 * Lays out the achievements as a scrolling list, one column in portrait and two otherwise, under a
 * header with the unlocked count. Build makes the fixed frame and keeps pointers to the list, the
 * scroll content and the count label, while UpdateData refreshes the model from the game. Both end
 * in Fill, which remakes the rows from the model, so the list follows a new layout as well as new
 * data.
 */
#include "ui/screens/AchievementsPopup.h"

#include "core/game/Game.h"
#include "input/KeyBindings.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
constexpr float ROW_HEIGHT = 132;
constexpr float SPACING = 16;
}  // namespace

AchievementsPopup::AchievementsPopup(ViewContext& context) : PopupView(context, "AchievementPopup") {
  showTime = 0.25f;
  hideTime = 0.2f;
}

void AchievementsPopup::Build(Widget& root, bool portraitIn) {
  portrait = portraitIn;
  AddBlocker(root, 0.55f);
  Image& panel = AddPanel(root);
  panel.color.a = 1;
  panel.rect = portrait ? RectTransform::Stretch(20, 20, 20, 20) : RectTransform::Stretch(120, 40, 120, 40);
  Text& title = AddTerm(panel, "ACHIEVEMENTS", 60, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -18}, {800, 96});
  Image& trophy = AddImage(panel, "ui/trophy", platform::Color::White(), ImageType::Simple);
  trophy.preserveAspect = true;
  trophy.rect = RectTransform::At({0, 1}, {0, 1}, {40, -26}, {70, 70});
  count = &AddText(panel, "", 36, INK, FontFace::Body, TextAlign::Left);
  count->name = "AchievementCount";
  count->style.bold = true;
  count->rect = RectTransform::At({0, 1}, {0, 1}, {122, -26}, {260, 70});
  Button& close = AddIconButton(panel, "ui/close", "CLOSE", ctx.bindings.KeyLabel("Cancel"));
  close.rect = RectTransform::At({1, 1}, {1, 1}, {-22, -18}, {84, 84});
  close.AddListener([this] { Hide(true); });

  ScrollView& scroll = panel.Add<ScrollView>("List");
  scroll.rect = RectTransform::Stretch(30, 30, 50, 130);
  scroll.scrollSensitivity = 100;
  Scrollbar& bar = AddScrollbar(panel, scroll, 16);
  // The 30 and -130 repeat the list's bottom and top insets, and the bar fits in the 50 the list
  // leaves free on the right; change them together.
  bar.rect.SetOffsets({-34, 30}, {-18, -130});
  auto& rows = scroll.content->Add<BoxLayoutGroup>("Rows", true);
  rows.rect = RectTransform::Stretch();
  rows.spacing = SPACING;
  rows.childForceExpandWidth = true;
  list = &rows;
  content = scroll.content;
  // A new tree starts with an empty list, so it is filled from the model as last refreshed.
  Fill();
}

void AchievementsPopup::UpdateData() {
  model.Refresh(ctx.game.achievements, ctx.game.Content());
  Fill();
}

void AchievementsPopup::Fill() {
  // If UpdateData runs before Build, the model is still refreshed and Build's own Fill shows it
  // later.
  if (!list || !count) return;
  SetLabel(*count, model.unlockedText);
  list->DestroyChildren();
  const size_t columns = portrait ? 1 : 2;
  BoxLayoutGroup* pair = nullptr;
  for (size_t i = 0; i < model.rows.size(); ++i) {
    const AchievementRow& row = model.rows[i];
    // With two columns and five achievements, a new pair starts at 0, 2 and 4; with one column,
    // each achievement gets its own.
    if (i % columns == 0) {
      pair = &list->Add<BoxLayoutGroup>("Pair", false);
      pair->spacing = SPACING;
      pair->childForceExpandWidth = true;
      pair->childForceExpandHeight = true;
      pair->layout.preferredHeight = ROW_HEIGHT;
    }
    Image& line = AddImage(*pair, "", platform::Color{0.03f, 0.02f, 0.02f, 0.45f}, ImageType::Simple);
    line.layout.flexibleWidth = 1;
    line.name = "Achievement:" + row.id;
    line.group = CanvasGroup{row.alpha, true, true};
    Image& picture = AddImage(line, row.picture, platform::Color::White(), ImageType::Simple);
    picture.preserveAspect = true;
    picture.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {14, 0}, {ROW_HEIGHT - 20, ROW_HEIGHT - 20});
    Text& name =
        AddText(line, row.title, portrait ? 36 : 32, row.unlocked ? GOLD : INK, FontFace::Body, TextAlign::Left);
    name.style.bold = true;
    name.rect = RectTransform::Stretch(ROW_HEIGHT + 10, ROW_HEIGHT * 0.55f, 16, 6);
    name.autoSize = true;
    name.minFontSize = 16;
    name.maxFontSize = portrait ? 36 : 32;
    name.wrap = false;
    Text& description = AddText(line, row.description, portrait ? 28 : 25, INK, FontFace::Body, TextAlign::Left);
    // The description starts where the name ends: its top inset is 132 * 0.45 = 59.4, and the
    // name's bottom inset of 72.6 stops at the same height.
    description.rect = RectTransform::Stretch(ROW_HEIGHT + 10, 8, 16, ROW_HEIGHT * 0.45f);
    description.style.valign = TextVAlign::Top;
    description.autoSize = true;
    description.minFontSize = 14;
    description.maxFontSize = portrait ? 28 : 25;
  }
  // An odd last row keeps its one achievement as wide as the others.
  if (pair && model.rows.size() % columns != 0) pair->Add<Widget>("Gap").layout.flexibleWidth = 1;
  // Measured once all rows are in, since the scroll range depends on it: three pairs and their
  // gaps add up to 3 * 132 + 2 * 16 = 428.
  content->layout.preferredHeight = list->PreferredSize(1);
  content->MarkDirty();
}

}  // namespace cryptmoor
