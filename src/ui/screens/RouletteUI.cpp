/*
 * Shows the roulette screen: the wheel, the list of rooms it can land on, a description of the
 * picked room, and the luck, back and spin controls. State flows one way: Refresh reads the
 * Roulette object and updates the widgets that differ from the copies kept of what was last shown.
 * Clicks and keys do not alter that object here; they queue actions, and the outcome appears in a
 * later Refresh. Build and UpdateData set dataChanged, which makes the next Refresh redo rows and
 * description even if they look the same. The scene and renderer may be absent, in which case the
 * controls still work without a drawn wheel.
 */
#include "ui/screens/RouletteUI.h"

#include "cards/CardInfo.h"
#include "core/GameText.h"
#include "core/Settings.h"
#include "core/SpriteKeys.h"
#include "core/TermKeys.h"
#include "core/actions/PlayerAction.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/KeyBindings.h"
#include "platform/SetIfChanged.h"
#include "platform/draw/Scene.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "ui/UIManager.h"
#include "ui/screens/RoomRolledPopup.h"
#include "ui/screens/RouletteWheelView.h"
#include "ui/screens/SceneViewport.h"
#include "ui/screens/Theme.h"

#include <algorithm>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
// One name serves the hotkey list, the key label in the tooltips and the test in Update, so the
// three must keep using it together.
constexpr const char* SPIN_INPUT = "Spin wheel";
// Landscape: the panel's width at the right edge; portrait: its width at the bottom.
constexpr float PANEL_WIDTH_LANDSCAPE = 780;
constexpr float PANEL_WIDTH_PORTRAIT = 1000;
// Used both as the holder's spacing and in ResizeList's sum; if the two differed, the content
// would be too short or too tall for its rows.
constexpr float ROW_SPACING = 8;
constexpr float DESCRIPTION_HEIGHT = 200;
constexpr float DESCRIPTION_MIN_HEIGHT = 150;
// The description's margins and its button under the text.
constexpr float DESCRIPTION_CHROME = 118;
// The card's picture on the use button, left of its caption.
constexpr float CARD_PICTURE_ROOM = 76;

// The content colour at a chosen opacity (its own alpha is not what the rows want).
platform::Color WithAlpha(cryptmoor::Color c, float alpha = 1.0f) {
  return platform::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha};
}

// A row's face: its sector's colour, darkened so the parchment text reads on every room's colour.
platform::Color RowFace(cryptmoor::Color c) {
  // A full channel of 255 comes out at 0.63 for red and a channel of 0 at 0.08, so a face is
  // neither fully bright nor quite black.
  return platform::Color{c.r / 255.0f * 0.55f + 0.08f, c.g / 255.0f * 0.55f + 0.06f, c.b / 255.0f * 0.55f + 0.05f,
                         1.0f};
}

// Called from inside the tooltip callbacks, so the translation is looked up when the tooltip is
// asked for and not when the widget is built.
TooltipText Explained(const std::string& titleKey, const std::string& bodyKey,
                      const std::vector<std::string>& args = {}, const std::string& hint = {}) {
  return TooltipText{Tr(titleKey), Tr(bodyKey, args), hint};
}

// Compares position by position, so the same rooms in another order count as different. The size
// test comes first and keeps the index within both lists.
bool SameRows(const std::vector<RouletteRow>& a, const std::vector<RouletteRow>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].type != b[i].type || a[i].probability != b[i].probability || a[i].cardQuantity != b[i].cardQuantity ||
        a[i].hasSector != b[i].hasSector || !(a[i].color == b[i].color) || a[i].image != b[i].image)
      return false;
  }
  return true;
}

// The row position takes part in the comparison: SyncRows relies on this when it spoils the stored
// position to have the description placed again.
bool SameDescription(const RoomDescriptionPanel& a, const RoomDescriptionPanel& b) {
  return a.shown == b.shown && a.type == b.type && a.afterRow == b.afterRow && a.text == b.text &&
         a.buttonShown == b.buttonShown && a.buttonPressable == b.buttonPressable &&
         a.buttonCaption == b.buttonCaption && a.card.quantity == b.card.quantity && a.card.id == b.card.id &&
         a.card.titleKey == b.card.titleKey;
}
}  // namespace

