/*
 * Shows the skill tree with a detail area for the selected skill, and lets the player spend points
 * there. Build creates the widgets once per layout: BuildTree places nodes and connectors on
 * scaled boards, and BuildDetail prepares enough lines for any skill. From then on the model is
 * refreshed and Apply copies its state onto the stored views, matching them by skill. Selecting a
 * node redraws at once, while learning just sends an action and the redraw follows when Refresh
 * sees the count of applied actions move.
 */
#include "ui/screens/SkillsPopup.h"

#include "core/EnumNames.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/KeyBindings.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/screens/FitBoard.h"
#include "ui/screens/Theme.h"

#include <algorithm>
#include <map>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// The tree's own units are the content's node positions; a node is this big in them.
constexpr float NODE = 120;
constexpr float LINE = 9;
// The share of a tall window's panel under the tree that the chosen skill's words take.
constexpr float PORTRAIT_DETAIL = 0.48f;
// Room around the outermost nodes for the price badges above and the pips below.
constexpr Vec2 MARGIN{NODE / 2 + 30, NODE / 2 + 50};

platform::Color Grey(float value, float alpha = 1.0f) {
  return {value, value, value, alpha};
}

// A part of a node placed by fractions of the node, so that it scales with the board.
RectTransform Part(Vec2 from, Vec2 to) {
  RectTransform r;
  r.anchorMin = from;
  r.anchorMax = to;
  // With no size of its own the part is exactly its anchor span, which may reach outside the
  // parent: -0.1 to 1.1 of a 120-unit node is 144 units, 12 beyond it on either side.
  r.sizeDelta = {0, 0};
  return r;
}

// The tree's colours on this interface's dark wood: lines that are not learned yet must still read.
SkillTreeLook Look() {
  SkillTreeLook look;
  look.lineDeselectColor = {112, 100, 88, 255};
  return look;
}

}  // namespace

SkillsPopup::SkillsPopup(ViewContext& context) : PopupView(context, "SkillsPopup"), model(Look()) {
  showTime = 0.25f;
  hideTime = 0.2f;
}

void SkillsPopup::Build(Widget& root, bool portrait) {
  // These lists hold raw pointers to the widgets of the previous layout. They are emptied first so
  // that Apply cannot reach a widget that is no longer part of the popup, and so that entries do
  // not pile up.
  nodes.clear();
  lines.clear();
  properties.clear();
  rows.clear();
  AddBlocker(root, 0.6f);
  Image& panel = AddPanel(root);
  panel.color.a = 1;
  panel.rect = portrait ? RectTransform::Stretch(20, 20, 20, 20) : RectTransform::Stretch(36, 28, 36, 28);

  Text& title = AddTerm(panel, "LABEL_SKILLS_POPUP", 60, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -18}, {700, 96});
  points = &AddText(panel, "", portrait ? 36 : 34, INK, FontFace::Body, TextAlign::Left);
  points->name = "SkillPoints";
  points->style.bold = true;
  points->rect = RectTransform::At({0, 1}, {0, 1}, {48, -30}, {portrait ? 320.0f : 520.0f, 72});
  points->raycastTarget = true;
  points->tooltip = [] { return TooltipText{Tr("LABEL_POINTS"), Tr("SKILL_GENERAL_DESCRIPTION"), {}}; };
  Button& close = AddIconButton(panel, "ui/close", "CLOSE", ctx.bindings.KeyLabel("Skills tree"));
  close.rect = RectTransform::At({1, 1}, {1, 1}, {-24, -20}, {84, 84});
  close.AddListener([this] { Hide(true); });

  Widget& tree = panel.Add<Widget>("Tree");
  Widget& detail = panel.Add<Widget>("Detail");
  if (portrait) {
    // The tree's two bands take half the height: its nodes stay big enough to read and to tap.
    tree.rect.anchorMin = {0, PORTRAIT_DETAIL};
    tree.rect.anchorMax = {1, 1};
    tree.rect.SetOffsets({8, 0}, {-8, -110});
    detail.rect.anchorMin = {0, 0};
    detail.rect.anchorMax = {1, PORTRAIT_DETAIL};
    detail.rect.SetOffsets({30, 30}, {-30, -10});
  } else {
    // The tree stops 360 above the panel's bottom edge and the detail area reaches up to 350,
    // which leaves a gap of 10 between them.
    tree.rect = RectTransform::Stretch(24, 360, 24, 116);
    detail.rect.anchorMin = {0, 0};
    detail.rect.anchorMax = {1, 0};
    detail.rect.SetOffsets({36, 30}, {-36, 350});
  }
  BuildTree(tree, portrait ? 2 : 1);
  BuildDetail(detail, portrait);
  // The largest 64-bit value stands for "nothing drawn yet": the next Refresh finds a different
  // count and fills the new widgets.
  appliedSeen = ~0ull;
}

