#include "ui/screens/BattleUI.h"

#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/SpriteKeys.h"
#include "core/TermKeys.h"
#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/CameraBehavior.h"
#include "input/KeyBindings.h"
#include "level/Room.h"
#include "platform/SetIfChanged.h"
#include "platform/art/SpriteCatalog.h"
#include "presentation/visuals/FigureLook.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "ui/UIManager.h"
#include "ui/screens/CardPanelView.h"
#include "ui/screens/GameMenuPopup.h"
#include "ui/screens/SkillButtonView.h"
#include "ui/screens/Theme.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
constexpr float STRIP = 140;  // the letterbox strips' height on the reference canvas
constexpr float SKILL_SPACING = 10;
constexpr float BAG_SIZE = 112;
constexpr float TARGET_HEIGHT = 66;
constexpr platform::Vec2 HELD_CARD{130, 160};
// The card is held up beside its fighter at chest height (world units over the feet), clear of the figure
// and of the bar and numbers over its head.
constexpr float HELD_CARD_HEIGHT = 58;
constexpr float HELD_CARD_BESIDE = 30;
// Wide enough for the longest stat title at a readable size: in landscape two columns share a panel, in
// portrait the two panels stand side by side across the window, each one column.
constexpr float STATS_WIDTH = 560, STATS_WIDTH_PORTRAIT = 520;
constexpr float STATS_ROW = 23;
constexpr float STATS_GAP = 18;
constexpr float STATS_TOP = 36;  // the name's band over the rows
constexpr float STATS_VALUE_GAP = 8;
constexpr float STATS_FONT = 18;
// Where a figure's head, body and legs are when its art does not say, in world units above its feet, and
// how far beside it the selector stands.
constexpr float TARGET_HEIGHTS[3] = {84, 56, 24};
constexpr float TARGET_BESIDE = 30;
constexpr const char* TARGET_TERMS[3] = {"HEAD", "BODY", "LEGS"};

float StatsWidth(bool portrait) {
  return portrait ? STATS_WIDTH_PORTRAIT : STATS_WIDTH;
}

}  // namespace

BattleUI::BattleUI(ViewContext& context)
    : ScreenView(context, ScreenType::Battle, true),
      skills(context.game.time.tweens),
      items(CardPanelModel::ForContext(InventoryActionType::Battle)) {
  showTime = 0.4f;
  showDelay = 0.0f;
  hideTime = 0.2f;
  for (const char* input : SKILL_INPUTS) hotkeys.insert(input);
  for (const char* input : TARGET_INPUTS) hotkeys.insert(input);
  hotkeys.insert(ITEMS_INPUT);
  for (auto& popup : itemPopups) popup = std::make_unique<BattleItemPopup>(context.game.time);
}

BattleUI::~BattleUI() {
  for (Toggle* t : targetToggles)
    if (t) t->SetGroup(nullptr);
}

void BattleUI::Build(Widget& root, bool portrait) {
  // The old tree is gone (its toggles left the group as they went): nothing of it is shown any more.
  targetToggles = {};
  freshTree = true;
  shownTurn.clear();
  skillViews.clear();
  shownSkills.clear();
  if (itemsView) itemsView->Clear();
  itemsView = std::make_unique<CardPanelView>(ctx.game, items);
  targetsFor = {-1e9f, -1e9f};
  skillGridWidth = -1;
  BuildLog(root, portrait);
  BuildStats(root, portrait);
  BuildTargets(root);
  BuildSkills(root, portrait);
  BuildItemPopups(root);
}

void BattleUI::BuildItemPopups(Widget& root) {
  for (size_t i = 0; i < heldCards.size(); ++i) {
    HeldCard& card = heldCards[i];
    card = HeldCard{};
    Image& panel = AddSolidPanel(root, RectTransform::At({0, 0}, {0.5f, 0.5f}, {0, 0}, {HELD_CARD.x, HELD_CARD.y}));
    card.holder = panel.Parent();
    card.holder->name = i == 0 ? "HeroItem" : "EnemyItem";
    card.holder->active = false;
    for (const auto& child : card.holder->Children())
      if (auto* image = dynamic_cast<Image*>(child.get())) image->raycastTarget = false;
    card.picture = &AddImage(panel, "", platform::Color::White(), ImageType::Simple);
    card.picture->rect = RectTransform::Stretch(14, 14, 14, 14);
    card.picture->preserveAspect = true;
    card.picture->raycastTarget = false;
  }
}

