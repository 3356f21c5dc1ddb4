/*
 * Draws the hero's sheet from a PlayerStatsModel, which holds the texts, colours and pictures
 * ready to show. UpdateData and Refresh make a new model and call Draw, which compares it with the
 * widgets and touches only what differs. Rows and skill pictures are kept for reuse: they are
 * added when the model needs more and hidden when it needs fewer. Build throws them all away and
 * draws the last model again, so a change of layout loses nothing.
 */
#include "ui/screens/PlayerStatsPopup.h"

#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/KeyBindings.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

BoxLayoutGroup& AddColumn(Widget& parent, const std::string& name) {
  auto& column = parent.Add<BoxLayoutGroup>(name, true);
  column.spacing = 4;
  column.childForceExpandWidth = true;
  column.childAlignment = ChildAlignment::UpperLeft;
  return column;
}

Text& AddHeading(Widget& parent, const std::string& key, float size) {
  Text& heading = AddTerm(parent, key, size, GOLD, FontFace::Title, TextAlign::Left);
  // The line is given 1.6 times the font size, so a heading of size 34 takes 54.4 units.
  heading.layout.preferredHeight = size * 1.6f;
  heading.wrap = false;
  return heading;
}

}  // namespace

PlayerStatsPopup::PlayerStatsPopup(ViewContext& context) : PopupView(context, "PlayerStatsPopup") {
  showTime = 0.2f;
  hideTime = 0.15f;
}

// Adds a row and returns a reference into `views`, which the next row added may invalidate. The
// widgets belong to `parent`; a RowView only points at them, and its picture is null when none was
// asked for.
PlayerStatsPopup::RowView& PlayerStatsPopup::AddRow(std::vector<RowView>& views, Widget& parent, bool picture) {
  RowView view;
  Widget& row = parent.Add<Widget>("Row");
  row.layout.preferredHeight = portrait ? 58 : 50;
  view.root = &row;
  float left = 0;
  if (picture) {
    view.picture = &AddImage(row, "", platform::Color::White(), ImageType::Simple);
    view.picture->rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 44});
    view.picture->preserveAspect = true;
    // The picture is 44 wide, so the title starts after a gap of 12.
    left = 56;
  }
  view.title = &AddText(row, "", portrait ? 32 : 29, INK, FontFace::Body, TextAlign::Left);
  // Title and value share the same area, one aligned left and the other right, so a long title can
  // run in under the value.
  view.title->rect = RectTransform::Stretch(left, 0, 0, 0);
  view.title->wrap = false;
  view.title->autoSize = true;
  view.title->minFontSize = 16;
  // The title may shrink to 16 to fit on its one line but does not grow past the size it was
  // given.
  view.title->maxFontSize = view.title->fontSize;
  view.value = &AddText(row, "", portrait ? 32 : 29, INK, FontFace::Body, TextAlign::Right);
  view.value->rect = RectTransform::Stretch(left, 0, 0, 0);
  view.value->style.bold = true;
  view.value->wrap = false;
  // The list type is spelled out because the pointers are of different types. The null test is for
  // rows without a picture.
  for (Widget* w : std::initializer_list<Widget*>{view.picture, view.title, view.value})
    if (w) w->raycastTarget = false;
  views.push_back(view);
  return views.back();
}

void PlayerStatsPopup::Build(Widget& root, bool portraitLayout) {
  portrait = portraitLayout;
  // These lists point at widgets of the previous build. If they were kept, DrawRows would write to
  // those instead of making new rows.
  playerRows.clear();
  statRows.clear();
  statusRows.clear();
  skillPictures.clear();
  AddBlocker(root, 0.55f);
  const Vec2 size = portrait ? Vec2{1000, 1500} : Vec2{1280, 860};
  Image& frame = AddSolidPanel(root, RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
  title = &AddText(frame, "", 56, GOLD, FontFace::Title);
  title->name = "HeroName";
  title->rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -18}, {800, 84});
  Button& close = AddIconButton(frame, "ui/close", "CLOSE", ctx.bindings.KeyLabel("Character"));
  close.rect = RectTransform::At({1, 1}, {1, 1}, {-22, -20}, {80, 80});
  close.AddListener([this] { Hide(true); });

  // Landscape: the player block and the stats on the left, statuses and skills on the right; portrait:
  // one column.
  const float top = 120;
  Widget& left = frame.Add<Widget>("Stats");
  Widget& right = frame.Add<Widget>("Traits");
  if (portrait) {
    // Stretch takes left, bottom, right and top margins. In the 1500 high frame the stats run from
    // 120 to 940 below the top and the traits from 960 to 1460, which leaves 20 between them.
    left.rect = RectTransform::Stretch(60, 560, 60, top);
    right.rect = RectTransform::Stretch(60, 40, 60, size.y - 540);
  } else {
    // In the 1280 wide frame the left part ends at 620 and the right one starts at 670.
    left.rect = RectTransform::Stretch(60, 40, size.x / 2 + 20, top);
    right.rect = RectTransform::Stretch(size.x / 2 + 30, 40, 60, top);
  }
  auto& stats = AddColumn(left, "Rows");
  stats.rect = RectTransform::Stretch();
  playerBlock = &AddColumn(stats, "Player");
  Widget& gap = stats.Add<Widget>("Gap");
  gap.layout.preferredHeight = 16;
  statBlock = &AddColumn(stats, "StatRows");

  auto& traits = AddColumn(right, "Rows");
  traits.rect = RectTransform::Stretch();
  traits.spacing = 8;
  statusHeading = &AddHeading(traits, "HUD_STATS_STATUSES", 34);
  statusBlock = &AddColumn(traits, "StatusRows");
  skillsHeading = &AddHeading(traits, "HUD_STATS_SKILLS", 34);
  auto& skills = traits.Add<BoxLayoutGroup>("SkillPictures", false);
  skills.spacing = 8;
  skills.childAlignment = ChildAlignment::MiddleLeft;
  skills.layout.preferredHeight = 64;
  skillsRow = &skills;
  // Fills the new widgets from the model at hand, so a rebuild while the popup is open does not
  // leave it blank until the next change.
  Draw();
}