// Works in passes: group the skills by root, give the roots to bands, measure each band, create
// the boards at one common size, then place the connectors and nodes. The measuring has to be
// finished before anything is placed, since positions depend on the common size.
void SkillsPopup::BuildTree(Widget& area, int bands) {
  // The nodes and lines are the content's; their looks come with every refresh.
  model.Refresh(ctx.game.Content(), nullptr);
  // Each branch belongs to the band of its root: the roots from left to right, split evenly over the bands.
  // A tall window stacks the branches in two bands, so the nodes are drawn twice as big as in one wide row.
  std::map<SkillType, const SkillNodeModel*> byType;
  // The map and the list of roots point into model.nodes, so the model must not be refreshed again
  // while this method runs.
  for (const SkillNodeModel& node : model.nodes) byType[node.skill] = &node;
  auto rootOf = [&](SkillType skill) {
    // Climbs from parent to parent and stops at a skill that has none or whose parent is not among
    // the nodes. The limit of 64 steps keeps a loop in the content's parent links from hanging the
    // game.
    for (int guard = 0; guard < 64; ++guard) {
      const auto it = byType.find(skill);
      if (it == byType.end() || it->second->parent == SkillType::None || !byType.count(it->second->parent)) break;
      skill = it->second->parent;
    }
    return skill;
  };
  std::vector<const SkillNodeModel*> roots;
  for (const SkillNodeModel& node : model.nodes)
    if (rootOf(node.skill) == node.skill) roots.push_back(&node);
  std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->position.x < b->position.x; });
  // There are no more bands than roots, so no band is left without a branch, and at least one even
  // when the tree is empty.
  bands = std::clamp(bands, 1, std::max(1, static_cast<int>(roots.size())));
  std::map<SkillType, int> bandOfRoot;
  // Integer division keeps neighbouring roots together: five roots over two bands give 0, 0, 0, 1,
  // 1, so the left three share the first band. The division by the root count is reached only when
  // there is a root.
  for (size_t i = 0; i < roots.size(); ++i)
    bandOfRoot[roots[i]->skill] = static_cast<int>(i * static_cast<size_t>(bands) / roots.size());
  // A skill whose climb does not end at a listed root falls back to the first band.
  auto bandOf = [&](SkillType skill) {
    const auto it = bandOfRoot.find(rootOf(skill));
    return it == bandOfRoot.end() ? 0 : it->second;
  };

  struct Band {
    FitBoard* nodes = nullptr;
    FitBoard* lines = nullptr;
    Vector2 lo, hi;
  };
  std::vector<Band> boards(static_cast<size_t>(bands));
  for (int b = 0; b < bands; ++b) {
    Band& band = boards[static_cast<size_t>(b)];
    bool first = true;
    for (const SkillNodeModel& node : model.nodes) {
      if (bandOf(node.skill) != b) continue;
      // The first node sets both corners by itself. Starting from zero would stretch the bounds to
      // the origin even when the whole branch lies far from it.
      band.lo =
          first ? node.position : Vector2{std::min(band.lo.x, node.position.x), std::min(band.lo.y, node.position.y)};
      band.hi =
          first ? node.position : Vector2{std::max(band.hi.x, node.position.x), std::max(band.hi.y, node.position.y)};
      first = false;
    }
    FitBoard& fit = area.Add<FitBoard>(bands == 1 ? std::string("Board") : "Board" + std::to_string(b + 1));
    fit.rect = RectTransform::Stretch();
    // Anchors count upwards, so the index is turned round to put band 0 on top: with two bands it
    // spans 0.5 to 1 and band 1 spans 0 to 0.5.
    fit.rect.anchorMin = {0, 1.0f - static_cast<float>(b + 1) / static_cast<float>(bands)};
    fit.rect.anchorMax = {1, 1.0f - static_cast<float>(b) / static_cast<float>(bands)};
    band.nodes = &fit;
    // Every connector's lines sit in one holder under the nodes, placed in the board's units too; a
    // connector drawn beneath the others goes first in it.
    FitBoard& lineBoard = fit.Add<FitBoard>("Connectors");
    lineBoard.rect = RectTransform::Stretch();
    band.lines = &lineBoard;
  }
  // Every band is as big as the biggest, each branch centred in its own: the nodes of both are one size.
  Vec2 design{0, 0};
  for (const Band& band : boards)
    design = {std::max(design.x, band.hi.x - band.lo.x + 2 * MARGIN.x),
              std::max(design.y, band.hi.y - band.lo.y + 2 * MARGIN.y)};
  // The connector board gets the same design size as the node board around it, so both scale alike
  // and the lines meet the nodes.
  for (Band& band : boards) band.nodes->designSize = band.lines->designSize = design;
  // Moves a content position so that the middle of its band lands in the middle of the board. If
  // the bands are 600 and 400 wide, the design width is 600 + 2 * 90 = 780: the leftmost node of
  // the wide band sits at 90, that of the narrow one at 190.
  auto at = [&](int b, Vector2 p) {
    const Band& band = boards[static_cast<size_t>(b)];
    return Vec2{p.x - (band.lo.x + band.hi.x) / 2 + design.x / 2, p.y - (band.lo.y + band.hi.y) / 2 + design.y / 2};
  };

  for (const SkillConnector& connector : model.connectors) {
    ConnectorView view;
    view.child = connector.child;
    // A connector goes to the board of its child. The parent has the same root and thus the same
    // band, so the lines do not have to cross between boards.
    const int b = bandOf(connector.child);
    for (const ConnectorLine& line : connector.lines) {
      Image& piece = AddImage(*boards[static_cast<size_t>(b)].lines, "", ToColor(connector.color), ImageType::Simple);
      // Each piece is longer by one line width, 4.5 at either end, so a horizontal and a vertical
      // piece that meet at a corner fill it without a notch.
      const Vec2 size = line.vertical ? Vec2{LINE, line.length + LINE} : Vec2{line.length + LINE, LINE};
      piece.rect = RectTransform::At({0, 0}, {0.5f, 0.5f}, at(b, line.center), size);
      piece.raycastTarget = false;
      view.lines.push_back(&piece);
    }
    lines.push_back(std::move(view));
  }

  for (const SkillNodeModel& node : model.nodes) {
    NodeView view;
    view.skill = node.skill;
    const int b = bandOf(node.skill);
    Button& button = boards[static_cast<size_t>(b)].nodes->Add<Button>(std::string(EnumName(node.skill)));
    button.rect = RectTransform::At({0, 0}, {0.5f, 0.5f}, at(b, node.position), {NODE, NODE});
    const std::string key = "SKILL_NAME_" + EnumUpperName(node.skill);
    button.tooltipKey = key;
    // The closures keep the skill itself, not a reference to the node, because a model refresh may
    // replace the node objects while the buttons live on.
    const SkillType skill = node.skill;
    button.tooltip = [this, skill] { return NodeTooltip(skill); };
    button.AddListener([this, skill] { Select(skill); });
    Image& frame = AddImage(button, "ui/slot", GOLD);
    frame.rect = Part({-0.1f, -0.1f}, {1.1f, 1.1f});
    frame.raycastTarget = false;
    frame.active = false;
    view.frame = &frame;
    Image& face = AddImage(button, "ui/button");
    face.raycastTarget = true;
    button.targetGraphic = &face;
    view.face = &face;
    Image& picture = AddImage(button, node.picture, platform::Color::White(), ImageType::Simple);
    picture.rect = Part({0.1f, 0.1f}, {0.9f, 0.9f});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    view.picture = &picture;
    // Level pips in a row under the node.
    const size_t count = node.pips.size();
    const float width = 0.17f, gap = 0.07f;
    // Centres the row of pips under the node. Three pips take 3 * 0.17 + 2 * 0.07 = 0.65 of its
    // width, so they start at 0.175, 0.415 and 0.655 and end at 0.825.
    const float start = 0.5f - (static_cast<float>(count) * width + static_cast<float>(count - 1) * gap) / 2;
    for (size_t i = 0; i < count; ++i) {
      const float x = start + static_cast<float>(i) * (width + gap);
      Image& pip = AddImage(button, "ui/circle", Grey(0.6f, 0.5f), ImageType::Simple);
      pip.rect = Part({x, -0.25f}, {x + width, -0.08f});
      pip.raycastTarget = false;
      view.pips.push_back(&pip);
    }
    // The price of the next level, on a badge at the top-right corner.
    Widget& price = button.Add<Widget>("Price");
    price.rect = Part({0.66f, 0.66f}, {1.16f, 1.16f});
    view.price = &price;
    // The badge is stacked from the back: the gold border of a selected node, the rim in the
    // price's colour, the dark disc, then the number. The disc's inset of 0.12 is what leaves the
    // rim visible as a ring, so the order of creation matters.
    Image& border = AddImage(price, "ui/circle", GOLD, ImageType::Simple);
    border.rect = Part({-0.16f, -0.16f}, {1.16f, 1.16f});
    border.raycastTarget = false;
    border.active = false;
    view.priceBorder = &border;
    Image& rim = AddImage(price, "ui/circle", platform::Color::White(), ImageType::Simple);
    rim.raycastTarget = false;
    view.priceRim = &rim;
    Image& inner = AddImage(price, "ui/circle", platform::Color::Rgb8(28, 22, 18), ImageType::Simple);
    inner.rect = Part({0.12f, 0.12f}, {0.88f, 0.88f});
    inner.raycastTarget = false;
    Text& priceText = AddText(price, "", 34, Grey(0.7f));
    priceText.name = "Price:" + std::string(EnumName(node.skill));
    priceText.style.bold = true;
    priceText.rect = Part({0.1f, 0.1f}, {0.9f, 0.9f});
    priceText.autoSize = true;
    priceText.minFontSize = 8;
    priceText.maxFontSize = 34;
    view.priceText = &priceText;
    nodes.push_back(std::move(view));
  }
}