void BattleUI::SyncItemPopups() {
  const BattleManager& battle = ctx.game.battle;
  const Character* fighters[2] = {battle.CurrentPlayer(), battle.CurrentEnemy()};
  for (size_t i = 0; i < heldCards.size(); ++i) {
    HeldCard& card = heldCards[i];
    const BattleItemPopup& popup = *itemPopups[i];
    const Character* owner = fighters[i];
    const auto* room = owner ? dynamic_cast<const Room*>(owner->LocationRoom()) : nullptr;
    const bool visible = popup.shown && popup.alpha > 0 && room && popup.Owner() == owner;
    if (card.holder->active != visible) {
      card.holder->active = visible;
      card.holder->MarkDirty();
    }
    if (!visible) continue;
    if (card.sprite != popup.picture) {
      card.sprite = popup.picture;
      card.picture->spriteId = card.sprite;
      card.picture->MarkDirty();
    }
    if (card.alpha != popup.alpha) {
      card.alpha = popup.alpha;
      if (!card.holder->group) card.holder->group = CanvasGroup{};
      card.holder->group->alpha = popup.alpha;
      card.holder->group->blocksRaycasts = false;
      card.holder->MarkDirty();
    }
    // Beside the fighter on the side away from the other one, or towards it when the view ends there.
    auto feetOf = [&](const Character& c) {
      return CameraBehavior::CellPosition(room->Location()) + room->CharacterPosition(c.RoomOrientation()) -
             room->position + c.localPosition;
    };
    const Vec2 feet = feetOf(*owner);
    const Character* other = fighters[1 - i];
    const float away = other && feetOf(*other).x > feet.x ? -1.0f : 1.0f;
    const Vec2 screen = ctx.camera.ScreenSize();
    const Affine toScreen = ctx.camera.View().WorldToScreen(screen);
    const float scale = std::max(0.01f, ctx.canvas.Scale());
    const float perUnit = ctx.camera.View().PixelsPerUnit(screen) / scale;
    const Vec2 pixel = toScreen.Apply(feet + Vec2{0, HELD_CARD_HEIGHT});
    const Vec2 chest{pixel.x / scale, (screen.y - pixel.y) / scale};
    const float offset = HELD_CARD_BESIDE * perUnit + HELD_CARD.x / 2;
    const float canvasWidth = screen.x / scale;
    float x = chest.x + away * offset;
    if (x - HELD_CARD.x / 2 < 10 || x + HELD_CARD.x / 2 > canvasWidth - 10) x = chest.x - away * offset;
    const Vec2 at{x, chest.y};
    if (at != card.at) {
      card.at = at;
      card.holder->rect.anchoredPosition = at;
      card.holder->MarkDirty();
    }
  }
}

void BattleUI::BuildLog(Widget& root, bool portrait) {
  // The battle's log in the top strip, the newest line last.
  Widget& log = root.Add<Widget>("BattleLog");
  // In landscape the stats stand at either end of the strip, the log between them.
  const float beside = portrait ? 30 : 14 + STATS_WIDTH + 16;
  log.rect = TopBand(beside, beside, 6, STRIP - 12);
  auto& lines = log.Add<BoxLayoutGroup>("Lines", true);
  lines.rect = RectTransform::Stretch();
  lines.childForceExpandWidth = true;
  lines.childForceExpandHeight = true;
  for (auto& line : logLines) {
    line = &AddText(lines, "", 24, INK, FontFace::Body, TextAlign::Center);
    line->wrap = false;
    line->autoSize = true;
    line->minFontSize = 12;
    line->maxFontSize = 24;
  }
}

void BattleUI::BuildStats(Widget& root, bool portrait) {
  // Each fighter's stats on its own side: in landscape beside the log in the top strip, in portrait
  // under it, where the view has room to spare above the fight.
  statsOneColumn = portrait;
  for (size_t i = 0; i < stats.size(); ++i) {
    const float side = i == 0 ? 0.0f : 1.0f;
    const float x = i == 0 ? 14.0f : -14.0f;
    const float y = portrait ? -STRIP - 10 : -4;
    Image& panel =
        AddSolidPanel(root, RectTransform::At({side, 1}, {side, 1}, {x, y}, {StatsWidth(portrait), STRIP - 8}));
    StatsPanel& p = stats[i];
    p = StatsPanel{};
    p.holder = panel.Parent();
    p.holder->name = i == 0 ? "HeroStats" : "EnemyStats";
    p.holder->active = false;
    p.panel = &panel;
    p.title = &AddText(panel, "", 24, GOLD, FontFace::Title, TextAlign::Left);
    p.title->rect = TopBand(16, 16, 8, 30);
    p.title->style.bold = true;
    p.title->wrap = false;
    p.title->autoSize = true;
    p.title->minFontSize = 14;
    p.title->maxFontSize = 24;
    p.rows = &panel.Add<Widget>("Rows");
    p.rows->rect = RectTransform::Stretch(16, 4, 16, STATS_TOP);
  }
}

