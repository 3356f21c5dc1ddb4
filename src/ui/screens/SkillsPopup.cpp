#include "ui/screens/SkillsPopup.h"

#include "core/EnumNames.h"
#include "core/TermKeys.h"
#include "core/game/Game.h"
#include "input/KeyBindings.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/screens/Theme.h"

#include <algorithm>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

constexpr float NODE = 110;  // a node's side at the tree's own scale
constexpr float LINE = 8;    // a connector's width

void SetColor(Image& image, platform::Color color) {
  if (image.color == color) return;
  image.color = color;
  image.MarkDirty();
}

void SetShown(Widget& widget, bool shown) {
  if (widget.active == shown) return;
  widget.active = shown;
  widget.MarkDirty();
}

}  // namespace

SkillsPopup::SkillsPopup(ViewContext& context) : PopupView(context, "SkillsPopup") {
  showTime = 0.2f;
  hideTime = 0.15f;
}

void SkillsPopup::Build(Widget& root, bool portrait) {
  nodes.clear();
  lines.clear();
  rowTexts.clear();
  model.Refresh(ctx.game);
  AddBlocker(root, 0.55f);
  // The tree fills the upper part, scaled so its whole span fits; the detail sits under it. A portrait
  // window is narrower than the tree is wide: there the popup is only as tall as the scaled tree needs.
  const float detailHeight = portrait ? 640 : 330;
  const Vec2 span{model.boundsMax.x - model.boundsMin.x + NODE * 1.6f,
                  model.boundsMax.y - model.boundsMin.y + NODE * 1.6f};
  Vec2 size = portrait ? Vec2{1040, 1800} : Vec2{1840, 1020};
  Vec2 area{size.x - 80, size.y - 130 - detailHeight - 40};
  const float scale = std::min({area.x / span.x, area.y / span.y, 1.2f});
  if (portrait) {
    area.y = span.y * scale + 40;
    size.y = 130 + area.y + 40 + detailHeight + 30;
  }
  Image& frame = AddSolidPanel(root, RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
  AddTerm(frame, "LABEL_SKILLS_POPUP", 56, GOLD, FontFace::Title).rect =
      RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -18}, {800, 84});
  Button& close = AddIconButton(frame, "ui/close", "CLOSE", ctx.bindings.KeyLabel("Skills tree"));
  close.rect = RectTransform::At({1, 1}, {1, 1}, {-22, -20}, {80, 80});
  close.AddListener([this] { Hide(true); });
  points = &AddText(frame, "", 34, INK, FontFace::Body, TextAlign::Left);
  points->name = "SkillPoints";
  points->rect = RectTransform::At({0, 1}, {0, 1}, {40, -30}, {520, 60});
  points->style.bold = true;

  Widget& tree = frame.Add<Widget>("Tree");
  tree.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -130}, area);
  const Vec2 middle{(model.boundsMax.x + model.boundsMin.x) / 2, (model.boundsMax.y + model.boundsMin.y) / 2};
  auto place = [&](Vector2 p) { return Vec2{(p.x - middle.x) * scale, (p.y - middle.y) * scale}; };

  for (const SkillConnector& connector : model.connectors) {
    for (const ConnectorLine& piece : connector.lines) {
      Image& line = AddImage(tree, "", Drawn(connector.color), ImageType::Simple);
      const float length = piece.length * scale + LINE;
      line.rect = RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, place(piece.center),
                                    piece.vertical ? Vec2{LINE, length} : Vec2{length, LINE});
      line.raycastTarget = false;
      if (connector.beneath) line.SetSiblingIndex(0);
      lines.push_back(&line);
    }
  }
  // Portrait nodes take more of the room between them, so they stay large enough to tap.
  const float side = (portrait ? 1.25f : 1.0f) * NODE * scale;
  for (const SkillNodeModel& node : model.nodes) {
    NodeView view;
    view.skill = node.skill;
    Button& button = tree.Add<Button>("Skill:" + std::string(EnumName(node.skill)));
    button.rect = RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, place(node.position), {side, side});
    view.face = &AddImage(button, "ui/slot");
    view.face->raycastTarget = true;
    button.targetGraphic = view.face;
    view.picture = &AddImage(button, node.picture, platform::Color::White(), ImageType::Simple);
    view.picture->rect = RectTransform::Stretch(side * 0.14f, side * 0.14f, side * 0.14f, side * 0.14f);
    view.picture->preserveAspect = true;
    view.picture->raycastTarget = false;
    view.frame = &AddImage(button, "ui/slot", GOLD);
    view.frame->fillCenter = false;
    view.frame->raycastTarget = false;
    view.price = &AddText(button, "", 24 * std::max(scale, 0.8f), INK);
    view.price->rect = RectTransform::At({0.5f, 0}, {0.5f, 1}, {0, -2}, {side * 1.4f, 30});
    view.price->style.bold = true;
    view.price->wrap = false;
    view.price->raycastTarget = false;
    for (size_t i = 0; i < node.pips.size(); ++i) {
      Image& pip = AddImage(button, "ui/circle", platform::Color::White(), ImageType::Simple);
      const float offset = (static_cast<float>(i) - static_cast<float>(node.pips.size() - 1) / 2) * 18;
      // Along the node's bottom edge, inside it: above the node they would sit on the connectors.
      pip.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {offset, 5}, {13, 13});
      pip.raycastTarget = false;
      view.pips.push_back(&pip);
    }
    const SkillType skill = node.skill;
    button.AddListener([this, skill] { Choose(skill); });
    button.tooltip = [skill] {
      return TooltipText{Tr("SKILL_NAME_" + TermKeys::ToUpper(std::string(EnumName(skill)))), {}, {}};
    };
    view.button = &button;
    nodes.push_back(view);
  }

  // The detail: name and description, the level rows, and the learn button with why it cannot be pressed.
  Image& detail = AddImage(frame, "ui/panel", platform::Color{0.6f, 0.55f, 0.5f, 0.9f});
  detail.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 30}, {size.x - 80, detailHeight});
  name = &AddText(detail, "", 40, GOLD, FontFace::Title, TextAlign::Left);
  name->name = "SkillName";
  description = &AddText(detail, "", 27, INK, FontFace::Body, TextAlign::Left);
  auto& levelRows = detail.Add<BoxLayoutGroup>("LevelRows", true);
  levelRows.childForceExpandWidth = true;
  levelRows.spacing = 2;
  rows = &levelRows;
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "screen");
  learn = &AddButton(detail, "LEARN", true, kind);
  learn->AddListener([this] {
    if (model.Learn(ctx.game.actions)) seenActions = ~uint64_t{0};
  });
  for (auto& child : learn->Children())
    if (auto* text = dynamic_cast<Text*>(child.get())) learnLabel = text;
  learnCaption = &AddText(detail, "", 24, MUTED);
  const float w = size.x - 80;
  if (portrait) {
    name->rect = RectTransform::At({0, 1}, {0, 1}, {30, -20}, {w - 60, 56});
    description->rect = RectTransform::At({0, 1}, {0, 1}, {30, -80}, {w - 60, 150});
    levelRows.rect = RectTransform::At({0, 1}, {0, 1}, {30, -240}, {w - 60, 280});
    learn->rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 70}, {kind.Width(), 96});
    learnCaption->rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 20}, {w - 60, 40});
  } else {
    name->rect = RectTransform::At({0, 1}, {0, 1}, {30, -20}, {620, 56});
    description->rect = RectTransform::At({0, 1}, {0, 1}, {30, -84}, {620, 220});
    levelRows.rect = RectTransform::At({0, 1}, {0, 1}, {690, -24}, {620, 280});
    learn->rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-40, 20}, {kind.Width(), 96});
    learnCaption->rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-40, -60}, {kind.Width() + 40, 40});
  }
  description->wrap = true;
  description->autoSize = true;
  description->minFontSize = 16;
  description->maxFontSize = 27;
  learnCaption->wrap = true;
  Draw();
}

