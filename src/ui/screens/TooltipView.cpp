#include "ui/screens/TooltipView.h"

#include "platform/ui/Canvas.h"
#include "ui/screens/Theme.h"

#include "platform/draw/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
constexpr float WIDTH = 560;
constexpr float BODY_WIDTH = WIDTH - 44;
}  // namespace

TooltipView::TooltipView(Canvas& canvasIn, Widget& layer) : canvas(canvasIn) {
  Image& panel = AddImage(layer, "ui/panel", platform::Color{1, 1, 1, 0.97f});
  panel.borderScale = 0.6f;
  panel.raycastTarget = false;
  panel.active = false;
  panel.rect = RectTransform::At({0, 0}, {0, 1}, {0, 0}, {WIDTH, 160});
  root = &panel;
  title = &AddText(panel, "", 30, GOLD, FontFace::Body, TextAlign::Left);
  title->style.bold = true;
  title->rect = RectTransform::At({0, 1}, {0, 1}, {22, -12}, {516, 44});
  title->autoSize = true;
  title->minFontSize = 16;
  title->maxFontSize = 30;
  body = &AddText(panel, "", 24, INK, FontFace::Body, TextAlign::Left);
  body->style.valign = TextVAlign::Top;
  body->rect = RectTransform::Stretch(22, 44, 22, 60);
  hint = &AddText(panel, "", 22, MUTED, FontFace::Body, TextAlign::Right);
  hint->rect = RectTransform::At({1, 0}, {1, 0}, {-22, 8}, {400, 36});
}

void TooltipView::PointerMoved(Vec2 pixel) {
  if (pixel == pointer) return;
  pointer = pixel;
  rest = 0;
  moved = true;
}

void TooltipView::Hide() {
  rest = 0;
  wantsHide = true;
}

std::optional<TooltipText> TooltipView::Under(Vec2 pixel) const {
  if (pixel.x < 0 || pixel.y < 0) return std::nullopt;
  const auto hits = canvas.RaycastAll(pixel);
  if (!hits.empty()) {
    for (Widget* w = hits.front(); w; w = w->Parent()) {
      if (w->tooltip) {
        TooltipText text = w->tooltip();
        if (!text.Empty()) return text;
      }
    }
    return std::nullopt;  // the interface covers the world here
  }
  return worldTooltip ? worldTooltip(pixel) : std::nullopt;
}

void TooltipView::Place() {
  // Beside the cursor, kept inside the window.
  const float scale = canvas.Scale();
  const Vec2 size = canvas.Size();
  const Vec2 cursor{pointer.x / scale, (canvas.ScreenSize().y - pointer.y) / scale};
  const float w = root->rect.sizeDelta.x, h = root->rect.sizeDelta.y;
  // Below and to the right of the cursor; where that runs out of the window, above it or to its left,
  // so the tip never hides what it explains (the buttons along a portrait window's bottom).
  const float right = cursor.x + 24, left = cursor.x - 24 - w;
  const float below = cursor.y - 24, above = cursor.y + 24 + h;
  const float x =
      std::clamp(right + w + 8 <= size.x || left < 8 ? right : left, 8.0f, std::max(8.0f, size.x - w - 8));
  const float y =
      std::clamp(below - h >= 8 || above > size.y - 8 ? below : above, h + 8, std::max(h + 8, size.y - 8));
  root->rect.anchoredPosition = {x, y};
}

bool TooltipView::Update(float deltaTime) {
  bool changed = false;
  if ((moved || wantsHide) && shown) {
    root->active = false;
    shown = false;
    changed = true;
  }
  moved = false;
  wantsHide = false;
  if (shown || pointer.x < 0) return changed;
  rest += deltaTime;
  if (rest < DELAY) return changed;
  rest = -1e9f;  // once per rest
  const auto text = Under(pointer);
  if (!text) return changed;
  title->SetText(text->title);
  body->SetText(text->body);
  hint->SetText(text->hint.empty() ? std::string() : "[" + text->hint + "]");
  // A name alone is one line; a key hint adds one below it, a description the lines it wraps to.
  const bool hinted = !text->hint.empty();
  float bodyHeight = 0;
  if (!text->body.empty() && canvas.fonts) {
    TextStyle style = body->style;
    style.pixelSize = static_cast<int>(body->fontSize);
    style.wrap = true;
    bodyHeight = std::ceil(TextLayout::Layout(*canvas.fonts, text->body, style, {BODY_WIDTH, 0}).height);
  } else if (!text->body.empty()) {
    bodyHeight = 66;
  }
  body->rect = RectTransform::Stretch(22, hinted ? 48 : 12, 22, 52);
  root->rect.sizeDelta.y = !text->body.empty() ? 52 + bodyHeight + (hinted ? 52 : 16) : hinted ? 110 : 68;
  Place();
  root->active = true;
  root->SetAsLastSibling();
  root->MarkDirty();
  shown = true;
  return true;
}

}  // namespace cryptmoor
