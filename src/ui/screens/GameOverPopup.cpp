/*
 * Shows one run's end as a popup with a title, a score, five tabbed pages and two buttons. Init
 * stores a source for the model, and UpdateData calls it, then fills the labels and rebuilds the
 * pages from the result. Build makes the widgets that UpdateData writes to, so it has to run
 * first, and it keeps the orientation because pages are also built outside it. Tabs, pages and the
 * model's tabs share one index, the value of the Tab enum.
 */
#include "ui/screens/GameOverPopup.h"

#include "core/game/Game.h"
#include "input/KeyBindings.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "ui/UIManager.h"
#include "ui/screens/DiagramView.h"
#include "ui/screens/FigureStage.h"
#include "ui/screens/SceneViewport.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// Used for the figure lines and for the heights reserved around them, always with a spacing of 6.
// Ten figures in portrait reserve 10 * (58 + 6) = 640.
float RowHeight(bool portrait) {
  return portrait ? 58 : 50;
}

// The key serves as the toggle's widget name and as the text key of both toggle and label, while
// the caption is the text to show and is expected to be translated already.
Toggle& AddTab(Widget& parent, const std::string& key, const std::string& caption, ToggleGroup& group,
               const ButtonKind& kind) {
  Toggle& t = parent.Add<Toggle>(key);
  t.textKey = key;
  t.layout.flexibleWidth = 1;
  AddToggleFaces(t, "ui/tab", platform::Color{0.7f, 0.66f, 0.62f, 1}, "ui/tab",
                 platform::Color{1.0f, 0.86f, 0.6f, 1});
  Text& label = AddText(t, caption, kind.fontSize, INK, kind.face);
  label.textKey = key;
  label.style.bold = kind.bold;
  // The label shrinks from the kind's own size down to 14 and stays on one line.
  label.autoSize = true;
  label.minFontSize = 14;
  label.maxFontSize = kind.fontSize;
  label.wrap = false;
  // Five tabs share a portrait window: their labels keep a narrower margin than a button's.
  label.rect = RectTransform::Stretch(12, 4, 12, 4);
  t.SetGroup(&group);
  t.Refresh();
  return t;
}

// A page's content is as tall as what it holds, so its scroll view knows how far it can go.
void FitContent(ScrollView& scroll, Widget& column) {
  // The height is measured from the column's present children, so this has to run after the page
  // has been filled.
  scroll.content->layout.preferredHeight = column.PreferredSize(1);
}

}  // namespace

GameOverPopup::GameOverPopup(ViewContext& context) : PopupView(context, "GameOverPopup") {
  showTime = 0.5f;
  hideTime = 0.25f;
  // The high-score table numbers its own stages from 1, so number 0 keeps this figure apart from
  // those rows when the popup lies over the table.
  stage = std::make_unique<FigureStage>(ctx, 0);
}

GameOverPopup::~GameOverPopup() {
  // The group is a member of this class and goes away right after this body. Each tab leaves it
  // first, so a toggle that outlives it keeps no pointer to a dead group.
  for (Toggle* t : tabs)
    if (t) t->SetGroup(nullptr);
}

// Nothing is drawn or computed from the run yet: the model is made by UpdateData. The hero is read
// here and only its look is kept, so the pointer is not needed afterwards. A null hero leaves no
// look, and the summary then uses the avatar picture.
void GameOverPopup::Init(Source sourceIn, const Player* hero) {
  source = std::move(sourceIn);
  heroLook = hero ? FigureStage::LookOf(*hero) : std::nullopt;
  tab = RunStatisticsModel::Summary;
}