// Creates the detail area without any text; Apply writes it for whichever skill is selected.
// Words, levels and the learn button are stacked in portrait and stand side by side in landscape.
void SkillsPopup::BuildDetail(Widget& area, bool portrait) {
  Image& inset = AddImage(area, "", platform::Color{0.03f, 0.02f, 0.02f, 0.45f}, ImageType::Simple);
  inset.raycastTarget = false;
  const float textSize = portrait ? 36 : 30;
  auto addLine = [&](Widget& parent, float size, platform::Color color, FontFace face = FontFace::Body,
                     TextAlign align = TextAlign::Left) -> Text& {
    Text& t = AddText(parent, "", size, color, face, align);
    t.autoSize = true;
    t.minFontSize = 16;
    t.maxFontSize = size;
    return t;
  };
  // The level rows are made for the skill with the most levels, so changing the selection hides or
  // shows rows and does not build new ones. The count starts at 1, which leaves one row even if
  // the content has no skills.
  const int32_t maxLevel = [&] {
    int32_t most = 1;
    for (const auto& skill : ctx.game.Content().skillsInfo) most = std::max(most, skill->MaxLevel());
    return most;
  }();

  Widget& words = area.Add<Widget>("Words");
  Widget& levels = area.Add<BoxLayoutGroup>("Levels", true);
  Widget& action = area.Add<Widget>("Learn");
  if (portrait) {
    words.rect.anchorMin = {0, 0.52f};
    words.rect.anchorMax = {1, 1};
    words.rect.SetOffsets({28, 0}, {-28, -14});
    levels.rect.anchorMin = {0, 0.2f};
    levels.rect.anchorMax = {1, 0.52f};
    levels.rect.SetOffsets({28, 0}, {-28, 0});
    action.rect.anchorMin = {0, 0};
    action.rect.anchorMax = {1, 0.2f};
    action.rect.SetOffsets({28, 10}, {-28, -10});
  } else {
    words.rect.anchorMin = {0, 0};
    words.rect.anchorMax = {0.38f, 1};
    words.rect.SetOffsets({28, 18}, {0, -14});
    levels.rect.anchorMin = {0.4f, 0};
    levels.rect.anchorMax = {0.76f, 1};
    levels.rect.SetOffsets({0, 24}, {0, -24});
    action.rect.anchorMin = {0.77f, 0};
    action.rect.anchorMax = {1, 1};
    action.rect.SetOffsets({0, 20}, {-20, -20});
  }

  auto& column = words.Add<BoxLayoutGroup>("Column", true);
  column.rect = RectTransform::Stretch();
  column.spacing = 4;
  column.childForceExpandWidth = true;
  name = &addLine(column, portrait ? 52 : 44, GOLD, FontFace::Title);
  name->layout.preferredHeight = portrait ? 76 : 62;
  description = &addLine(column, textSize, INK);
  description->style.valign = TextVAlign::Top;
  description->layout.preferredHeight = portrait ? 150 : 130;
  // In landscape the kind lines sit at the bottom of the column; in portrait right under the words.
  if (!portrait) description->layout.flexibleHeight = 1;
  // These are slots for the optional property lines of the selected skill; Apply hides those it
  // has no text for.
  for (int i = 0; i < 3; ++i) {
    Text& line = addLine(column, portrait ? 30 : 26, MUTED);
    line.layout.preferredHeight = portrait ? 44 : 36;
    properties.push_back(&line);
  }

  // The cast is valid because levels was created above as a BoxLayoutGroup and is merely held by
  // its base type.
  auto& list = static_cast<BoxLayoutGroup&>(levels);
  list.spacing = 8;
  list.childForceExpandWidth = true;
  list.childAlignment = portrait ? ChildAlignment::UpperLeft : ChildAlignment::MiddleLeft;
  for (int32_t i = 0; i < maxLevel; ++i) {
    RowView row;
    auto& line = list.Add<BoxLayoutGroup>("Level" + std::to_string(i + 1), false);
    line.spacing = 14;
    // Short and long level texts start at the same place.
    line.childAlignment = ChildAlignment::MiddleLeft;
    line.layout.preferredHeight = portrait ? 84 : 76;
    line.childForceExpandHeight = true;
    row.row = &line;
    row.title = &addLine(line, textSize, INK);
    row.title->style.bold = true;
    row.title->wrap = false;
    // Titles keep a fixed font size and width, unlike the values beside them, so that the level
    // names look alike and the values line up in one column.
    row.title->autoSize = false;
    row.title->layout.preferredWidth = portrait ? 220 : 190;
    row.value = &addLine(line, textSize, INK);
    row.value->minFontSize = 22;
    row.value->layout.flexibleWidth = 1;
    rows.push_back(row);
  }

  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "screen");
  learn = &AddButton(action, "LEARN", true, kind);
  learn->rect = portrait ? RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -4}, {kind.Width() + 60, 104})
                         : RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 36}, {kind.Width() + 20, 100});
  learn->AddListener([this] { Learn(); });
  // The tooltip reads the model when it is asked for, so it follows the current selection without
  // being set again.
  learn->tooltip = [this] { return TooltipText{model.detail.learnText, model.detail.learnCaption, {}}; };
  caption = &addLine(action, portrait ? 30 : 26, NEGATIVE, FontFace::Body, TextAlign::Center);
  caption->name = "LearnCaption";
  // The caption hangs under the button. In portrait the button ends 108 below the top and the
  // caption starts at 116; in landscape the button's lower edge is at 36 - 50 = -14 and the
  // caption's top at -24.
  caption->rect = portrait ? RectTransform::Stretch(0, 0, 0, 116)
                           : RectTransform::At({0.5f, 0.5f}, {0.5f, 1}, {0, -24}, {kind.Width() + 80, 110});
}