void BattleUI::SyncStats() {
  const BattleManager& battle = ctx.game.battle;
  const Character* fighters[2] = {battle.CurrentPlayer(), battle.CurrentEnemy()};
  for (size_t i = 0; i < stats.size(); ++i) {
    StatsPanel& p = stats[i];
    const Character* owner = fighters[i];
    const bool visible = owner && !owner->IsDead();
    if (p.holder->active != visible) {
      p.holder->active = visible;
      p.holder->MarkDirty();
    }
    if (!visible) continue;
    BattleStatsRows rows = BattleStatsOf(*owner, fighters[1 - i]);
    if (p.drawn && rows == p.shown) continue;
    p.drawn = true;
    p.shown = std::move(rows);
    p.title->SetText(p.shown.name);
    p.rows->DestroyChildren();
    // The stats in two columns; the traits as pictures after the name, each explaining itself.
    // Each row's title and value at full size first: the columns are then cut to what they hold.
    const size_t count = p.shown.stats.size();
    std::vector<Text*> titles, values;
    std::vector<float> needs;
    for (const StatsRow& row : p.shown.stats) {
      const platform::Color tone = row.tone == StatsRowTone::Positive   ? platform::Color::Rgb8(140, 220, 120)
                                   : row.tone == StatsRowTone::Negative ? platform::Color::Rgb8(236, 110, 96)
                                                                        : INK;
      Widget& line = p.rows->Add<Widget>("Row");
      Text& value = AddText(line, row.value, STATS_FONT, tone, FontFace::Body, TextAlign::Right);
      value.style.bold = true;
      value.wrap = false;
      Text& title = AddText(line, row.title, STATS_FONT, tone, FontFace::Body, TextAlign::Left);
      title.wrap = false;
      for (Text* t : {&value, &title}) {
        t->autoSize = true;
        t->minFontSize = 11;
        t->maxFontSize = STATS_FONT;
      }
      values.push_back(&value);
      titles.push_back(&title);
      const float valueWidth = value.PreferredSize(0) + 2;
      needs.push_back(title.PreferredSize(0) + STATS_VALUE_GAP + valueWidth);
    }
    // A tall window has room over the fight for one column, where even the longest title reads at full
    // size. The strip holds two: the rows split where the wider of the two fits best, so a column of long
    // titles may take more of the panel than one of short ones.
    const float inside = StatsWidth(statsOneColumn) - 32;
    size_t perColumn = count;
    std::array<float, 2> widths{inside, 0};
    if (!statsOneColumn && count > 1) {
      const size_t most = static_cast<size_t>((STRIP - 8 - STATS_TOP - 4) / STATS_ROW);
      float best = -1;
      for (size_t split = (count + 1) / 2; split >= count / 2 && split >= 1; --split) {
        if (split > most || count - split > most) continue;
        const float left = *std::max_element(needs.begin(), needs.begin() + static_cast<std::ptrdiff_t>(split));
        const float right = *std::max_element(needs.begin() + static_cast<std::ptrdiff_t>(split), needs.end());
        const float room = inside - STATS_GAP;
        const float fit = std::min(1.0f, room / std::max(1.0f, left + right));
        if (fit <= best + 1e-4f) continue;
        best = fit;
        perColumn = split;
        // What is left over goes half to each; short of room, each gives up the same share of its need.
        const float spare = std::max(0.0f, room - left - right) / 2;
        widths = {left * fit + spare, right * fit + spare};
      }
    }
    const float height = STATS_TOP + 4 + static_cast<float>(std::max(perColumn, count - perColumn)) * STATS_ROW;
    if (p.holder->rect.sizeDelta.y != height) p.holder->rect.sizeDelta.y = height;
    for (size_t r = 0; r < count; ++r) {
      const bool first = r < perColumn;
      const float column = widths[first ? 0 : 1];
      Widget& line = *titles[r]->Parent();
      line.rect = RectTransform::At(
          {0, 1}, {0, 1},
          {first ? 0.0f : widths[0] + STATS_GAP, -static_cast<float>(first ? r : r - perColumn) * STATS_ROW},
          {column, STATS_ROW});
      // The value takes what it needs and the title the rest, so a long title shrinks only as far as it must.
      const float valueWidth = std::min(column / 2, values[r]->PreferredSize(0) + 2);
      values[r]->rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {0, 0}, {valueWidth, STATS_ROW});
      titles[r]->rect = RectTransform::Stretch(0, 0, valueWidth + STATS_VALUE_GAP, 0);
    }
    float right = 0;
    for (auto it = p.shown.traits.rbegin(); it != p.shown.traits.rend(); ++it) {
      Image& picture = AddImage(*p.rows, it->picture, ToColor(it->pictureColor), ImageType::Simple);
      picture.rect = RectTransform::At({1, 1}, {1, 0}, {-right, 4}, {28, 28});
      picture.preserveAspect = true;
      picture.raycastTarget = true;
      const std::string name = it->title;
      picture.tooltip = [name] { return TooltipText{name, "", ""}; };
      right += 32;
    }
    p.title->rect = TopBand(16, 16 + right, 8, 30);
    p.panel->MarkDirty();
    p.holder->MarkDirty();
  }
}