void GameOverPopup::UpdateData() {
  // The source is called on each update, which is how texts follow a change of language. An unset
  // source or a null result leaves no model, and the widgets stay as they were.
  model = source ? source() : nullptr;
  if (!model) return;
  allowHide = model->closable;
  stage->Show(heroLook ? &*heroLook : nullptr);
  const RunStatisticsModel& stats = *model->statistics;
  // The lookups give null when the model has no such figure, and the label then becomes empty. The
  // title's colour follows the victory flag and not the text.
  const StatFigure* result = stats.TabAt(RunStatisticsModel::Summary).Figure("STATS_RESULT");
  SetLabel(*title, result ? result->value : std::string());
  const StatFigure* scoreFigure = stats.TabAt(RunStatisticsModel::Summary).Figure("STATS_SCORE");
  SetLabel(*score, scoreFigure ? scoreFigure->label + ": " + scoreFigure->value : std::string());
  SetTint(*title, stats.victory ? GOLD : NEGATIVE);
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (!tabs[i]) continue;
    // A tab's children also include its toggle faces, so the cast picks out just the text. The
    // titles come from the model by the same index as the tab.
    for (const auto& child : tabs[i]->Children())
      if (auto* label = dynamic_cast<Text*>(child.get())) SetLabel(*label, stats.Tabs()[i].title);
  }
  SetShown(*tryAgain, model->tryAgainShown);
  SetShown(*close, model->closable);
  // The order matters: BuildPages replaces all pages, and ShowTab then leaves only the current one
  // showing.
  BuildPages();
  ShowTab();
}

void GameOverPopup::Hide(bool isFading) {
  PopupView::Hide(isFading);
  stage->Show(nullptr);
}

void GameOverPopup::Build(Widget& root, bool portraitIn) {
  // UpdateData rebuilds pages without being told the orientation, so it is remembered here.
  portrait = portraitIn;
  // The old tree's tabs left the group as they went.
  tabs = {};
  // These pointers belong to the old tree. Left in place, BuildPages would call Detach on them.
  pages = {};
  AddBlocker(root, 0.45f);
  Image& panel = AddPanel(root);
  panel.color.a = 1;
  panel.rect = portrait ? RectTransform::Stretch(16, 16, 16, 16) : RectTransform::Stretch(60, 30, 60, 30);

  title = &AddText(panel, "", portrait ? 64 : 60, GOLD, FontFace::Title);
  title->rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -14}, {portrait ? 760.0f : 1000.0f, 92});
  title->autoSize = true;
  title->maxFontSize = portrait ? 64 : 60;
  // A long verdict shrinks onto its one line: wrapped, its second line ran into the score under it.
  title->wrap = false;
  title->minFontSize = 24;
  score = &AddText(panel, "", portrait ? 34 : 36, INK, FontFace::Body, TextAlign::Left);
  score->name = "Score";
  score->style.bold = true;
  score->rect = portrait ? RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -104}, {760, 50})
                         : RectTransform::At({0, 1}, {0, 1}, {44, -28}, {360, 64});
  if (portrait) score->style.align = TextAlign::Center;
  close = &AddIconButton(panel, "ui/close", "CLOSE", ctx.bindings.KeyLabel("Cancel"));
  close->rect = RectTransform::At({1, 1}, {1, 1}, {-22, -18}, {84, 84});
  close->AddListener([this] { Hide(true); });

  auto& strip = panel.Add<BoxLayoutGroup>("Tabs", false);
  strip.spacing = portrait ? 6 : 10;
  strip.childForceExpandHeight = true;
  strip.childForceExpandWidth = true;
  // The distance from the panel's top to the tab strip. The strip is 80 high, so the page area
  // starts at tabsTop + 80: 244 in portrait, 198 in landscape.
  const float tabsTop = portrait ? 164 : 118;
  strip.rect = RectTransform::Stretch(portrait ? 16 : 40, 0, portrait ? 16 : 40, tabsTop);
  // Raising the lower anchor to the top edge turns the stretched rectangle into a band of fixed
  // height. In landscape the offsets run from -198 to -118, which makes 80.
  strip.rect.anchorMin.y = 1;
  strip.rect.SetOffsets({portrait ? 16.0f : 40.0f, -tabsTop - 80}, {portrait ? -16.0f : -40.0f, -tabsTop});
  const ButtonKind tabKind = ButtonKindOf(ctx.game.Content(), "tab");
  // The order must match the Tab enum, since the loop below casts the index to a Tab.
  static constexpr const char* KEYS[] = {"STATS_TAB_SUMMARY", "STATS_TAB_CHARACTER", "STATS_TAB_SURVIVAL",
                                         "STATS_TAB_BATTLE", "STATS_TAB_ROULETTE"};
  for (size_t i = 0; i < tabs.size(); ++i) {
    tabs[i] = &AddTab(strip, KEYS[i], Tr(KEYS[i]), tabGroup, tabKind);
    const auto which = static_cast<RunStatisticsModel::Tab>(i);
    tabs[i]->AddListener([this, which](bool on) {
      // A tab that is switched off also reports, and must not select its own page again.
      if (on) SelectTab(which);
    });
  }

  Image& page = AddImage(panel, "", platform::Color{0.02f, 0.015f, 0.01f, 0.4f}, ImageType::Simple);
  page.rect = RectTransform::Stretch(portrait ? 16 : 40, portrait ? 150 : 134, portrait ? 16 : 40, tabsTop + 80);
  page.raycastTarget = true;
  pageArea = &page;

  auto& buttons = panel.Add<BoxLayoutGroup>("Buttons", false);
  buttons.spacing = 30;
  buttons.childAlignment = ChildAlignment::MiddleCenter;
  buttons.childForceExpandHeight = true;
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "screen");
  buttons.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, portrait ? 28.0f : 22.0f},
                                   {2 * kind.Width() + 60, portrait ? 104.0f : 96.0f});
  tryAgain = &AddButton(buttons, "TRY_AGAIN", true, kind);
  tryAgain->AddListener([this] { TryAgain(); });
  exit = &AddButton(buttons, "EXIT", false, kind);
  exit->AddListener([this] { Exit(); });
  if (model) {
    // Rebuilt for a new orientation with a run on show: its pages come back at once.
    SetShown(*tryAgain, model->tryAgainShown);
    SetShown(*close, model->closable);
    BuildPages();
    ShowTab();
  }
}