RouletteUI::RouletteUI(ViewContext& context, RoomRolledPopup& popup)
    : ScreenView(context, ScreenType::Roulette), resultPopup(popup) {
  showTime = 0.35f;
  showDelay = 0.0f;
  // Hide switches the wheel's nodes off at once, so a fade of the screen would run without its
  // wheel.
  hideTime = 0.0f;
  hotkeys = {SPIN_INPUT};
  // Without a scene or sprites the wheel pointer stays null, which is why its users test it first.
  // The layer has to be registered before the view that is built on it.
  if (ctx.scene && ctx.sprites) {
    layer = ctx.scene->layers.Register("Roulette");
    wheel = std::make_unique<RouletteWheelView>(*ctx.scene, layer, *ctx.sprites);
    wheel->Root().active = false;
  }
}

RouletteUI::~RouletteUI() = default;

// Looked up on each call, so callbacks set up once in Build still read the state of the moment.
Roulette& RouletteUI::Wheel() const {
  return ctx.game.Manager().GetRoulette();
}

// AddRow reads this while it lays out a row, so a change of the setting reaches the rows when they
// are next made.
float RouletteUI::RowHeight() const {
  return ctx.game.ui.IsSettingActive(SettingType::ScaleUI) ? ROW_HEIGHT_SCALED : ROW_HEIGHT;
}

void RouletteUI::Build(Widget& root, bool portrait) {
  // The row structs hold raw pointers into the widget tree, so they are dropped before a new tree
  // is filled. Clearing the shown copies and setting an impossible window size makes the next
  // Refresh create the rows and place the new wheel button.
  rows.clear();
  shownRows.clear();
  placedFor = {-1, -1};
  dataChanged = true;
  if (ctx.renderer && ctx.scene) {
    SceneViewport& view = root.Add<SceneViewport>(*ctx.renderer, ctx.scene->root, "WheelView");
    view.rect = RectTransform::Stretch();
    view.raycastTarget = false;
    // The camera draws just the wheel's layer: layer 3 gives the mask 8. A negative layer must not
    // be shifted, and gives a mask that draws nothing.
    view.camera.cullingMask = layer >= 0 ? 1u << layer : 0u;
    viewport = &view;
  }
  // The wheel itself is the spin button: a click on it spins, a second one cuts a normal spin short.
  Button& spinArea = root.Add<Button>("Wheel");
  spinArea.tooltipKey = "SPIN";
  spinArea.tooltip = [this] {
    return Explained("SPIN", Wheel().isBlocked ? "SELECT_ROOM" : "TOOLTIP_SPIN", {},
                     ctx.bindings.KeyLabel(SPIN_INPUT));
  };
  spinArea.AddListener([this] { Spin(); });
  wheelButton = &spinArea;
  blockText = &AddTerm(spinArea, "SELECT_ROOM", portrait ? 52 : 46, INK, FontFace::Title);
  blockText->rect = RectTransform::Stretch(70, 70, 70, 70);
  blockText->autoSize = true;
  blockText->minFontSize = 20;
  blockText->maxFontSize = portrait ? 52 : 46;
  blockText->style.bold = true;
  BuildPanel(root, portrait);
}