void BattleUI::BuildTargets(Widget& root) {
  // Head, body and legs beside the enemy, each at the height of what it aims at.
  Widget& column = root.Add<Widget>("Targets");
  column.rect = RectTransform::At({0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  column.active = false;
  targets = &column;
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "toggle");
  for (size_t i = 0; i < 3; ++i) {
    const auto target = static_cast<TargetType>(i);
    Toggle& t = column.Add<Toggle>(TARGET_TERMS[i]);
    t.rect = RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kind.Width() + TARGET_HEIGHT, TARGET_HEIGHT});
    AddToggleFaces(t, "ui/button", platform::Color{0.62f, 0.58f, 0.55f, 0.92f}, "ui/button-primary");
    Image& picture =
        AddImage(t, SpriteKeys::Target(static_cast<int>(i)), platform::Color::Rgb8(236, 222, 196), ImageType::Simple);
    picture.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {8, 0}, {TARGET_HEIGHT - 12, TARGET_HEIGHT - 12});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Text& label = AddTerm(t, TARGET_TERMS[i], kind.fontSize, INK, kind.face);
    label.style.bold = kind.bold;
    label.autoSize = true;
    label.maxFontSize = kind.fontSize;
    label.rect =
        RectTransform::Stretch(TARGET_HEIGHT + ButtonKind::LABEL_MARGIN - 12, 0, ButtonKind::LABEL_MARGIN + 12, 0);
    t.textKey = TARGET_TERMS[i];
    const std::string key = TARGET_TERMS[i];
    const std::string input = TARGET_INPUTS[i];
    t.tooltip = [this, key, input] {
      return TooltipText{Tr(key), Tr("TOOLTIP_BATTLE_TARGET"), ctx.bindings.KeyLabel(input)};
    };
    t.SetGroup(&targetGroup);
    t.AddListener([this, target](bool on) {
      if (on) ChooseTarget(target);
    });
    targetToggles[i] = &t;
  }
}