// Replaces every page with one built from the current model. It does nothing until there is both a
// page area from Build and a model, so either can come first.
void GameOverPopup::BuildPages() {
  if (!pageArea || !model) return;
  for (ScrollView*& page : pages) {
    if (page) page->Detach();
    page = nullptr;
  }
  const RunStatisticsModel& stats = *model->statistics;
  for (size_t i = 0; i < pages.size(); ++i) {
    ScrollView& scroll = pageArea->Add<ScrollView>("Page" + std::to_string(i));
    // The 22 kept free on the right holds the scroll bar, which is 16 wide and set 4 in from the
    // edge.
    scroll.rect = RectTransform::Stretch(0, 0, 22, 0);
    scroll.scrollSensitivity = 90;
    auto& column = scroll.content->Add<BoxLayoutGroup>("Column", true);
    column.rect = RectTransform::Stretch();
    column.padding = {24, 24, 20, 20};
    column.spacing = 18;
    column.childForceExpandWidth = true;
    const StatisticsTab& tab = stats.Tabs()[i];
    // Portrait puts one chart in a row and the figures in one column. Landscape uses two or three
    // columns for both, chosen for each page.
    switch (static_cast<RunStatisticsModel::Tab>(i)) {
      case RunStatisticsModel::Summary: BuildSummary(column); break;
      case RunStatisticsModel::Character: BuildCharacter(column); break;
      case RunStatisticsModel::Survival:
        BuildCharts(column, tab, portrait ? 1 : 2, portrait ? 380 : 280);
        BuildFigures(column, tab.figures, portrait ? 1 : 3);
        break;
      case RunStatisticsModel::Battle:
        BuildCharts(column, tab, portrait ? 1 : 3, portrait ? 340 : 330);
        BuildFigures(column, tab.figures, portrait ? 1 : 2);
        break;
      case RunStatisticsModel::Roulette:
        BuildCharts(column, tab, portrait ? 1 : 2, portrait ? 360 : 262);
        BuildFigures(column, tab.figures, portrait ? 1 : 2);
        break;
    }
    // Measured only now, when the column holds everything for this page.
    FitContent(scroll, column);
    Scrollbar& bar = AddScrollbar(*pageArea, scroll, 16);
    bar.name = "Scroll" + std::to_string(i);
    bar.rect.sizeDelta.y = -24;
    bar.rect.anchoredPosition = {-4, 0};
    pages[i] = &scroll;
  }
}