void RouletteUI::BuildPanel(Widget& root, bool portrait) {
  Image& frame = AddPanel(root);
  if (portrait) {
    // The lower part of the window, under the wheel.
    frame.rect.anchorMin = {0.5f, 0};
    frame.rect.anchorMax = {0.5f, 0.5f};
    frame.rect.pivot = {0.5f, 1};
    // The anchors run from the bottom edge to the middle of the window. On a canvas 1920 high the
    // frame reaches from 100 up to 960 - 40 = 920, and it is 1000 wide about the centre line.
    frame.rect.SetOffsets({-PANEL_WIDTH_PORTRAIT / 2, 100}, {PANEL_WIDTH_PORTRAIT / 2, -40});
  } else {
    frame.rect.anchorMin = {1, 0};
    frame.rect.anchorMax = {1, 1};
    frame.rect.pivot = {1, 1};
    // Both horizontal anchors lie on the right edge, so the offsets set the width: from 810 to 30
    // units left of that edge makes 780.
    frame.rect.SetOffsets({-30 - PANEL_WIDTH_LANDSCAPE, 30}, {-30, -30});
  }
  panel = &frame;
  auto& column = frame.Add<BoxLayoutGroup>("Column", true);
  column.rect = RectTransform::Stretch(28, 26, 28, 22);
  column.spacing = 14;
  column.childForceExpandWidth = true;

  // The luck the spin will use, and the switch that adds a lucky roll to it.
  auto& luckRow = column.Add<BoxLayoutGroup>("Luck", false);
  luckRow.layout.preferredHeight = portrait ? 96 : 88;
  luckRow.spacing = 16;
  luckRow.childForceExpandWidth = true;
  luckRow.childForceExpandHeight = true;
  luckText = &AddText(luckRow, "", portrait ? 36 : 34, GOLD, FontFace::Body, TextAlign::Left);
  luckText->style.bold = true;
  luckText->raycastTarget = true;
  luckText->tooltipKey = "LUCK";
  luckText->tooltip = [] { return Explained("LUCK", "TOOLTIP_ROULETTE_LUCK"); };
  luckText->autoSize = true;
  luckText->minFontSize = 18;
  luckText->maxFontSize = portrait ? 36 : 34;
  Toggle& toggle = luckRow.Add<Toggle>("SpecialRoll");
  AddToggleFaces(toggle, "ui/button", platform::Color{0.62f, 0.58f, 0.55f, 1}, "ui/button-primary");
  Image& dice = AddImage(toggle, "ui/dice", platform::Color::White(), ImageType::Simple);
  dice.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {14, 0}, {56, 56});
  dice.preserveAspect = true;
  dice.raycastTarget = false;
  specialText = &AddText(toggle, "", portrait ? 26 : 24, INK);
  specialText->rect = RectTransform::Stretch(76, 4, 12, 4);
  specialText->autoSize = true;
  specialText->minFontSize = 14;
  specialText->maxFontSize = portrait ? 26 : 24;
  toggle.textKey = "LABEL_SPECIAL_ROLL";
  toggle.tooltipKey = "LABEL_SPECIAL_ROLL";
  // The reasons are tried in order, a busy wheel first. A switch that is already on skips the
  // "empty" reason, because SyncControls lets it be turned off even when no special roll is
  // usable.
  toggle.tooltip = [this] {
    const Roulette& roulette = Wheel();
    const std::string bonus = GameText().Shortest(Settings::SPECIAL_ROLL_BONUS_LUCK);
    if (!roulette.controlsEnabled) return Explained("LABEL_SPECIAL_ROLL", "TOOLTIP_WHEEL_BUSY");
    if (!roulette.SpecialRollUsable() && !roulette.isSpecialRoll)
      return Explained("LABEL_SPECIAL_ROLL", "TOOLTIP_SPECIAL_ROLL_EMPTY");
    return Explained("LABEL_SPECIAL_ROLL", "TOOLTIP_SPECIAL_ROLL", {bonus});
  };
  toggle.AddListener([this](bool on) {
    // The wheel decides: the switch shows what it answered on the next refresh.
    ctx.game.actions.Enqueue(ActionNames::TOGGLE_SPECIAL_ROLL, {on ? 1 : 0});
  });
  specialToggle = &toggle;

  // The rooms the wheel can land on (and the room cards held for others), with the description of the
  // one picked under its row.
  ScrollView& list = column.Add<ScrollView>("Rooms");
  // The list takes the height that the luck row and the buttons leave over.
  list.layout.flexibleHeight = 1;
  list.layout.preferredHeight = 200;
  list.scrollSensitivity = 90;
  scroll = &list;
  auto& holder = list.content->Add<BoxLayoutGroup>("Rows", true);
  holder.rect = RectTransform::Stretch(0, 0, 22, 0);
  holder.spacing = ROW_SPACING;
  holder.childForceExpandWidth = true;
  rowsHolder = &holder;
  Scrollbar& bar = AddScrollbar(list, list, 14);
  (void)bar;
  // The description goes into the same holder as the rows, which lets SyncDescription slip it
  // between them by sibling index.
  BuildDescription(holder);

  auto& buttons = column.Add<BoxLayoutGroup>("Buttons", false);
  buttons.layout.preferredHeight = portrait ? 110 : 96;
  buttons.spacing = 20;
  buttons.childForceExpandWidth = true;
  buttons.childForceExpandHeight = true;
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "screen");
  Button& back = AddButton(buttons, "BACK", false, kind);
  back.AddListener([this] { ctx.game.actions.Enqueue(ActionNames::ROULETTE_BACK); });
  back.tooltip = [this] {
    const Roulette& roulette = Wheel();
    if (roulette.BackUsable()) return TooltipText{};
    if (roulette.isRotating || roulette.isLocked) return Explained("BACK", "TOOLTIP_WHEEL_BUSY");
    return Explained("BACK", "TOOLTIP_SECOND_CHANCE_PENDING");
  };
  backButton = &back;
  Button& spin = AddButton(buttons, "SPIN", true, kind);
  spin.AddListener([this] { Spin(); });
  // A rotating wheel falls through to the normal text, since pressing again can cut a normal spin
  // short. A wheel that is both locked and blocked reports being busy, because the first test asks
  // for an unlocked one.
  spin.tooltip = [this] {
    const Roulette& roulette = Wheel();
    if (roulette.isBlocked && !roulette.isLocked) return Explained("SPIN", "SELECT_ROOM");
    if (roulette.isLocked && !roulette.isRotating) return Explained("SPIN", "TOOLTIP_WHEEL_BUSY");
    return TooltipText{Tr("SPIN"), Tr("TOOLTIP_SPIN"), ctx.bindings.KeyLabel(SPIN_INPUT)};
  };
  spinButton = &spin;
}