void PlayerStatsPopup::Show(bool isFading) {
  PopupView::Show(isFading);
  // The tutorial hears of it after the popup's own Show has run.
  ctx.game.Manager().OnTutorialEvent(TutorialEvent::CharacterInfoOpened);
}

void PlayerStatsPopup::UpdateData() {
  const Player* hero = ctx.game.Manager().GetPlayer();
  if (!hero) return;
  // Recorded here as well, so that the next Refresh does not build the same model a second time.
  seen = {ctx.game.actions.AppliedCount(), ctx.game.Manager().TurnNumber(), hero->Health()};
  model = PlayerStatsModel::Of(*hero, ctx.game.battle.CurrentEnemy(), ctx.game.Content());
  Draw();
}

void PlayerStatsPopup::Refresh() {
  // The sheet follows the hero while it is open (a potion drunk from the inventory behind it).
  // Rebuilt only when something that could change it happened: an action, a turn, a blow.
  const Player* hero = ctx.game.Manager().GetPlayer();
  if (!hero || !IsOpen()) return;
  // Health is part of the comparison, so a fall from 20 to 17 redraws the sheet even when the
  // action count and the turn are the same.
  const Seen now{ctx.game.actions.AppliedCount(), ctx.game.Manager().TurnNumber(), hero->Health()};
  if (now == seen) return;
  seen = now;
  model = PlayerStatsModel::Of(*hero, ctx.game.battle.CurrentEnemy(), ctx.game.Content());
  Draw();
}

// Matches views to rows by index. Views are added but never removed: with 5 views and 3 rows the
// last two are hidden and wait for a longer list.
void PlayerStatsPopup::DrawRows(std::vector<RowView>& views, Widget* parent, const std::vector<UIRow>& rows,
                                bool pictures) {
  if (!parent) return;
  while (views.size() < rows.size()) {
    AddRow(views, *parent, pictures);
    parent->MarkDirty();
  }
  for (size_t i = 0; i < views.size(); ++i) {
    RowView& view = views[i];
    // A disabled row still holds its place in the list; its view is hidden and keeps its old
    // content.
    const bool on = i < rows.size() && rows[i].enabled;
    if (view.root->active != on) {
      view.root->active = on;
      // Showing or hiding a row moves its neighbours, so the parent is marked, and only on a
      // change; an unchanged sheet is left alone.
      parent->MarkDirty();
    }
    if (!on) continue;
    const UIRow& row = rows[i];
    view.title->SetText(row.title);
    view.value->SetText(row.value);
    const platform::Color color = ToColor(row.color);
    for (Text* text : {view.title, view.value}) {
      if (!(text->style.color == color)) {
        text->style.color = color;
        text->MarkDirty();
      }
      // A size of zero or less means the row asks for none, and the text keeps the size it has.
      if (row.fontSize > 0 && text->fontSize != static_cast<float>(row.fontSize)) {
        text->fontSize = static_cast<float>(row.fontSize);
        text->MarkDirty();
      }
    }
    if (view.picture) {
      const platform::Color tint = ToColor(row.pictureColor);
      if (view.picture->spriteId != row.picture || !(view.picture->color == tint)) {
        view.picture->spriteId = row.picture;
        view.picture->color = tint;
        view.picture->active = !row.picture.empty();
        view.picture->MarkDirty();
      }
    }
  }
}

void PlayerStatsPopup::Draw() {
  // Before the first Build there are no widgets. Build sets all the pointers used below before it
  // calls Draw, so testing the title covers them all.
  if (!title) return;
  title->SetText(model.title);
  DrawRows(playerRows, playerBlock, model.playerRows, false);
  DrawRows(statRows, statBlock, model.statRows, false);
  DrawRows(statusRows, statusBlock, model.statusRows, true);
  // The heading and its rows come and go together, so no heading stands over an empty block.
  for (Widget* w : {statusHeading, statusBlock}) {
    if (w->active != model.statusesShown) {
      w->active = model.statusesShown;
      w->MarkDirty();
    }
  }
  const bool skillsShown = !model.skills.empty();
  for (Widget* w : {skillsHeading, skillsRow}) {
    if (w->active != skillsShown) {
      w->active = skillsShown;
      w->MarkDirty();
    }
  }
  // Skill pictures are reused in the same way as the rows: made when short, hidden when left over.
  while (skillPictures.size() < model.skills.size()) {
    Image& picture = AddImage(*skillsRow, "", platform::Color::White(), ImageType::Simple);
    picture.layout.preferredWidth = 60;
    picture.layout.preferredHeight = 60;
    picture.preserveAspect = true;
    skillPictures.push_back(&picture);
    skillsRow->MarkDirty();
  }
  for (size_t i = 0; i < skillPictures.size(); ++i) {
    Image& picture = *skillPictures[i];
    const bool on = i < model.skills.size();
    if (picture.active != on) {
      picture.active = on;
      skillsRow->MarkDirty();
    }
    if (!on) continue;
    const platform::Color tint = ToColor(model.skills[i].color);
    if (picture.spriteId != model.skills[i].picture || !(picture.color == tint)) {
      picture.spriteId = model.skills[i].picture;
      picture.color = tint;
      picture.MarkDirty();
    }
  }
}

}  // namespace cryptmoor
