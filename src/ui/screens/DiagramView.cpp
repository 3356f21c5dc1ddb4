/*
 * Draws one bar chart in a widget tree that is kept between charts: the constructor lays out the
 * title, baseline, row and empty note, and Show fills them from whichever chart it is given. Bars
 * come from Instantiate through the shared pool helper. Their heights are set as anchors within
 * each column's span, so no height in canvas units is computed here. `bars` owns the bar records,
 * and `pool` holds plain pointers to them.
 */
#include "ui/screens/DiagramView.h"

#include "core/Utility.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/models/RunStatisticsModel.h"
#include "ui/screens/Theme.h"

#include <algorithm>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
// Height of one text strip, used twice per column: the bottom text takes it, and the span leaves
// as much free at the top for the value of a full-height bar.
constexpr float CAPTION = 36;
}

// Switches the whole column, so bar, value and caption go together and the row's layout closes up.
void DiagramView::BarView::SetActive(bool on) {
  SetShown(*column, on);
}

DiagramView::DiagramView(std::string widgetName, bool portraitIn)
    : Widget(std::move(widgetName)), portrait(portraitIn) {
  Image& back = AddImage(*this, "", platform::Color{0.02f, 0.015f, 0.01f, 0.35f}, ImageType::Simple);
  back.raycastTarget = false;
  title = &AddText(*this, "", portrait ? 32 : 28, MUTED, FontFace::Body, TextAlign::Left);
  title->style.bold = true;
  title->rect = RectTransform::At({0, 1}, {0, 1}, {18, -4}, {0, 44});
  // Anchored to both sides, the title follows the chart's width less 36: a chart 400 wide gives it
  // 364.
  title->rect.anchorMax.x = 1;
  title->rect.sizeDelta.x = -36;
  title->autoSize = true;
  title->minFontSize = 16;
  title->maxFontSize = portrait ? 32 : 28;
  // The baseline the bars stand on.
  Image& baseline = AddImage(*this, "", MUTED.WithAlpha(0.6f), ImageType::Simple);
  baseline.rect.anchorMin = {0, 0};
  baseline.rect.anchorMax = {1, 0};
  baseline.rect.pivot = {0.5f, 0};
  baseline.rect.sizeDelta = {-28, 3};
  // The row's bottom inset is 8, so the line starts at 8 + 36 - 1 = 43, one unit below the top of
  // the caption strip.
  baseline.rect.anchoredPosition = {0, 8 + CAPTION - 1};
  baseline.raycastTarget = false;
  auto& bars = Add<BoxLayoutGroup>("Bars", false);
  bars.rect = RectTransform::Stretch(14, 8, 14, 48);
  bars.spacing = 10;
  bars.childForceExpandHeight = true;
  bars.childAlignment = ChildAlignment::LowerCenter;
  row = &bars;
  Text& none = AddTerm(*this, "STATS_NOTHING", portrait ? 30 : 26, MUTED);
  none.rect = RectTransform::Stretch(0, 0, 0, 48);
  empty = &none;
  baseLine = &baseline;
}

DiagramView::BarView* DiagramView::Instantiate(const BarView*) {
  auto view = std::make_unique<BarView>();
  auto& column = row->Add<BoxLayoutGroup>("Column", true);
  column.childForceExpandWidth = true;
  // Bars keep a readable width: a chart of one bar is not one wall of colour, a chart of eleven squeezes.
  column.layout.preferredWidth = 120;
  column.layout.minWidth = 26;
  column.raycastTarget = true;
  view->column = &column;
  Widget& area = column.Add<Widget>("Area");
  // The area takes the height the caption leaves, which gives the bars of a row the same full
  // height to be measured against.
  area.layout.flexibleHeight = 1;
  // The value stands on top of its bar: the bars reach up to the caption's height below the chart's top.
  Widget& span = area.Add<Widget>("Span");
  span.rect = RectTransform::Stretch(0, 0, 0, CAPTION);
  view->span = &span;
  Image& shade = AddImage(span, "", platform::Color{0, 0, 0, 0.35f}, ImageType::Simple);
  shade.raycastTarget = false;
  view->shade = &shade;
  Image& bar = AddImage(span, "", platform::Color::White(), ImageType::Simple);
  bar.raycastTarget = false;
  view->bar = &bar;
  Text& top = AddText(span, "", portrait ? 26 : 24, INK);
  top.style.bold = true;
  top.autoSize = true;
  top.minFontSize = 11;
  top.maxFontSize = portrait ? 26 : 24;
  top.wrap = false;
  view->top = &top;
  Text& bottom = AddText(column, "", portrait ? 24 : 22, MUTED);
  bottom.layout.preferredHeight = CAPTION;
  bottom.autoSize = true;
  bottom.minFontSize = 10;
  bottom.maxFontSize = portrait ? 24 : 22;
  bottom.wrap = false;
  view->bottom = &bottom;
  BarView* raw = view.get();
  // The texts are read when the tooltip is asked for, so a reused bar describes the chart it shows
  // now. The raw pointer is captured because `view` is moved away below; the record itself stays
  // on the heap at the same address.
  column.tooltip = [this, raw] {
    return TooltipText{raw->bottom->GetText(), title->GetText() + ": " + raw->top->GetText(), {}};
  };
  bars.push_back(std::move(view));
  return raw;
}