void RouletteUI::BuildDescription(Widget& parent) {
  Image& box = AddImage(parent, "ui/panel-parchment", platform::Color{1, 1, 1, 0.97f});
  box.name = "Description";
  box.raycastTarget = true;
  box.layout.preferredHeight = DESCRIPTION_HEIGHT;
  // Hidden until the roulette's state asks for it; ResizeList skips inactive children, so it takes
  // no room in the list meanwhile.
  box.active = false;
  description = &box;
  descriptionText = &AddText(box, "", 26, platform::Color::Rgb8(52, 36, 24), FontFace::Body, TextAlign::Left);
  descriptionText->rect = RectTransform::Stretch(24, 100, 24, 16);
  descriptionText->style.valign = TextVAlign::Top;
  // The picture of the card it plays, then the caption with the room the button table measures.
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "roomCardUse");
  Button& use = box.Add<Button>("UseRoomCard");
  use.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 12}, {kind.Width() + CARD_PICTURE_ROOM, 76});
  Image& face = AddImage(use, "ui/button-primary");
  face.raycastTarget = true;
  use.targetGraphic = &face;
  cardPicture = &AddImage(use, "", platform::Color::White(), ImageType::Simple);
  cardPicture->rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {12, 0}, {60, 60});
  cardPicture->preserveAspect = true;
  cardPicture->raycastTarget = false;
  cardCaption = &AddText(use, "", kind.fontSize, INK, kind.face);
  cardCaption->rect =
      RectTransform::Stretch(CARD_PICTURE_ROOM + ButtonKind::LABEL_MARGIN, 4, ButtonKind::LABEL_MARGIN, 4);
  cardCaption->style.bold = kind.bold;
  cardCaption->autoSize = true;
  cardCaption->minFontSize = 14;
  cardCaption->maxFontSize = kind.fontSize;
  use.AddListener([this] { ctx.game.actions.Enqueue(ActionNames::OFFER_ROOM_CARD); });
  use.tooltip = [this] {
    const RoomDescriptionPanel& panelState = Wheel().description;
    if (panelState.card.quantity <= 0) return Explained("INVENTORY_NO_CARDS", "TOOLTIP_ROOM_CARDS");
    if (panelState.isLocked) return Explained(cardCaption->GetText(), "TOOLTIP_WHEEL_BUSY");
    return TooltipText{};
  };
  cardButton = &use;
}