// The tutorial is told after the base class has started showing the popup, and on every call of
// Show, not just the first.
void SkillsPopup::Show(bool isFading) {
  PopupView::Show(isFading);
  ctx.game.Manager().OnTutorialEvent(TutorialEvent::SkillsTreeOpened);
}

// Storing the count together with the refreshed model marks these actions as drawn, so Refresh
// stays idle until another one is applied.
void SkillsPopup::UpdateData() {
  model.Refresh(ctx.game);
  appliedSeen = ctx.game.actions.AppliedCount();
  Apply();
}

void SkillsPopup::Refresh() {
  // Only an action (learning, or anything else a player did) changes what the tree shows.
  if (ctx.game.actions.AppliedCount() != appliedSeen) UpdateData();
}

// Selection is not a game action and would go unnoticed by Refresh, so it redraws here. The stored
// count is left alone, which means an action applied in the meantime still causes a full update.
void SkillsPopup::Select(SkillType skill) {
  model.Select(skill);
  model.Refresh(ctx.game);
  Apply();
}

// Nothing is redrawn here. Once the action has been applied, the changed count makes Refresh
// update the tree, the points and the detail area together.
void SkillsPopup::Learn() {
  model.Learn(ctx.game.actions);
}

void SkillsPopup::ApplyNode(NodeView& view, const SkillNodeModel& node) {
  SetTint(*view.face, ToColor(node.buttonColor));
  SetTint(*view.picture, ToColor(node.pictureColor));
  SetShown(*view.frame, node.selected);
  // The pips were created from the node as it was at build time, so the loop stops at the shorter
  // of the two lists.
  for (size_t i = 0; i < view.pips.size() && i < node.pips.size(); ++i) {
    SetShown(*view.pips[i], node.pips[i].shown);
    SetTint(*view.pips[i], ToColor(node.pips[i].color));
  }
  SetShown(*view.price, node.priceShown);
  SetShown(*view.priceBorder, node.selected);
  SetTint(*view.priceRim, ToColor(node.pricePictureColor));
  SetLabel(*view.priceText, node.priceText);
  SetTint(*view.priceText, ToColor(node.priceTextColor));
}