// The box stacks hero over figures in portrait and sets them side by side in landscape. Only the
// hero's size along that direction is given: 620 high or 560 wide.
void GameOverPopup::BuildSummary(Widget& column) {
  const RunStatisticsModel& stats = *model->statistics;
  auto& box = column.Add<BoxLayoutGroup>("Summary", portrait);
  box.spacing = 30;
  box.childForceExpandHeight = !portrait;
  box.childForceExpandWidth = portrait;
  const std::vector<StatFigure>& figures = stats.TabAt(RunStatisticsModel::Summary).figures;
  // This counts hidden figures too, so it is an upper bound on what BuildFigures lays out. With 8
  // figures in landscape it is 8 * 56 = 448, and 448 + 90 stays below the minimum of 640; with 10
  // it is 560 + 90 = 650, which wins.
  const float figuresHeight = static_cast<float>(figures.size()) * (RowHeight(portrait) + 6);
  box.layout.preferredHeight = portrait ? 620 + 80 + figuresHeight : std::max(640.0f, figuresHeight + 90);

  Widget& hero = box.Add<Widget>("HeroStage");
  hero.layout.preferredWidth = portrait ? -1 : 560;
  hero.layout.preferredHeight = portrait ? 620 : -1;
  AddPanel(hero, "ui/slot").raycastTarget = false;
  Image& glow = AddImage(hero, "ui/glow", ToColor(stats.heroColor).WithAlpha(0.45f), ImageType::Simple);
  glow.rect = RectTransform::Stretch(40, 60, 40, 40);
  glow.raycastTarget = false;
  if (heroLook) {
    // AddView may give no view, in which case the slot keeps its glow and name without a figure.
    if (SceneViewport* view = stage->AddView(hero)) view->rect = RectTransform::Stretch(20, 70, 20, 10);
  } else {
    Image& avatar = AddImage(hero, stats.heroAvatar, ToColor(stats.heroColor), ImageType::Simple);
    avatar.preserveAspect = true;
    avatar.rect = RectTransform::Stretch(80, 100, 80, 60);
  }
  Text& name = AddText(hero, stats.heroName, 40, GOLD, FontFace::Title);
  name.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 10}, {520, 60});

  auto& list = box.Add<BoxLayoutGroup>("Figures", true);
  list.layout.flexibleWidth = 1;
  list.childAlignment = ChildAlignment::MiddleLeft;
  list.childForceExpandWidth = true;
  BuildFigures(list, figures, 1);
}

void GameOverPopup::BuildCharacter(Widget& column) {
  const RunStatisticsModel& stats = *model->statistics;
  BuildFigures(column, stats.TabAt(RunStatisticsModel::Character).figures, portrait ? 1 : 2);
}

// Starts a new row whenever the index is a multiple of perRow, which must be above zero. Without
// charts no row is added at all.
void GameOverPopup::BuildCharts(Widget& column, const StatisticsTab& statsTab, int perRow, float height) {
  BoxLayoutGroup* row = nullptr;
  for (size_t i = 0; i < statsTab.charts.size(); ++i) {
    if (i % static_cast<size_t>(perRow) == 0) {
      row = &column.Add<BoxLayoutGroup>("Charts", false);
      row->spacing = 20;
      row->childForceExpandHeight = true;
      row->childForceExpandWidth = true;
      row->layout.preferredHeight = height;
    }
    DiagramView& chart = row->Add<DiagramView>("Chart:" + statsTab.charts[i].key, portrait);
    chart.layout.flexibleWidth = 1;
    chart.Show(statsTab.charts[i]);
  }
  // A last row that is not full keeps its charts as wide as the others.
  if (row) {
    // Fills the last row with empty widgets of the same flexible width. Five charts at three per
    // row leave 5 % 3 = 2, so one gap is added; six leave 0 and the loop does not start.
    for (size_t i = statsTab.charts.size() % static_cast<size_t>(perRow); i != 0 && i < static_cast<size_t>(perRow);
         ++i) {
      row->Add<Widget>("Gap").layout.flexibleWidth = 1;
    }
  }
}