// Creates the widgets with their fixed places and leaves them blank. Names, colours, the click
// listener and the row's tooltip come from SyncRow, which must run before the row is of use.
RouletteUI::RowWidgets RouletteUI::AddRow(Widget& parent, size_t index) {
  RowWidgets w;
  Button& b = parent.Add<Button>("Row" + std::to_string(index));
  b.layout.preferredHeight = RowHeight();
  b.colors.normal = platform::Color{0.92f, 0.9f, 0.88f, 1};
  w.button = &b;
  w.face = &AddImage(b, "ui/button");
  w.face->raycastTarget = true;
  b.targetGraphic = w.face;
  w.swatch = &AddImage(b, "ui/circle", platform::Color::White(), ImageType::Simple);
  w.swatch->rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {10, 0}, {RowHeight() - 16, RowHeight() - 16});
  w.swatch->raycastTarget = false;
  w.picture = &AddImage(*w.swatch, "", platform::Color::White(), ImageType::Simple);
  w.picture->rect = RectTransform::Stretch(9, 9, 9, 9);
  w.picture->preserveAspect = true;
  w.picture->raycastTarget = false;
  w.name = &AddText(b, "", 30, INK, FontFace::Body, TextAlign::Left);
  // The swatch ends at RowHeight - 6, leaving 14 before the name. Measured from the right edge,
  // the card count covers 12 to 102 and the chance 110 to 260, so a margin of 270 keeps the name
  // 10 clear of them. Widening one column means moving its neighbours.
  w.name->rect = RectTransform::Stretch(RowHeight() + 8, 4, 270, 4);
  w.name->style.bold = true;
  w.name->autoSize = true;
  w.name->minFontSize = 16;
  w.name->maxFontSize = 30;
  w.chance = &AddText(b, "", 32, GOLD, FontFace::Body, TextAlign::Right);
  w.chance->rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-110, 0}, {150, RowHeight() - 10});
  w.chance->style.bold = true;
  w.chance->raycastTarget = true;
  w.chance->tooltip = [] { return Explained("CHANCE", "TOOLTIP_ROOM_CHANCE"); };
  w.cards = &AddText(b, "", 28, MUTED, FontFace::Body, TextAlign::Center);
  w.cards->rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-12, 0}, {90, RowHeight() - 10});
  w.cards->raycastTarget = true;
  w.cards->tooltip = [] { return Explained("LABEL_ROOM_CARDS", "TOOLTIP_ROOM_CARDS"); };
  b.Refresh();
  return w;
}

void RouletteUI::Show(bool isFading) {
  // The wheel fits the window before the screen shows it.
  placedFor = {-1, -1};
  if (wheel) wheel->Root().active = true;
  ScreenView::Show(isFading);
}

void RouletteUI::Hide(bool isFading) {
  ScreenView::Hide(isFading);
  // Out of sight, the wheel's nodes cost the other cameras nothing.
  if (wheel) wheel->Root().active = false;
}

void RouletteUI::UpdateData() {
  dataChanged = true;
  if (wheel) wheel->Root().active = true;
  // Position 1 is the top of the list, as the formula in RevealDescription shows with an offset of
  // 0.
  if (scroll) scroll->SetVerticalNormalizedPosition(1);
  Refresh();
}

// Turns the layout's world units into canvas units, so that the clickable square and the result
// popup lie over the wheel the camera draws. The work is skipped while the window keeps its size,
// unless Build or Show has reset the remembered one.
void RouletteUI::PlaceWheel() {
  const Vec2 pixels = ctx.canvas.ScreenSize();
  if (pixels == placedFor || !viewport || !wheelButton) return;
  // Remembered after the null tests, so a call made before the widgets exist does not count as
  // placed.
  placedFor = pixels;
  const RouletteLayout layout = RouletteLayout::For(pixels.x, pixels.y);
  viewport->camera.size = layout.cameraSize;
  viewport->camera.position = {0, 0};
  // Canvas units per world unit: the viewport spans the window.
  const float scale = ctx.canvas.Scale();
  // The camera size is half the visible height. With a window 1080 pixels high, a camera size of 5
  // and a canvas scale of 1, a world unit is 108 canvas units; at a scale of 2 it is 54.
  const float perUnit = pixels.y / (2.0f * layout.cameraSize) / scale;
  const Vec2 canvasSize{pixels.x / scale, pixels.y / scale};
  wheelCentre = {canvasSize.x / 2 + layout.wheelPosition.x * perUnit,
                 canvasSize.y / 2 + layout.wheelPosition.y * perUnit};
  wheelRadius = RouletteWheelView::WHEEL_SIZE / 2 * perUnit;
  wheelButton->rect = RectTransform::At({0, 0}, {0.5f, 0.5f}, wheelCentre, {2 * wheelRadius, 2 * wheelRadius});
  wheelButton->MarkDirty();
  resultPopup.PlaceOver(wheelCentre);
}