void BattleUI::BuildSkills(Widget& root, bool portrait) {
  // The bag and the skills along the bottom strip; a second row, when there is one, above it.
  Widget& bar = root.Add<Widget>("SkillBar");
  bar.rect = BottomBand(20, 20, 4, STRIP - 8);
  turnPlate = &AddImage(bar, "", SHADOW, ImageType::Simple);
  turnPlate->raycastTarget = false;
  turnPlate->active = false;
  turnText = &AddText(bar, "", 30, GOLD, FontFace::Title);
  turnText->rect = RectTransform::At({0.5f, 1}, {0.5f, 0}, {0, 12}, {900, 44});
  turnText->style.bold = true;
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "skillButton");
  auto& grid = bar.Add<GridLayoutGroup>("Skills");
  grid.rect =
      RectTransform::At({0.5f, 0}, {0.5f, 0}, {BAG_SIZE / 2 + SKILL_SPACING / 2, 0}, {100, SkillButtonView::HEIGHT});
  grid.cellSize = {kind.Width(), SkillButtonView::HEIGHT};
  skillCellWidth = kind.Width();
  grid.spacing = {SKILL_SPACING, SKILL_SPACING};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = portrait ? 3 : 6;
  grid.childAlignment = ChildAlignment::LowerCenter;
  skillGrid = &grid;

  Button& bagButton = AddIconButton(bar, "ui/inventory", "BATTLE_ITEMS", ctx.bindings.KeyLabel(ITEMS_INPUT));
  bagButton.rect =
      RectTransform::At({0.5f, 0}, {1, 0}, {0, (SkillButtonView::HEIGHT - BAG_SIZE) / 2}, {BAG_SIZE, BAG_SIZE});
  bagButton.AddListener([this] { ToggleItems(); });
  bagButton.tooltip = [this] {
    const bool usedOne = ctx.game.battle.IsItemUsed();
    return TooltipText{Tr("BATTLE_ITEMS"), Tr(usedOne ? "TOOLTIP_BATTLE_ITEM_USED" : "TOOLTIP_BATTLE_ITEMS"),
                       ctx.bindings.KeyLabel(ITEMS_INPUT)};
  };
  this->bagButton = &bagButton;
  for (const auto& child : bagButton.Children())
    if (auto* image = dynamic_cast<Image*>(child.get()); image && image != bagButton.targetGraphic)
      bagPicture = image;

  // The items, above the bar while the bag is open.
  Image& panel = AddSolidPanel(
      root, RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, STRIP + 10}, {portrait ? 980.0f : 900.0f, 200}));
  // The panel and its fill go together.
  bag = panel.Parent();
  bag->name = "BattleItems";
  bag->active = false;
  Text& title = AddTerm(panel, "BATTLE_ITEMS", 28, GOLD, FontFace::Title);
  title.rect = TopBand(24, 24, 10, 40);
  Widget& holder = panel.Add<Widget>("Grid");
  holder.rect = RectTransform::Stretch(20, 16, 20, 54);
  CardGridLook look;
  look.columns = portrait ? 7 : 7;
  look.cell = {116, 116};
  look.spacing = 10;
  look.scrolls = true;
  itemsView->AddGrid(0, holder, "BattleItemGrid", look);
}

void BattleUI::Init() {
  Player* hero = ctx.game.battle.CurrentPlayer();
  if (!hero) hero = ctx.game.Manager().GetPlayer();
  if (!hero) return;
  skills.Init(*hero, ctx.game.battle.CurrentEnemy());
  itemPopups[0]->Attach(*hero);
  if (Enemy* enemy = ctx.game.battle.CurrentEnemy()) {
    itemPopups[1]->Attach(*enemy);
  } else {
    itemPopups[1]->Detach();
  }
  bagOpen = false;
  shownSkills.clear();
}

void BattleUI::Show(bool isFading) {
  ScreenView::Show(isFading);
  if (manager) manager->ToggleStrips(true, true);
}

void BattleUI::Hide(bool isFading) {
  ScreenView::Hide(isFading);
  if (manager) manager->ToggleStrips(false, true);
  bagOpen = false;
  // The battle is over: its held cards go, and the fighters' uses no longer come here.
  for (auto& popup : itemPopups) {
    popup->Hide(false);
    popup->Detach();
  }
}

void BattleUI::UpdateData() {
  if (itemsView) itemsView->Refresh();
  shownTurn.clear();
  Refresh();
}