void SkillsPopup::Show(bool isFading) {
  PopupView::Show(isFading);
}

void SkillsPopup::Hide(bool isFading) {
  model.Deselect();
  PopupView::Hide(isFading);
}

void SkillsPopup::UpdateData() {
  seenActions = ctx.game.actions.AppliedCount();
  model.Refresh(ctx.game);
  Draw();
}

void SkillsPopup::Refresh() {
  // A learned skill (or anything else the player did) shows on the next tick.
  if (!IsOpen() || ctx.game.actions.AppliedCount() == seenActions) return;
  UpdateData();
}

void SkillsPopup::Choose(SkillType skill) {
  model.Select(skill);
  model.Refresh(ctx.game);
  Draw();
}

void SkillsPopup::Draw() {
  if (!points) return;
  points->SetText(model.pointsLabel + " " + model.pointsText);
  for (NodeView& view : nodes) {
    const auto found = std::find_if(model.nodes.begin(), model.nodes.end(),
                                    [&](const SkillNodeModel& n) { return n.skill == view.skill; });
    if (found == model.nodes.end()) continue;
    const SkillNodeModel& node = *found;
    SetColor(*view.face, Drawn(node.buttonColor));
    SetColor(*view.picture, Drawn(node.pictureColor));
    SetShown(*view.frame, node.selected);
    SetShown(*view.price, node.priceShown);
    view.price->SetText(node.priceText);
    const platform::Color priceColor = Drawn(node.priceTextColor);
    if (!(view.price->style.color == priceColor)) {
      view.price->style.color = priceColor;
      view.price->MarkDirty();
    }
    for (size_t i = 0; i < view.pips.size() && i < node.pips.size(); ++i) {
      SetShown(*view.pips[i], node.pips[i].shown);
      SetColor(*view.pips[i], Drawn(node.pips[i].color));
    }
  }
  const SkillDetail& detail = model.detail;
  name->SetText(detail.name);
  std::string text = detail.description;
  if (detail.propertiesShown)
    for (const auto& line : detail.lines)
      if (line) text += "\n" + *line;
  description->SetText(text);
  while (rowTexts.size() < detail.rows.size()) {
    Text& row = AddText(*rows, "", 26, INK, FontFace::Body, TextAlign::Left);
    row.layout.preferredHeight = 40;
    row.wrap = false;
    row.autoSize = true;
    row.minFontSize = 14;
    row.maxFontSize = 26;
    rowTexts.push_back(&row);
    rows->MarkDirty();
  }
  for (size_t i = 0; i < rowTexts.size(); ++i) {
    const bool on = i < detail.rows.size();
    SetShown(*rowTexts[i], on);
    if (!on) continue;
    rowTexts[i]->SetText(detail.rows[i].title + " " + detail.rows[i].value);
    const platform::Color color = detail.rows[i].tone == ConsoleMessageType::Positive ? GOLD : INK;
    if (!(rowTexts[i]->style.color == color)) {
      rowTexts[i]->style.color = color;
      rowTexts[i]->MarkDirty();
    }
  }
  SetShown(*learn, detail.learnShown);
  if (learn->interactable != detail.learnPressable) learn->SetInteractable(detail.learnPressable);
  if (learnLabel) learnLabel->SetText(detail.learnText);
  learnCaption->SetText(detail.learnCaption);
}

}  // namespace cryptmoor