// Brings the widgets in line with the roulette, and the order matters. Rows come before the
// description, which is placed by a row's sibling index; its text is set before FitDescription
// measures it; and RevealDescription comes after both.
void RouletteUI::Refresh() {
  if (!wheelButton) return;
  Roulette& roulette = Wheel();
  // Taken and cleared up front, so a request from Build or UpdateData is spent by a single pass.
  const bool force = dataChanged;
  dataChanged = false;
  PlaceWheel();
  if (wheel) {
    const Vec2 pixels = ctx.canvas.ScreenSize();
    // A change inside the wheel's scene does not touch the widget tree, so the viewport is marked
    // by hand.
    if (wheel->Sync(roulette, RouletteLayout::For(pixels.x, pixels.y)) && viewport) viewport->MarkDirty();
  }
  // SetIfChanged stands first so that the remembered value is stored even on a forced pass.
  if (SetIfChanged(shownBlocked, roulette.isBlocked) || force) {
    blockText->active = roulette.isBlocked;
    blockText->MarkDirty();
  }
  blockText->SetText(roulette.rouletteBlockText);
  SyncRows(force);
  SyncDescription(force);
  FitDescription();
  RevealDescription();
  SyncControls();
  SyncResult();
}

void RouletteUI::SyncRows(bool force) {
  const Roulette& roulette = Wheel();
  // Just the room types and their order decide whether the row widgets can be kept; a new chance
  // or card count is written into the existing ones.
  const bool sameSet = shownRows.size() == roulette.roomBars.size() &&
                       std::equal(shownRows.begin(), shownRows.end(), roulette.roomBars.begin(),
                                  [](const RouletteRow& a, const RouletteRow& b) { return a.type == b.type; });
  if (!force && SameRows(shownRows, roulette.roomBars) && shownHoped == roulette.selectedRoom) return;
  if (!sameSet || rows.size() != roulette.roomBars.size()) {
    // Another set of rooms: the rows are made again (the description panel stays, it is moved).
    for (RowWidgets& w : rows) w.button->Detach();
    rows.clear();
    for (size_t i = 0; i < roulette.roomBars.size(); ++i) rows.push_back(AddRow(*rowsHolder, i));
  }
  // Both lists have the same length here: either the rows were just made from roomBars, or the
  // test above found the sizes equal.
  for (size_t i = 0; i < rows.size(); ++i)
    SyncRow(rows[i], roulette.roomBars[i], roulette.roomBars[i].type == roulette.selectedRoom);
  shownRows = roulette.roomBars;
  shownHoped = roulette.selectedRoom;
  // The description keeps its place under its row whatever happened to the rows.
  shownDescription.afterRow = static_cast<size_t>(-1);
  // The spoiled position also makes SyncDescription treat an open description as moved, so a
  // change in the rows can scroll it into view again.
  ResizeList();
  rowsHolder->MarkDirty();
}

void RouletteUI::SyncRow(RowWidgets& w, const RouletteRow& row, bool hoped) {
  const std::string key = RouletteRow::NameKey(row.type);
  w.button->textKey = key;
  w.button->name = "Row" + std::string(key);
  w.name->textKey = key;
  w.name->SetText(Tr(key));
  w.chance->SetText(row.ProbabilityText());
  w.cards->SetText(row.QuantityText());
  w.cards->style.color = row.hasCard ? INK : MUTED;
  w.face->color = RowFace(row.color);
  w.swatch->color = WithAlpha(row.color);
  w.picture->spriteId = row.image;
  w.picture->active = !row.image.empty();
  // The hoped-for row wears the gold face.
  w.face->spriteId = hoped ? "ui/button-primary" : "ui/button";
  // Copied for the listener, which outlives this call and must not hold a reference into a list
  // the roulette may replace.
  const RoomType type = row.type;
  // Row widgets are reused, so without this the listeners would pile up and one click would queue
  // several picks.
  w.button->RemoveAllListeners();
  w.button->AddListener(
      [this, type] { ctx.game.actions.Enqueue(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(type)}); });
  w.button->tooltip = [key, hasSector = row.hasSector] {
    // A row without a sector stands for cards only: the wheel cannot land there.
    return hasSector ? TooltipText{} : Explained(key, "TOOLTIP_ROOM_NOT_ON_WHEEL");
  };
  w.button->MarkDirty();
}