void BattleUI::LayOutSkillGrid() {
  // As many buttons to a row as the canvas holds beside the bag.
  const float scale = ctx.canvas.Scale();
  const float width = ctx.canvas.ScreenSize().x / std::max(0.01f, scale);
  const int count = static_cast<int>(skillViews.size());
  // A narrow window takes slightly narrower buttons before it lets a row of three break.
  const float room = width - 60 - BAG_SIZE;
  const int wanted = std::min(count, 3);
  float cellWidth = skillCellWidth;
  if (wanted > 0 && wanted * (cellWidth + SKILL_SPACING) > room)
    cellWidth = std::max(skillCellWidth * 0.8f, room / static_cast<float>(wanted) - SKILL_SPACING);
  const float cell = cellWidth + SKILL_SPACING;
  const int fit = std::max(1, static_cast<int>(room / cell));
  // The rows as even as they go: five buttons are three over two, not four over one.
  const int rows = count == 0 ? 1 : (count + fit - 1) / fit;
  const int columns = std::max(1, (count + rows - 1) / rows);
  const Vec2 size{columns * cell - SKILL_SPACING, rows * (SkillButtonView::HEIGHT + SKILL_SPACING) - SKILL_SPACING};
  if (skillGrid->constraintCount == columns && skillGrid->rect.sizeDelta == size && skillGridWidth == width &&
      skillGrid->cellSize.x == cellWidth)
    return;
  skillGridWidth = width;
  skillGrid->cellSize.x = cellWidth;
  skillGrid->constraintCount = columns;
  skillGrid->rect.sizeDelta = size;
  bagButton->rect.anchoredPosition = {-size.x / 2 - SKILL_SPACING + BAG_SIZE / 2 + SKILL_SPACING / 2,
                                      (SkillButtonView::HEIGHT - BAG_SIZE) / 2};
  // Whose turn it is: beside the bar when the strip has room there, above it otherwise.
  const float side = (width - 40 - size.x - BAG_SIZE - SKILL_SPACING) / 2;
  if (rows == 1 && side >= 280) {
    turnText->rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {16, 0}, {side - 40, 44});
    turnText->style.align = TextAlign::Left;
    turnPlate->active = false;
  } else {
    turnText->rect = RectTransform::At({0.5f, 1}, {0.5f, 0}, {0, size.y + 8 - SkillButtonView::HEIGHT}, {900, 44});
    turnText->style.align = TextAlign::Center;
    // Over the room the caption would sit on whatever the room shows there.
    turnPlate->rect = RectTransform::At({0.5f, 1}, {0.5f, 0}, {0, size.y + 6 - SkillButtonView::HEIGHT},
                                        {std::min(size.x, 900.0f), 48});
    turnPlate->active = true;
  }
  turnPlate->MarkDirty();
  skillGrid->MarkDirty();
}

void BattleUI::SyncSkills() {
  BattleManager& battle = ctx.game.battle;
  Player* hero = battle.CurrentPlayer();
  if (!hero) return;
  if (skills.IsInteractable() != battle.IsButtonsInteractable())
    skills.SetInteractable(battle.IsButtonsInteractable());
  skills.Refresh(*hero, battle.CurrentEnemy());
  const auto& buttons = skills.Buttons();
  std::vector<SkillType> types;
  for (const auto& b : buttons) types.push_back(b.type);
  if (types != shownSkills) {
    // A new battle's buttons: made once, in the order the battle laid them out.
    for (auto& view : skillViews) view->Root().Detach();
    skillViews.clear();
    const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "skillButton");
    for (size_t i = 0; i < buttons.size(); ++i) {
      auto view = std::make_unique<SkillButtonView>(*skillGrid, kind.Width(), kind.fontSize);
      const int key = buttons[i].key;
      view->onPress = [this, key] { PressSkill(key); };
      skillViews.push_back(std::move(view));
    }
    shownSkills = types;
    skillGridWidth = -1;
  }
  LayOutSkillGrid();
  for (size_t i = 0; i < skillViews.size(); ++i) {
    const int key = buttons[i].key;
    const std::string label = key >= 1 && key <= BattleSkillButtons::KEY_COUNT
                                  ? ctx.bindings.KeyLabel(SKILL_INPUTS[key - 1])
                                  : std::string();
    skillViews[i]->Sync(buttons[i], label);
  }
}

void BattleUI::SyncItems() {
  if (!itemsView) return;
  BattleManager& battle = ctx.game.battle;
  const bool live = battle.IsButtonsInteractable() && !battle.IsItemUsed();
  // The bag opens only while an item may be used and there is one to use.
  if (live != shownItemsLive) {
    shownItemsLive = live;
    itemsView->Refresh();
  } else {
    itemsView->RefreshIfChanged();
  }
  const bool bagLive = live && !items.Grid(0).tiles.empty();
  if (bagLive != shownBagLive || freshTree) {
    shownBagLive = bagLive;
    bagButton->SetInteractable(bagLive);
    if (bagPicture) bagPicture->color = bagLive ? platform::Color::Rgb8(216, 176, 128) : bagButton->colors.disabled;
    bagButton->MarkDirty();
  }
  // A bag that can no longer be used is shut for good: it does not spring open again later in the fight.
  if (!bagLive) bagOpen = false;
  const bool open = bagOpen && bagLive;
  if (bag->active != open) {
    bag->active = open;
    bag->MarkDirty();
  }
}