// Drops hidden figures first, so they leave no holes, then fills the columns from top to bottom,
// one after the other. If nothing is left, nothing is added.
void GameOverPopup::BuildFigures(Widget& column, const std::vector<StatFigure>& figures, int columns) {
  std::vector<const StatFigure*> shown;
  for (const StatFigure& figure : figures)
    if (figure.shown) shown.push_back(&figure);
  if (shown.empty()) return;
  // Rounds up. Seven figures in three columns give (7 + 2) / 3 = 3, so the columns hold 3, 3 and
  // 1. Four give 2, 2 and 0, and the empty column still takes its share of the width.
  const size_t perColumn = (shown.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
  auto& row = column.Add<BoxLayoutGroup>("FigureColumns", false);
  row.spacing = 40;
  row.childForceExpandWidth = true;
  row.layout.preferredHeight = static_cast<float>(perColumn) * (RowHeight(portrait) + 6);
  const float textSize = portrait ? 32 : 28;
  for (int c = 0; c < columns; ++c) {
    auto& list = row.Add<BoxLayoutGroup>("Figures", true);
    list.spacing = 6;
    list.childForceExpandWidth = true;
    list.layout.flexibleWidth = 1;
    for (size_t i = static_cast<size_t>(c) * perColumn;
         i < shown.size() && i < (static_cast<size_t>(c) + 1) * perColumn; ++i) {
      const StatFigure& figure = *shown[i];
      Widget& line = list.Add<Widget>("Figure");
      const float rowHeight = RowHeight(portrait);
      line.layout.preferredHeight = rowHeight;
      Image& rule = AddImage(line, "", MUTED.WithAlpha(0.18f), ImageType::Simple);
      rule.rect = RectTransform::Stretch(0, 0, 0, rowHeight - 2);
      rule.raycastTarget = false;
      Text& label = AddText(line, figure.label, textSize, INK, FontFace::Body, TextAlign::Left);
      label.textKey = figure.key;
      label.rect = RectTransform::Stretch(6, 2, 0, 2);
      label.rect.anchorMax.x = 0.62f;
      label.autoSize = true;
      label.minFontSize = 16;
      label.maxFontSize = textSize;
      label.wrap = false;
      float valueLeft = 0.62f;
      if (!figure.picture.empty()) {
        Image& picture = AddImage(line, figure.picture, platform::Color::White(), ImageType::Simple);
        picture.preserveAspect = true;
        picture.rect = RectTransform::At({0.62f, 0.5f}, {0, 0.5f}, {4, 0}, {rowHeight - 4, rowHeight - 4});
        valueLeft = 0.62f;
      }
      Text& value = AddText(line, figure.value, textSize, GOLD, FontFace::Body, TextAlign::Right);
      value.name = "Value:" + figure.key;
      value.style.bold = true;
      // With a picture the value starts further right. In landscape the picture begins at 4 and is
      // 46 wide, ending at 50, and the value begins at 58.
      value.rect = RectTransform::Stretch(figure.picture.empty() ? 0 : rowHeight + 8, 2, 6, 2);
      value.rect.anchorMin.x = valueLeft;
      value.autoSize = true;
      value.minFontSize = 14;
      value.maxFontSize = textSize;
      value.wrap = false;
      line.raycastTarget = true;
      // Copies, because the figure belongs to the model, and UpdateData replaces that while a
      // tooltip may still refer to this line.
      const std::string tip = figure.label, said = figure.value;
      line.tooltip = [tip, said] { return TooltipText{tip, said, {}}; };
    }
  }
}

void GameOverPopup::Refresh() {
  // A page that fits needs no scroll bar; how much it holds is known once it has been laid out.
  for (ScrollView* page : pages) {
    // ShowTab switches on the current page's bar whatever its length, and this hides it again if
    // the range is half a unit or less. Pages that are not active are passed over.
    if (page && page->active && page->scrollbar) SetShown(*page->scrollbar, page->ScrollRange() > 0.5f);
  }
}

// Reached from a clicked tab and from other callers alike, so ShowTab also brings the toggle into
// line.
void GameOverPopup::SelectTab(RunStatisticsModel::Tab which) {
  tab = which;
  ShowTab();
}

void GameOverPopup::ShowTab() {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i]) continue;
    const bool on = i == static_cast<size_t>(tab);
    SetShown(*pages[i], on);
    if (pages[i]->scrollbar) SetShown(*pages[i]->scrollbar, on);
    // True only for the chosen tab when it is still off, as after a call to SelectTab from code.
    // After a click the tab is already on and is left alone.
    if (tabs[i] && tabs[i]->IsOn() != on && on) tabs[i]->SetIsOn(true, false);
  }
}

// Checks the model again because the method is public and can be called without the button being
// on show. The action is queued and not run here.
void GameOverPopup::TryAgain() {
  if (model && model->tryAgainShown) ctx.game.actions.Enqueue(model->tryAgain);
}

// A model with an exit action queues it and leaves the popup open. Without one, or without a
// model, exit simply closes the popup.
void GameOverPopup::Exit() {
  if (model && model->exit) {
    ctx.game.actions.Enqueue(*model->exit);
  } else {
    Hide(true);
  }
}

}  // namespace cryptmoor