void DiagramView::Show(const StatChart& chart) {
  chartKey = chart.key;
  SetLabel(*title, chart.title);
  title->textKey = chart.key;
  const auto& model = chart.diagram;
  SetShown(*row, model.shown);
  SetShown(*baseLine, model.shown);
  SetShown(*empty, !model.shown);
  // The null template only supplies the type: Instantiate ignores its argument and builds each bar
  // from scratch.
  Utility::NormalizeItemsPool(pool, static_cast<const BarView*>(nullptr), *this, static_cast<int>(model.bars.size()));
  for (size_t i = 0; i < model.bars.size(); ++i) {
    const DiagramBar& source = model.bars[i];
    BarView& view = *pool[i];
    const std::string index = chart.key + ":" + std::to_string(i);
    view.bar->name = "Bar:" + index;
    view.top->name = "Top:" + index;
    view.bottom->name = "Bottom:" + index;
    SetLabel(*view.top, source.top);
    SetLabel(*view.bottom, source.bottom);
    // Many bars share the width: their captions start smaller, so that most of them read at one size.
    const float captionSize = model.bars.size() > 6 ? (portrait ? 18.0f : 17.0f) : (portrait ? 24.0f : 22.0f);
    // Compared first so that an unchanged size does not cause a new text layout. A pooled bar may
    // come from a chart with a different number of bars, so the size is checked on each Show.
    if (view.bottom->maxFontSize != captionSize) {
      view.bottom->maxFontSize = captionSize;
      view.bottom->fontSize = captionSize;
      view.bottom->MarkDirty();
    }
    SetTint(*view.bar, ToColor(source.color));
    // The height is the model's share of the chart's full height.
    const float share =
        model.maxHeight > 0 ? std::clamp(static_cast<float>(source.height) / model.maxHeight, 0.0f, 1.0f) : 0;
    // The bar fills the middle 80% of its column and rises to its share of the span: a height of
    // 30 with a maxHeight of 120 puts the top anchor at 0.25. A maxHeight of zero or less gives
    // share 0.
    RectTransform r;
    r.anchorMin = {0.1f, 0};
    r.anchorMax = {0.9f, share};
    r.sizeDelta = {0, 0};
    view.bar->rect = r;
    // A thin dark edge around the bar so that a pale one still reads on the panel.
    r.sizeDelta = {4, 4};
    r.anchoredPosition = {0, 2};
    view.shade->rect = r;
    // At share 0 the shade would still show its 4 extra units, so both images are hidden; the
    // value text stays, standing at the foot.
    SetShown(*view.bar, share > 0);
    SetShown(*view.shade, share > 0);
    RectTransform caption;
    // The value's lower edge sits at the bar's top, and its box is 1.4 times the column's width so
    // that longer numbers fit.
    caption.anchorMin = {-0.2f, share};
    caption.anchorMax = {1.2f, share};
    caption.pivot = {0.5f, 0};
    caption.sizeDelta = {0, CAPTION};
    view.top->rect = caption;
    view.span->MarkDirty();
  }
}

}  // namespace cryptmoor
