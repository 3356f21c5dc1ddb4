/*
 * Shows the high-score table of one difficulty at a time, with a figure of the hero in each row.
 * UpdateData refreshes the hall of fame and picks the first table; ShowTable, also called by the
 * tabs, records the difficulty and has Fill write the rows. The row widgets and figure stages are
 * fixed in number and reused for each table, with row i always paired with stage i. View opens the
 * run-end popup on a row, with a source that reads from this screen's hall.
 */
#include "ui/screens/HighScoresUI.h"

#include "characters/Player.h"
#include "core/TermKeys.h"
#include "core/game/Game.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "ui/UIManager.h"
#include "ui/models/RunEndModel.h"
#include "ui/screens/FigureStage.h"
#include "ui/screens/GameOverPopup.h"
#include "ui/screens/NewGameUI.h"
#include "ui/screens/SceneViewport.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// Casual, Regular, Extreme from left to right, as the new-game screen offers them.
constexpr Difficulty ORDER[] = {Difficulty::Casual, Difficulty::Regular, Difficulty::Extreme};

// A rectangle given purely as fractions of its parent, with no extra size. The vertical fractions
// count from the bottom, so 0.5 to 1 is the upper half.
RectTransform Span(float x0, float x1, float y0 = 0, float y1 = 1) {
  RectTransform r;
  r.anchorMin = {x0, y0};
  r.anchorMax = {x1, y1};
  r.sizeDelta = {0, 0};
  return r;
}

// The cell starts empty and gets its text from Fill. Long text shrinks to 14 on one line, so it
// does not change the row's height.
Text& TableCell(Widget& parent, const std::string& name, RectTransform where, float size, platform::Color color,
                TextAlign align = TextAlign::Center) {
  Text& t = AddText(parent, "", size, color, FontFace::Body, align);
  t.name = name;
  t.rect = where;
  t.autoSize = true;
  t.minFontSize = 14;
  t.maxFontSize = size;
  t.wrap = false;
  return t;
}

Toggle& AddTab(Widget& parent, const std::string& key, ToggleGroup& group, const ButtonKind& kind, bool portrait) {
  Toggle& t = parent.Add<Toggle>(key);
  t.textKey = key;
  t.layout.preferredWidth = kind.Width();
  t.layout.preferredHeight = portrait ? 96 : 80;
  AddToggleFaces(t, "ui/tab", platform::Color{0.7f, 0.66f, 0.62f, 1}, "ui/tab",
                 platform::Color{1.0f, 0.86f, 0.6f, 1});
  Text& label = AddTerm(t, key, kind.fontSize, INK, kind.face);
  label.style.bold = kind.bold;
  label.autoSize = true;
  label.maxFontSize = kind.fontSize;
  label.rect = RectTransform::Stretch(ButtonKind::LABEL_MARGIN, 0, ButtonKind::LABEL_MARGIN, 0);
  t.SetGroup(&group);
  t.Refresh();
  return t;
}

}  // namespace

HighScoresUI::HighScoresUI(ViewContext& context) : ScreenView(context, ScreenType::HighScores) {
  showTime = 0.3f;
  showDelay = 0.0f;
  hideTime = 0.0f;
  // The stages are made once and survive each Build, which only adds new views of them. Numbering
  // starts at 1 because the run-end popup uses 0.
  for (size_t i = 0; i < ROWS; ++i) figures.push_back(std::make_unique<FigureStage>(ctx, static_cast<int>(i) + 1));
}

HighScoresUI::~HighScoresUI() {
  // The tabs leave the group before it is destroyed along with this object's members.
  for (Toggle* t : tabs)
    if (t) t->SetGroup(nullptr);
}