void SkillsPopup::Apply() {
  // Build sets this pointer before the others used below, so null means there are no widgets to
  // fill yet.
  if (!points) return;
  SetLabel(*points, model.pointsLabel + " " + model.pointsText);
  for (NodeView& view : nodes) {
    // Views are matched by skill, not by index, so the order of the model's nodes may change. A
    // view whose skill is not found keeps its last look.
    const auto it = std::find_if(model.nodes.begin(), model.nodes.end(),
                                 [&](const SkillNodeModel& n) { return n.skill == view.skill; });
    if (it != model.nodes.end()) ApplyNode(view, *it);
  }
  for (ConnectorView& view : lines) {
    const auto it = std::find_if(model.connectors.begin(), model.connectors.end(),
                                 [&](const SkillConnector& c) { return c.child == view.child; });
    if (it == model.connectors.end()) continue;
    for (Image* piece : view.lines) SetTint(*piece, ToColor(it->color));
    // The lines of a connector that is not learned lie beneath the others.
    if (view.beneath != it->beneath) {
      view.beneath = it->beneath;
      // Index 0 puts a piece before its siblings, and the very large index asks for a place after
      // them however many there are. Pieces are moved only when the state flips, not on every
      // redraw.
      for (Image* piece : view.lines) piece->SetSiblingIndex(it->beneath ? 0 : 1 << 30);
    }
  }

  const SkillDetail& detail = model.detail;
  SetLabel(*name, detail.name);
  SetLabel(*description, detail.description);
  for (size_t i = 0; i < properties.size(); ++i) {
    // The order of the tests matters: the index is checked before the element is read, and the
    // optional is known to hold a value before it is dereferenced below.
    const bool shown = detail.propertiesShown && i < detail.lines.size() && detail.lines[i].has_value();
    SetShown(*properties[i], shown);
    if (shown) SetLabel(*properties[i], *detail.lines[i]);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows beyond the selected skill's levels are hidden: with five rows built and a skill of
    // three levels, the last two disappear.
    const bool shown = detail.propertiesShown && i < detail.rows.size();
    SetShown(*rows[i].row, shown);
    if (!shown) continue;
    const SkillLevelRow& row = detail.rows[i];
    const platform::Color tone = row.tone == ConsoleMessageType::Positive ? POSITIVE : INK;
    SetLabel(*rows[i].title, row.title);
    SetLabel(*rows[i].value, row.value);
    SetTint(*rows[i].title, tone);
    SetTint(*rows[i].value, tone);
  }
  SetShown(*learn, detail.learnShown);
  if (learn->interactable != detail.learnPressable) learn->SetInteractable(detail.learnPressable);
  // The caption is a sibling of the button, not its child, so hiding the button does not hide it;
  // an empty text clears it instead.
  SetLabel(*caption, detail.learnShown ? detail.learnCaption : std::string());
}