// Adds up the visible children by hand to give the scroll content its height. Three rows of 60 and
// a description of 200 make 380, plus three gaps of 8, so 404. With nothing visible the gap count
// is held at 0 instead of going to -1.
void RouletteUI::ResizeList() {
  if (!scroll) return;
  float height = 0;
  int shown = 0;
  for (const auto& child : rowsHolder->Children()) {
    if (!child->active) continue;
    height += child->PreferredSize(1);
    ++shown;
  }
  height += ROW_SPACING * static_cast<float>(std::max(0, shown - 1));
  if (SetIfChanged(scroll->content->layout.preferredHeight, height)) scroll->MarkDirty();
}

void RouletteUI::SyncDescription(bool force) {
  const RoomDescriptionPanel& state = Wheel().description;
  if (!force && SameDescription(state, shownDescription)) return;
  // Worked out before the stored copy is overwritten, since afterwards there would be nothing left
  // to compare.
  const bool moved = state.afterRow != shownDescription.afterRow || state.shown != shownDescription.shown;
  shownDescription = state;
  description->active = state.shown;
  if (state.shown) {
    // Directly under the row it describes.
    const size_t after = std::min(state.afterRow, rows.empty() ? 0 : rows.size() - 1);
    if (!rows.empty()) {
      // The index is where it ends up: taken from above its row, the row moves up one place as it goes.
      const int row = rows[after].button->SiblingIndex();
      // With the description at 0 and its row at 3, removal shifts the row to 2 and the
      // description goes to 3. With the description at 5 and the row at 2, nothing before it
      // shifts and it also goes to 3.
      description->SetSiblingIndex(description->SiblingIndex() < row ? row : row + 1);
    }
    descriptionText->SetText(state.text);
    const bool hasCard = state.card.quantity > 0;
    cardButton->active = state.buttonShown;
    cardButton->SetInteractable(state.buttonPressable);
    // Null when there is no card to play or its id finds no entry; the picture is then switched
    // off.
    const CardInfo* info = hasCard ? ctx.game.Content().FindCard(state.card.id) : nullptr;
    cardPicture->spriteId = info ? info->image : std::string();
    cardPicture->active = info != nullptr;
    cardCaption->SetText(hasCard ? GameText().RoomCardButton(state.card.titleKey) : state.buttonCaption);
    cardCaption->textKey = hasCard ? "REVEAL" : "INVENTORY_NO_CARDS";
    cardButton->textKey = cardCaption->textKey;
    // Without a card there is no picture: the caption sits in the middle.
    const float left = (hasCard ? CARD_PICTURE_ROOM : CARD_PICTURE_ROOM / 2) + ButtonKind::LABEL_MARGIN;
    // The 76 units of picture room are split into 38 on both sides when there is no card, so the
    // caption keeps its width and is merely centred.
    const float right = (hasCard ? 0 : CARD_PICTURE_ROOM / 2) + ButtonKind::LABEL_MARGIN;
    cardCaption->rect = RectTransform::Stretch(left, 4, right, 4);
  }
  if (moved || force) ResizeList();
  description->MarkDirty();
  // A row picked near the bottom shows its description without a scroll, once the list has its new layout.
  if (moved && state.shown) revealDescription = 2;
}

// SyncDescription sets the counter to 2. The same Refresh lowers it to 1 and returns; the next one
// reaches 0 and scrolls. The request is then spent, even if one of the tests below ends the call.
void RouletteUI::RevealDescription() {
  // The rectangles are the last layout's: the tick after the change has them.
  if (revealDescription == 0 || --revealDescription > 0) return;
  if (!scroll || !scroll->viewport || !description->active) return;
  const Rect box = description->WorldRect(), view = scroll->viewport->WorldRect();
  // Canvas space is y up: a box below the view's bottom edge needs the content moved up by the gap.
  const float below = view.y - box.y;
  const float range = scroll->ScrollRange();
  // Nothing to do if the lower edge is already in view. The range test also guards the division
  // further down.
  if (below <= 0 || range <= 0) return;
  // With a gap of 60, a current offset of 30 and a range of 200, the target is 60 + 30 + 8 = 98
  // and the position 0.51. The limit stops the list at its end.
  const float offset = std::min(range, scroll->Offset() + below + ROW_SPACING);
  scroll->SetVerticalNormalizedPosition(1.0f - offset / range);
}