void HighScoresUI::Build(Widget& root, bool portrait) {
  tabs = {};
  // The loop below appends, so without this a rebuild would keep pointers into the old tree, and
  // Fill would run past the end of figures.
  rows.clear();
  AddImage(root, "tex/stone", platform::Color{0.3f, 0.26f, 0.23f, 1}, ImageType::Simple).raycastTarget = true;
  Text& title = AddTerm(root, "HIGH_SCORES", 64, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -22}, {1000, 100});

  auto& strip = root.Add<BoxLayoutGroup>("Difficulties", false);
  strip.spacing = 14;
  strip.childAlignment = ChildAlignment::MiddleCenter;
  strip.rect =
      RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, portrait ? -140.0f : -128.0f}, {1000, portrait ? 96.0f : 80.0f});
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "toggle");
  for (size_t i = 0; i < tabs.size(); ++i) {
    // Tab i stands for ORDER[i]. UpdateData and ShowTable rely on the same pairing.
    const Difficulty difficulty = ORDER[i];
    tabs[i] = &AddTab(strip, TermKeys::DifficultyLabel(difficulty), tabGroup, kind, portrait);
    tabs[i]->AddListener([this, difficulty](bool on) {
      if (on) ShowTable(difficulty);
    });
  }

  Image& table = AddPanel(root);
  table.rect = portrait ? RectTransform::Stretch(24, 330, 24, 256) : RectTransform::Stretch(110, 250, 110, 226);
  auto& list = table.Add<BoxLayoutGroup>("Rows", true);
  list.rect = RectTransform::Stretch(24, 20, 24, 20);
  list.spacing = portrait ? 14 : 6;
  list.childForceExpandWidth = true;

  // Column places, as fractions of a row.
  const float textSize = portrait ? 32 : 30;
  if (!portrait) {
    Widget& head = list.Add<Widget>("Header");
    head.layout.preferredHeight = 52;
    // The pointer also tells Fill which layout is in use: it is null in portrait, where the cells
    // must name themselves.
    header = &head;
    // The spans are those of the landscape cells below, such as 0.34 to 0.46 for the score, so a
    // column has to be moved in both places. The hero's heading starts further left because it
    // also covers part of the figure.
    auto label = [&](const std::string& key, float x0, float x1, TextAlign align = TextAlign::Center) {
      Text& t = AddTerm(head, key, 26, MUTED, FontFace::Body, align);
      t.rect = Span(x0, x1);
      t.autoSize = true;
      t.maxFontSize = 26;
      t.wrap = false;
    };
    label("STATS_HERO", 0.07f, 0.34f);
    label("STATS_SCORE", 0.34f, 0.46f);
    label("HIGH_SCORES_DAILY", 0.46f, 0.57f);
    label("HIGH_SCORES_DATE", 0.57f, 0.75f);
    label("HIGH_SCORES_SEED", 0.75f, 0.86f);
  } else {
    header = nullptr;
  }
  for (size_t i = 0; i < ROWS; ++i) {
    const std::string n = std::to_string(i + 1);
    RowView row;
    Image& line = AddImage(list, "", platform::Color{0.03f, 0.02f, 0.02f, 0.42f}, ImageType::Simple);
    line.name = "Row" + n;
    line.layout.preferredHeight = portrait ? 206 : 96;
    line.raycastTarget = false;
    row.row = &line;
    SceneViewport* figure = figures[i]->AddView(line, "Figure" + n);
    if (portrait) {
      row.rank = &TableCell(line, "Rank:" + n, Span(0.0f, 0.09f, 0.5f, 1), 44, GOLD);
      // AddView may return no view; the row then keeps an empty place and its other cells do not
      // move.
      if (figure) figure->rect = Span(0.09f, 0.24f, 0.04f, 0.96f);
      row.hero = &TableCell(line, "Hero:" + n, Span(0.26f, 0.66f, 0.5f, 1), 40, INK, TextAlign::Left);
      row.score = &TableCell(line, "Score:" + n, Span(0.66f, 0.97f, 0.5f, 1), 52, GOLD, TextAlign::Right);
      // Without column headings each cell names itself: the date above, the daily flag and the seed under it.
      row.date = &TableCell(line, "Date:" + n, Span(0.26f, 0.68f, 0.27f, 0.5f), 28, MUTED, TextAlign::Left);
      row.daily = &TableCell(line, "Daily:" + n, Span(0.26f, 0.47f, 0.04f, 0.27f), 26, MUTED, TextAlign::Left);
      row.seed = &TableCell(line, "Seed:" + n, Span(0.47f, 0.68f, 0.04f, 0.27f), 26, MUTED, TextAlign::Left);
    } else {
      row.rank = &TableCell(line, "Rank:" + n, Span(0.0f, 0.05f), 40, GOLD);
      if (figure) figure->rect = Span(0.05f, 0.11f, 0.0f, 1.0f);
      row.hero = &TableCell(line, "Hero:" + n, Span(0.12f, 0.34f), textSize, INK, TextAlign::Left);
      row.score = &TableCell(line, "Score:" + n, Span(0.34f, 0.46f), 44, GOLD);
      row.daily = &TableCell(line, "Daily:" + n, Span(0.46f, 0.57f), textSize, INK);
      row.date = &TableCell(line, "Date:" + n, Span(0.57f, 0.75f), textSize, INK);
      row.seed = &TableCell(line, "Seed:" + n, Span(0.75f, 0.86f), textSize, INK);
    }
    row.score->style.bold = true;
    row.score->style.face = FontFace::Title;
    const ButtonKind screen = ButtonKindOf(ctx.game.Content(), "screen");
    Button& view = AddButton(line, "VIEW", false, screen);
    view.name = "View:" + n;
    view.rect = portrait ? Span(0.7f, 0.97f, 0.08f, 0.46f) : Span(0.87f, 1.0f, 0.12f, 0.88f);
    // Only the row index is captured. The difficulty is read at the click, so one button serves
    // all the tables.
    view.AddListener([this, i] { View(i); });
    row.view = &view;
    rows.push_back(row);
  }
  // What a seed is, for whoever reads the table in portrait, where the column has no heading.
  for (RowView& row : rows) {
    row.seed->raycastTarget = true;
    row.seed->tooltip = [] { return TooltipText{Tr("HIGH_SCORES_SEED"), {}, {}}; };
  }
  empty = &AddTerm(table, "HIGH_SCORES_EMPTY", portrait ? 36 : 34, MUTED);
  empty->rect = RectTransform::Stretch(80, 80, 80, 80);

  damaged = &AddTerm(root, "HIGH_SCORES_DAMAGED", portrait ? 30 : 28, EMBER);
  damaged->name = "DamagedNote";
  damaged->rect = portrait ? RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 150}, {1000, 100})
                           : RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 138}, {1500, 84});
  damaged->autoSize = true;
  damaged->maxFontSize = portrait ? 30 : 28;
  // Stays hidden until UpdateData knows whether the note is needed.
  damaged->active = false;

  Button& back = AddButton(root, "BACK", true, ButtonKindOf(ctx.game.Content(), "screen"));
  back.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 32}, {420, 96});
  back.AddListener([this] {
    if (manager) manager->SetScreen(ScreenType::MainMenu, false);
  });
}

