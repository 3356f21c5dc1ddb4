/*
 * Draws one card on parchment from a LargeCardModel. The constructor builds the widgets once, with
 * a fixed set of tag boxes, and Sync afterwards writes just the values that differ from the model.
 * The widgets belong to the parent's tree, so this view must not be used once that tree is gone.
 */
#include "ui/screens/LargeCardView.h"

#include "platform/SetIfChanged.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/models/LargeCardModel.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
// Ink on parchment.
const platform::Color CARD_INK = platform::Color::Rgb8(52, 36, 24);
const platform::Color CARD_MUTED = platform::Color::Rgb8(108, 84, 60);

// Reports whether the text differed, so that Sync can fold the answer into its own result.
bool SetText(Text& text, const std::string& value) {
  if (text.GetText() == value) return false;
  text.SetText(value);
  return true;
}
}  // namespace

LargeCardView::LargeCardView(Widget& parent, bool compact) {
  Image& card = AddImage(parent, "ui/panel-parchment");
  card.raycastTarget = true;
  card.borderScale = 0.7f;
  card.name = "LargeCard";
  root = &card;
  const float pad = compact ? 16 : 26;
  title = &AddText(card, "", compact ? 28 : 40, CARD_INK, FontFace::Title);
  title->rect = TopBand(pad, pad, pad, compact ? 44 : 60);
  title->wrap = false;
  title->autoSize = true;
  title->minFontSize = 16;
  title->maxFontSize = compact ? 28 : 40;
  // Bottom edge of the title: 26 + 60 = 86 at full size, 16 + 44 = 60 when compact. The kind and
  // the price share the line that starts here, and the 130 kept free on the kind's right is the
  // width of the price.
  const float below = pad + (compact ? 44 : 60);
  typeTag = &AddText(card, "", compact ? 20 : 24, CARD_MUTED, FontFace::Body, TextAlign::Left);
  typeTag->rect = TopBand(pad, pad + 130, below, 34);
  typeTag->style.bold = true;
  typeTag->wrap = false;
  typeTag->autoSize = true;
  typeTag->minFontSize = 14;
  typeTag->maxFontSize = compact ? 20 : 24;
  price = &AddText(card, "", compact ? 22 : 28, platform::Color::Rgb8(150, 98, 20), FontFace::Body, TextAlign::Right);
  price->rect = RectTransform::At({1, 1}, {1, 1}, {-pad, -below}, {130, 34});
  price->style.bold = true;
  price->tooltipKey = "INVENTORY_RECYCLE_CARD";
  price->raycastTarget = true;
  price->tooltip = [] { return TooltipText{Tr("INVENTORY_RECYCLE_CARD"), {}, {}}; };

  // The picture takes the upper part under the kind, the tags sit under it and the text fills the rest:
  // proportions, so the card reads the same in a tall column and in a wide strip.
  constexpr float SPLIT = 0.4f;
  const float pictureTop = below + 44;
  picture = &AddImage(card, "", platform::Color::White(), ImageType::Simple);
  picture->preserveAspect = true;
  picture->rect.anchorMin = {0.15f, SPLIT};
  picture->rect.anchorMax = {0.85f, 1};
  // The picture stops 50 above the split because the tag line occupies 4 to 44 above it. Its top
  // lies 44 under the title, past the 34 high kind line.
  picture->rect.SetOffsets({0, 50}, {0, -pictureTop});
  picture->raycastTarget = false;

  auto& line = card.Add<BoxLayoutGroup>("Tags", false);
  line.rect.anchorMin = {0, SPLIT};
  line.rect.anchorMax = {1, SPLIT};
  line.rect.pivot = {0.5f, 0};
  line.rect.SetOffsets({pad, 4}, {-pad, 44});
  line.spacing = 8;
  line.childAlignment = ChildAlignment::MiddleCenter;
  tagLine = &line;
  // tags and tagTexts grow together, so one index addresses a box and its caption. Sync never adds
  // boxes: tags of the model beyond MAX_TAGS are not drawn.
  for (size_t i = 0; i < LargeCardModel::MAX_TAGS; ++i) {
    Image& tag = AddImage(line, "ui/button", platform::Color::White());
    tag.layout.preferredWidth = compact ? 80 : 104;
    tag.layout.preferredHeight = 38;
    tag.borderScale = 0.35f;
    Text& text = AddText(tag, "", compact ? 18 : 22, INK);
    text.style.bold = true;
    text.wrap = false;
    text.autoSize = true;
    text.minFontSize = 12;
    text.maxFontSize = compact ? 18 : 22;
    text.rect = RectTransform::Stretch(6, 0, 6, 0);
    tags.push_back(&tag);
    tagTexts.push_back(&text);
  }
  description = &AddText(card, "", compact ? 20 : 27, CARD_INK, FontFace::Body);
  description->rect.anchorMin = {0, 0};
  description->rect.anchorMax = {1, SPLIT};
  description->rect.SetOffsets({pad, pad}, {-pad, -8});
  description->style.valign = TextVAlign::Top;
  description->autoSize = true;
  description->minFontSize = 14;
  description->maxFontSize = compact ? 20 : 27;
}

bool LargeCardView::Sync(const LargeCardModel& card) {
  bool changed = SetIfChanged(root->active, card.shown);
  // A hidden card returns early and leaves the old values in the widgets. They are compared with
  // the model again the next time the card is shown.
  if (!card.shown) {
    if (changed) root->MarkDirty();
    return changed;
  }
  // The |= operator evaluates its right side even when changed is already true. A short-circuiting
  // || would skip the remaining fields after the first difference.
  changed |= SetText(*title, card.title);
  changed |= SetText(*typeTag, card.typeTag);
  changed |= SetText(*price, card.priceText);
  changed |= SetText(*description, card.description);
  changed |= SetIfChanged(picture->spriteId, card.picture);
  changed |= SetIfChanged(tagLine->active, !card.tags.empty());
  for (size_t i = 0; i < tags.size(); ++i) {
    const bool used = i < card.tags.size();
    changed |= SetIfChanged(tags[i]->active, used);
    // An unused box keeps its last colours and text, which do not matter while it is inactive.
    if (!used) continue;
    changed |= SetIfChanged(tags[i]->color, ToColor(card.tags[i].background));
    changed |= SetIfChanged(tagTexts[i]->style.color, ToColor(card.tags[i].textColor));
    changed |= SetText(*tagTexts[i], card.tags[i].text);
  }
  if (changed) root->MarkDirty();
  return changed;
}

}  // namespace cryptmoor