void RouletteUI::FitDescription() {
  // As tall as its text and its button: only a new text or a new width can change that.
  if (!description->active) return;
  const float width = descriptionText->WorldRect().w;
  // The width is zero until a layout has run; returning without storing anything lets a later
  // Refresh try again.
  if (width <= 0 || (width == measuredWidth && descriptionText->GetText() == measuredText)) return;
  measuredWidth = width;
  measuredText = descriptionText->GetText();
  // The text's own margins take 116 of the 118 added. A text 60 high needs 178, while one 20 high
  // would need 138 and gets the minimum of 150.
  const float wanted = std::max(DESCRIPTION_MIN_HEIGHT, descriptionText->PreferredSize(1) + DESCRIPTION_CHROME);
  if (!SetIfChanged(description->layout.preferredHeight, wanted)) return;
  ResizeList();
  description->MarkDirty();
}

void RouletteUI::SyncControls() {
  const Roulette& roulette = Wheel();
  if (SetIfChanged(shownLuck, roulette.playerLuckText)) luckText->SetText(shownLuck);
  if (SetIfChanged(shownSpecial, roulette.specialRollText)) specialText->SetText(shownSpecial);
  if (specialToggle->IsOn() != roulette.isSpecialRoll) specialToggle->SetIsOn(roulette.isSpecialRoll, false);
  // The switch can always be turned off again; on needs more than one roll.
  const bool switchLive = roulette.controlsEnabled && (roulette.isSpecialRoll || roulette.SpecialRollUsable());
  if (specialToggle->interactable != switchLive) specialToggle->SetInteractable(switchLive);
  const bool backLive = roulette.BackUsable();
  if (backButton->interactable != backLive) backButton->SetInteractable(backLive);
  // Live when the wheel is neither locked nor blocked, and also while a normal spin turns,
  // whatever the lock says, so that it can be cut short. A special spin on a locked wheel leaves
  // it dead. The button and the wheel itself share this value.
  const bool spinLive =
      (!roulette.isLocked && !roulette.isBlocked) || (roulette.isRotating && !roulette.isSpecialSpin);
  if (spinButton->interactable != spinLive) spinButton->SetInteractable(spinLive);
  if (wheelButton->interactable != spinLive) wheelButton->SetInteractable(spinLive);
}

void RouletteUI::SyncResult() {
  const bool wanted = Wheel().resultPopup.shown;
  // A popup still fading out from the last result counts as active, so it is tested separately and
  // shown again.
  if (wanted && (!resultPopup.IsActive() || resultPopup.IsFadingOut())) {
    resultPopup.Show(true);
  } else if (!wanted && resultPopup.IsOpen()) {
    // RoomRolledPopup::Refresh closes itself on the same flag; the open test keeps whichever comes
    // second from hiding it again.
    resultPopup.Hide(true);
  }
}

// The buttons, the wheel and the key all end here. The key does not pass the live test in
// SyncControls, so a spin can be queued while the wheel is locked or blocked.
void RouletteUI::Spin() {
  // A dialog over the wheel (a card's question, the second chance's choice) has the keys.
  if (ctx.game.ui.TopDialog()) return;
  ctx.game.actions.Enqueue(ActionNames::SPIN_ROULETTE);
}

void RouletteUI::Update(bool cancelPressed) {
  if (!manager || manager->activePopupsNum != 0) return;
  // Cancel wins when both keys come in the same tick, even if going back is not possible just
  // then.
  if (cancelPressed) {
    if (Wheel().BackUsable()) ctx.game.actions.Enqueue(ActionNames::ROULETTE_BACK);
  } else if (ctx.input.WasPressed(SPIN_INPUT)) {
    Spin();
  }
}

}  // namespace cryptmoor