void HighScoresUI::UpdateData() {
  // Has to come first: the tables and flags read below are those of the refreshed hall.
  hall.Refresh(ctx.game.records, ctx.game.achievements, ctx.game.Content());
  // The table of the difficulty the player plays, when it is offered.
  const auto stored = static_cast<Difficulty>(
      GlobalPreferences().GetInt(NewGameUI::DIFFICULTY_KEY, static_cast<int>(Difficulty::Casual)));
  Difficulty first = Difficulty::Casual;
  for (Difficulty difficulty : ORDER)
    if (difficulty == stored && hall.Table(difficulty).shown) first = difficulty;
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i]) SetShown(*tabs[i], hall.Table(ORDER[i]).shown);
  }
  if (damaged) SetShown(*damaged, hall.damagedNoteShown);
  ShowTable(first);
}

// Called by a clicked tab, which is already on, and by UpdateData, where the matching toggle may
// still be off and is switched on here.
void HighScoresUI::ShowTable(Difficulty difficulty) {
  shown = difficulty;
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] && ORDER[i] == difficulty && !tabs[i]->IsOn()) tabs[i]->SetIsOn(true, false);
  Fill();
}

void HighScoresUI::Fill() {
  // Before Build there are no rows, and the pointers used below are not set either.
  if (rows.empty()) return;
  const HallOfFameTable& table = hall.Table(shown);
  for (size_t i = 0; i < rows.size(); ++i) {
    RowView& view = rows[i];
    // Three records fill rows 0 to 2, and the remaining rows are hidden.
    const bool has = i < table.rows.size();
    SetShown(*view.row, has);
    const Player* hero = has ? hall.Hero(shown, i) : nullptr;
    const auto look = hero ? FigureStage::LookOf(*hero) : std::nullopt;
    // Runs before the early continue, so a row without a record also drops the hero it showed for
    // the previous table.
    figures[i]->Show(look ? &*look : nullptr);
    if (!has) continue;
    const HallOfFameRow& row = table.rows[i];
    SetLabel(*view.rank, row.rank);
    SetLabel(*view.score, row.scoreText);
    SetLabel(*view.hero, row.heroName);
    auto named = [&](const char* key, const std::string& value) {
      // In landscape the heading names the column and the value stands alone; in portrait the cell
      // reads as term, colon and value.
      return header ? value : platform::GlobalLocalization().Format(key) + ": " + value;
    };
    SetLabel(*view.daily, named("HIGH_SCORES_DAILY", row.daily));
    SetTint(*view.daily, row.isDailyChallenge ? GOLD : INK);
    SetLabel(*view.date, row.date);
    SetLabel(*view.seed, named("HIGH_SCORES_SEED", row.seedText));
  }
  if (header) SetShown(*header, !table.rows.empty());
  SetShown(*empty, table.emptyNoteShown);
}

// The difficulty is copied, so switching tabs later does not change which run the popup shows. The
// source keeps a pointer to the hall and looks the record up each time it is called, so it must
// not be used after this screen is gone.
void HighScoresUI::View(size_t row) {
  if (!ctx.runEnd) return;
  const Difficulty difficulty = shown;
  HallOfFameModel* model = &hall;
  ctx.runEnd->Init([model, difficulty, row] { return RunEndModel::ForRecord(model->View(difficulty, row)); },
                   hall.Hero(difficulty, row));
  ctx.runEnd->Show(true);
}

void HighScoresUI::Hide(bool isFading) {
  // Taken before the base call can change it. A screen that was not up has no figures to clear and
  // must not close a popup opened elsewhere.
  const bool wasActive = active;
  ScreenView::Hide(isFading);
  if (!wasActive) return;
  for (auto& figure : figures) figure->Show(nullptr);
  if (ctx.runEnd && ctx.runEnd->IsActive()) ctx.runEnd->Hide(false);
}

void HighScoresUI::Update(bool cancelPressed) {
  // With a popup open the key is left to it, so the screen goes back to the main menu only when
  // none is showing.
  if (cancelPressed && manager && manager->activePopupsNum == 0) manager->SetScreen(ScreenType::MainMenu, false);
}

}  // namespace cryptmoor