void BattleUI::PlaceTargets() {
  const Enemy* enemy = ctx.game.battle.CurrentEnemy();
  const Player* hero = ctx.game.battle.CurrentPlayer();
  const auto* room = enemy ? dynamic_cast<const Room*>(enemy->LocationRoom()) : nullptr;
  if (!room || !hero) return;
  const Vec2 tile = CameraBehavior::CellPosition(room->Location());
  auto feetOf = [&](const Character& c) {
    return tile + room->CharacterPosition(c.RoomOrientation()) - room->position + c.localPosition;
  };
  const Vec2 enemyFeet = feetOf(*enemy), heroFeet = feetOf(*hero);
  const Camera& view = ctx.camera.View();
  const Vec2 screen = ctx.camera.ScreenSize();
  const Affine toScreen = view.WorldToScreen(screen);
  const float scale = std::max(0.01f, ctx.canvas.Scale());
  auto toCanvas = [&](Vec2 world) {
    const Vec2 pixel = toScreen.Apply(world);
    return Vec2{pixel.x / scale, (screen.y - pixel.y) / scale};
  };
  const float width = targetToggles[0]->rect.sizeDelta.x;
  const Vec2 canvasSize{screen.x / scale, screen.y / scale};
  if (canvasSize.y > canvasSize.x) {
    // A tall window's room is narrow: the choices stand in a row under its floor, clear of both fighters
    // and above the skills.
    const float floor = toCanvas(tile - Vec2{0, 75}).y;
    const float skillsTop = 4 + skillGrid->rect.sizeDelta.y + 60;
    const Vec2 at{canvasSize.x / 2, std::max(floor - 20 - TARGET_HEIGHT / 2, skillsTop + TARGET_HEIGHT / 2)};
    if (at == targetsFor) return;
    targetsFor = at;
    const float step = std::min(width + 12, (canvasSize.x - 20) / 3);
    for (size_t i = 0; i < 3; ++i) {
      targetToggles[i]->rect.anchoredPosition = {(static_cast<float>(i) - 1) * step, 0};
      targetToggles[i]->rect.sizeDelta.x = std::min(width, step - 12);
    }
    targets->rect.anchoredPosition = at;
    targets->MarkDirty();
    return;
  }
  // Behind the enemy when there is room there, else between the two fighters.
  const float away = enemyFeet.x < heroFeet.x ? -1.0f : 1.0f;
  const Vec2 feet = toCanvas(enemyFeet);
  const float perUnit = view.PixelsPerUnit(screen) / scale;
  float x = feet.x + away * (TARGET_BESIDE * perUnit + width / 2);
  if (x - width / 2 < 10 || x + width / 2 > canvasSize.x - 10)
    x = feet.x - away * (TARGET_BESIDE * perUnit + width / 2);
  x = std::clamp(x, width / 2 + 10, canvasSize.x - width / 2 - 10);
  const Vec2 at{x, feet.y};
  if (at == targetsFor) return;
  targetsFor = at;
  // Each choice level with the part it aims at, as the enemy's art hangs its parts: head, body, legs.
  const CharacterParts parts = FigureLook::Of(*enemy).parts;
  const std::string* ids[3] = {&parts.head, &parts.body, &parts.legs};
  std::array<float, 3> heights{};
  for (size_t i = 0; i < 3; ++i) {
    const SpriteLook* look = ctx.sprites && !ids[i]->empty() ? ctx.sprites->Find(*ids[i]) : nullptr;
    const float middle = look ? look->anchor.y + (0.5f - look->pivot.y) * look->size.y : TARGET_HEIGHTS[i];
    heights[i] = middle * perUnit;
  }
  // Never closer together than the choices are tall, and never down on the bottom strip.
  const float gap = TARGET_HEIGHT + 10;
  heights[0] = std::max(heights[0], heights[1] + gap);
  heights[2] = std::min(heights[2], heights[1] - gap);
  const float lowest = STRIP + TARGET_HEIGHT / 2 + 8 - feet.y;
  if (heights[2] < lowest) {
    const float lift = lowest - heights[2];
    for (float& h : heights) h += lift;
  }
  for (size_t i = 0; i < 3; ++i) targetToggles[i]->rect.anchoredPosition = {0, heights[i]};
  targets->rect.anchoredPosition = at;
  targets->MarkDirty();
}

void BattleUI::SyncTargets() {
  const BattleManager& battle = ctx.game.battle;
  const Player* hero = battle.CurrentPlayer();
  // An open bag stands over the lower choices: the aim waits until an item is used or the bag shut.
  const bool visible = battle.TargetMarkerVisible() && hero && battle.CurrentEnemy() && !bag->active;
  if (visible != shownTargetsVisible || freshTree) {
    shownTargetsVisible = visible;
    targets->active = visible;
    targets->MarkDirty();
  }
  if (!visible) return;
  PlaceTargets();
  const TargetType target = hero->Target();
  Toggle* on = targetToggles[static_cast<size_t>(target)];
  if (!on->IsOn() || target != shownTarget) {
    shownTarget = target;
    on->SetIsOn(true, false);
    for (Toggle* t : targetToggles) t->Refresh();
  }
}

