/*
 * Lays out the inventory window and keeps its two card grids, filter tabs and detail area in step
 * with one CardPanelModel. Build creates the widgets and registers the grids and the detail area
 * with the panel; a tab press goes through SetFilter, which changes the model, refreshes the panel
 * and lets PlaceList move the list. UpdateData refreshes without a condition, while Refresh places
 * the list again only when the panel reports a change. The widgets belong to the tree, so the raw
 * pointers kept here hold only until the next Build replaces them.
 */
#include "ui/screens/InventoryPopup.h"

#include "core/game/Game.h"
#include "input/KeyBindings.h"
#include "platform/SetIfChanged.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/UIManager.h"
#include "ui/screens/CardDetailView.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// The grids of the inventory context: the equipment slots, then the list.
constexpr size_t SLOTS = 0;
constexpr size_t LIST = 1;

struct Filter {
  const char* key;
  std::optional<CardType> type;
};
// Each entry fills one element of filterToggles, which has room for four, so that array has to
// grow with this table. An entry without a type stands for no restriction.
constexpr Filter FILTERS[] = {{"INVENTORY_FILTER_ALL", std::nullopt},
                              {"INVENTORY_FILTER_ITEMS", CardType::Consumable},
                              {"INVENTORY_FILTER_EQUIP", CardType::Equipment},
                              {"INVENTORY_FILTER_CARDS", CardType::Room}};

// The key serves as widget name, caption term and textKey at once. The caption shrinks from the
// kind's font size down to 14, so a long translation still fits between the margins.
Toggle& AddFilterToggle(Widget& parent, const std::string& key, ToggleGroup& group, const ButtonKind& kind) {
  Toggle& t = parent.Add<Toggle>(key);
  t.layout.preferredWidth = kind.Width();
  t.layout.preferredHeight = 70;
  AddToggleFaces(t, "ui/tab", platform::Color{0.7f, 0.66f, 0.62f, 1}, "ui/button-primary");
  Text& label = AddTerm(t, key, kind.fontSize, INK, kind.face);
  label.style.bold = kind.bold;
  label.autoSize = true;
  label.maxFontSize = kind.fontSize;
  label.minFontSize = 14;
  label.rect = RectTransform::Stretch(ButtonKind::LABEL_MARGIN, 0, ButtonKind::LABEL_MARGIN, 0);
  t.textKey = key;
  t.SetGroup(&group);
  t.Refresh();
  return t;
}

}  // namespace

// The header declares model before panel, so the model is already constructed when the panel
// receives it, and it is destroyed after the panel. Keep that order.
InventoryPopup::InventoryPopup(ViewContext& context)
    : PopupView(context, "InventoryPopup"), panel(context.game, model) {
  showTime = 0.2f;
  hideTime = 0.15f;
}

InventoryPopup::~InventoryPopup() {
  // The toggles go with the tree; the group must not outlive its links to them.
  for (Toggle* t : filterToggles)
    if (t) t->SetGroup(nullptr);
}