TooltipText SkillsPopup::NodeTooltip(SkillType skill) const {
  const auto it =
      std::find_if(model.nodes.begin(), model.nodes.end(), [&](const SkillNodeModel& n) { return n.skill == skill; });
  // The node is looked up afresh each time the tooltip is asked for; a skill that is not in the
  // model gives an empty tooltip.
  if (it == model.nodes.end()) return {};
  const std::string upper = EnumUpperName(skill);
  // What the node's marks mean, in words: the level reached and the next level's price, or the lock.
  TooltipText text{Tr("SKILL_NAME_" + upper), Tr("SKILL_DESCRIPTION_" + upper), {}};
  // A node without pips counts as having one level, so at level 0 it reads "0 / 1" and not "0 /
  // 0".
  const int32_t levels = std::max<int32_t>(1, static_cast<int32_t>(it->pips.size()));
  std::string state = Tr("LEVEL") + " " + std::to_string(it->level) + " / " + std::to_string(levels);
  if (it->look == SkillNodeLook::Locked) {
    // The lock replaces the level text and takes precedence over a price. Otherwise a shown price
    // is appended: level 1 of 3 with a price of 2 gives "1 / 3 · 2" between the translated words.
    state = Tr("SKILL_UNLOCK_PARENT");
  } else if (it->priceShown) {
    state += " · " + it->priceText + " " + Tr("SKILL_POINT_SHORT");
  }
  text.body += "\n" + state;
  return text;
}

}  // namespace cryptmoor