void BattleUI::SyncTurn() {
  const BattleManager& battle = ctx.game.battle;
  std::string text;
  if (battle.IsBattleActive()) {
    if (battle.IsPlayerTurn()) {
      text = Tr("BATTLE_YOUR_TURN");
    } else if (const Enemy* enemy = battle.CurrentEnemy()) {
      text = Tr("BATTLE_ENEMY_TURN", {enemy->LocalizedName()});
    }
  }
  if (!SetIfChanged(shownTurn, text)) return;
  turnText->SetText(text);
  turnText->style.color = battle.IsPlayerTurn() ? GOLD : platform::Color::Rgb8(232, 110, 96);
}

void BattleUI::SyncLog() {
  for (const auto& console : ctx.game.ui.Consoles()) {
    if (console->Type() != ConsoleType::Battle) continue;
    const auto& shown = console->Lines();
    for (size_t i = 0; i < logLines.size() && i < shown.size(); ++i) {
      logLines[i]->SetText(shown[i].field.text);
      const platform::Color color = ToColor(shown[i].color);
      if (!(logLines[i]->style.color == color)) {
        logLines[i]->style.color = color;
        logLines[i]->MarkDirty();
      }
    }
    break;
  }
}

void BattleUI::SyncHealthBars() {
  // A blow moves a bar before the health falls (and both agree by the tick's end); anything else that
  // changes a fighter's health (a potion, a new maximum) reaches its bar here.
  BattleManager& battle = ctx.game.battle;
  Character* fighters[2] = {battle.CurrentPlayer(), battle.CurrentEnemy()};
  for (Character* fighter : fighters) {
    if (!fighter || fighter->IsDead()) continue;
    const float max = fighter->MaxHealth();
    const float fraction = max > 0 ? std::clamp(fighter->Health() / max, 0.0f, 1.0f) : 0.0f;
    if (std::abs(fraction - fighter->characterVisuals.healthBarFraction) > 1e-4f)
      fighter->characterVisuals.UpdateHealthBar(true);
  }
}

void BattleUI::Refresh() {
  if (!skillGrid || !ctx.game.battle.IsBattleActive()) return;
  SyncHealthBars();
  SyncSkills();
  SyncItems();
  SyncTargets();
  SyncTurn();
  SyncLog();
  SyncStats();
  SyncItemPopups();
  freshTree = false;
}

void BattleUI::PressSkill(int key) {
  if (const auto skill = skills.SkillForKey(key))
    ctx.game.actions.Enqueue(ActionNames::BATTLE_SKILL, {static_cast<int32_t>(*skill)});
}

void BattleUI::ChooseTarget(TargetType target) {
  const Player* hero = ctx.game.battle.CurrentPlayer();
  if (!hero || hero->Target() == target || !ctx.game.battle.TargetMarkerVisible()) return;
  ctx.game.actions.Enqueue(ActionNames::CHOOSE_TARGET, {static_cast<int32_t>(target)});
}

void BattleUI::ToggleItems() {
  bagOpen = !bagOpen && shownBagLive;
  if (bagOpen && itemsView) itemsView->Refresh();
}

void BattleUI::Update(bool cancelPressed) {
  if (!manager || manager->activePopupsNum != 0) return;
  if (cancelPressed) {
    // Only a bag the player sees takes the key: one that shut itself (its item used) is already shut.
    if (bag && bag->active) {
      bagOpen = false;
    } else if (ctx.gameMenu) {
      ctx.gameMenu->Show(true);
    }
    return;
  }
  if (ctx.game.ui.TopDialog()) return;
  for (int key = 1; key <= BattleSkillButtons::KEY_COUNT; ++key) {
    if (!ctx.input.WasPressed(SKILL_INPUTS[key - 1])) continue;
    PressSkill(key);
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    if (!ctx.input.WasPressed(TARGET_INPUTS[i])) continue;
    ChooseTarget(static_cast<TargetType>(i));
    return;
  }
  if (ctx.input.WasPressed(ITEMS_INPUT)) ToggleItems();
}

}  // namespace cryptmoor