void InventoryPopup::Build(Widget& root, bool portrait) {
  panel.Clear();
  // A rebuild has freed the old toggles already (each left its group as it went).
  filterToggles = {};
  filters = std::make_unique<ToggleGroup>();
  AddBlocker(root, 0.55f);
  const Vec2 size = portrait ? Vec2{1040, 1840} : Vec2{1860, 1030};
  Image& frame = AddSolidPanel(root, RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
  Text& title = AddTerm(frame, "LABEL_INVENTORY_POPUP", 56, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -18}, {900, 84});
  Button& close = AddIconButton(frame, "ui/close", "CLOSE", ctx.bindings.KeyLabel("Inventory"));
  close.rect = RectTransform::At({1, 1}, {1, 1}, {-22, -20}, {80, 80});
  close.AddListener([this] { Hide(true); });

  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "inventoryFilter");
  auto& tabs = frame.Add<BoxLayoutGroup>("Filters", false);
  tabs.spacing = 10;
  tabs.childAlignment = portrait ? ChildAlignment::MiddleCenter : ChildAlignment::MiddleLeft;
  tabs.rect = TopBand(40, portrait ? 40 : 480, 112, 70);
  for (size_t i = 0; i < std::size(FILTERS); ++i) {
    Toggle& t = AddFilterToggle(tabs, FILTERS[i].key, *filters, kind);
    const std::optional<CardType> type = FILTERS[i].type;
    // Restores the tab for the filter the model already has, so a rebuild keeps the player's
    // choice. It comes before AddListener, so restoring does not run SetFilter, which would drop
    // the selection.
    t.SetIsOn(model.Filter().type == type, false);
    t.AddListener([this, type](bool on) {
      if (on) SetFilter(type);
    });
    filterToggles[i] = &t;
  }

  // The grids on the left (top), the action panel on the right (bottom in portrait).
  const float gridsTop = 206;
  const float detailRoom = portrait ? 640 : 0;
  // The money and capacity lines span 16 to 76 above detailRoom, so a list that ends at 84 clears
  // them by 8.
  const float bottomLine = 84;
  // In landscape the grids end at 1860 - 470 = 1390 and the detail column starts at 1860 - 440 =
  // 1420, which leaves a gap of 30.
  const float gridsRight = portrait ? 30 : 470;
  Widget& slots = frame.Add<Widget>("SlotsArea");
  const float slotHeight = portrait ? 170 : 180;
  slots.rect = TopBand(40, gridsRight, gridsTop, slotHeight);
  CardGridLook slotLook;
  slotLook.columns = 6;
  slotLook.cell = portrait ? Vec2{150, 160} : Vec2{164, 170};
  slotLook.spacing = portrait ? 10 : 14;
  slotLook.scrolls = false;
  panel.AddGrid(SLOTS, slots, "Equipment", slotLook);

  Widget& list = frame.Add<Widget>("ListArea");
  // In landscape this is 206 + 180 + 16 = 402, in portrait 206 + 170 + 16 = 392. PlaceList
  // switches between this value and listTopAlone.
  listTopWithSlots = gridsTop + slotHeight + 16;
  listTopAlone = gridsTop;
  list.rect = RectTransform::Stretch(40, bottomLine + detailRoom, gridsRight, listTopWithSlots);
  listArea = &list;
  // Has to agree with the rect just set. PlaceList compares against it, and a stale false would
  // make it skip the move after a rebuild under a filter that hides the slots.
  slotsShown = true;
  CardGridLook listLook;
  listLook.columns = portrait ? 4 : 6;
  listLook.cell = portrait ? Vec2{224, 224} : Vec2{184, 184};
  listLook.spacing = 12;
  CardGridView& cards = panel.AddGrid(LIST, list, "Cards", listLook);

  // Money and capacity under the grids.
  RectTransform moneyRect = RectTransform::At({0, 0}, {0, 0}, {44, detailRoom + 16}, {300, 60});
  cards.moneyText = &AddInfoLine(frame, "ui/gold", "GOLD", moneyRect);
  RectTransform itemsRect = RectTransform::At({0, 0}, {0, 0}, {380, detailRoom + 16}, {520, 60});
  cards.itemsText = &AddInfoLine(frame, "ui/inventory", "CAPACITY", itemsRect);

  Widget& detail = frame.Add<Widget>("DetailArea");
  detail.rect = portrait ? RectTransform::Stretch(30, 30, 30, size.y - detailRoom + 10)
                         : RectTransform::Stretch(size.x - 440, 36, 40, gridsTop - 80);
  panel.SetDetail(detail, !portrait);
  panel.Sync();
}

void InventoryPopup::Show(bool isFading) {
  // The markers belong to the map the player was looking at.
  ctx.game.ui.MapModes().EndModes();
  PopupView::Show(isFading);
}

void InventoryPopup::Hide(bool isFading) {
  model.Deselect();
  PopupView::Hide(isFading);
}

void InventoryPopup::UpdateData() {
  panel.Refresh();
  PlaceList();
}

void InventoryPopup::Refresh() {
  if (panel.RefreshIfChanged()) PlaceList();
}

// The selection goes with the old filter, so no card stays selected that the new list may leave
// out. PlaceList comes after the refresh, as in the other callers, because it reads the model's
// grids.
void InventoryPopup::SetFilter(std::optional<CardType> type) {
  model.SetFilter(type);
  model.Deselect();
  panel.Refresh();
  PlaceList();
}

void InventoryPopup::PlaceList() {
  // Without the slots (a filter that shows no equipment) the list takes their place too.
  const bool shown = !model.Grids().empty() && model.Grid(SLOTS).shown;
  if (!listArea || shown == slotsShown) return;
  slotsShown = shown;
  const Vec2 offsetMax = listArea->rect.OffsetMax();
  // Offsets from the top anchor run downwards as negative numbers, so a list top of 402 becomes
  // -402. The other three edges keep their values.
  listArea->rect.SetOffsets(listArea->rect.OffsetMin(), {offsetMax.x, -(shown ? listTopWithSlots : listTopAlone)});
  listArea->MarkDirty();
}

}  // namespace cryptmoor
