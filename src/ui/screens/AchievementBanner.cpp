/*
 * Shows achievement highlights one at a time on a panel hung from the layer's top edge. The
 * constructor attaches the highlights to the game's achievements and builds the widgets once,
 * hidden; Update then advances the highlights and copies the current row and its progress into
 * them. The last id and offset drawn are remembered, so a tick that alters nothing visible returns
 * false.
 */
#include "ui/screens/AchievementBanner.h"

#include "core/game/Game.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screens/Theme.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
constexpr float HEIGHT = 150;
// The share of its time a highlight spends sliding in, and again sliding out.
constexpr float SLIDE = 0.1f;
}  // namespace

AchievementBanner::AchievementBanner(Game& game, Widget& layer) {
  highlights.Attach(game.achievements, game.Content());
  Image& panel = AddPanel(layer);
  panel.name = "AchievementBanner";
  panel.color.a = 1;
  panel.raycastTarget = false;
  // The pivot is the panel's bottom edge and the anchor the layer's top, so offset 0 is just out
  // of sight and negative offsets bring it down.
  panel.rect = RectTransform::At({0.5f, 1}, {0.5f, 0}, {0, 0}, {820, HEIGHT});
  panel.group = CanvasGroup{1, false, false};
  panel.active = false;
  root = &panel;
  picture = &AddImage(panel, "", platform::Color::White(), ImageType::Simple);
  picture->preserveAspect = true;
  picture->rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {20, 0}, {HEIGHT - 30, HEIGHT - 30});
  Text& heading = AddTerm(panel, "NEW_ACHIEVEMENT", 24, MUTED, FontFace::Body, TextAlign::Left);
  heading.rect = RectTransform::Stretch(HEIGHT + 6, HEIGHT - 48, 20, 12);
  title = &AddText(panel, "", 34, GOLD, FontFace::Body, TextAlign::Left);
  title->style.bold = true;
  title->rect = RectTransform::Stretch(HEIGHT + 6, HEIGHT - 92, 20, 44);
  title->autoSize = true;
  title->minFontSize = 16;
  title->maxFontSize = 34;
  description = &AddText(panel, "", 24, INK, FontFace::Body, TextAlign::Left);
  description->rect = RectTransform::Stretch(HEIGHT + 6, 12, 20, 92);
  description->autoSize = true;
  description->minFontSize = 14;
  description->maxFontSize = 24;
}

bool AchievementBanner::Update(float deltaTime) {
  highlights.Update(deltaTime);
  const AchievementRow* row = highlights.Current();
  if (!row) {
    // Forgetting the id makes the next highlight fill the widgets again, even if it is the same
    // achievement.
    shownId.clear();
    return SetShown(*root, false);
  }
  bool changed = SetShown(*root, true);
  if (row->id != shownId) {
    shownId = row->id;
    changed |= SetSprite(*picture, row->picture);
    changed |= SetLabel(*title, row->title);
    changed |= SetLabel(*description, row->description);
  }
  // Down from above the window's top edge, a while in place, and back up.
  const float progress = highlights.Progress();
  const float in = std::clamp(progress / SLIDE, 0.0f, 1.0f);
  const float out = std::clamp((1.0f - progress) / SLIDE, 0.0f, 1.0f);
  const float shown = std::min(in, out);
  const float eased = 1.0f - (1.0f - shown) * (1.0f - shown);
  // Fully in, the offset is -174, which leaves 24 above the panel. At progress 0.02, shown is 0.2,
  // eased 0.36 and the offset -63.
  const float offset = std::round(-(HEIGHT + 24) * eased);
  if (offset != shownOffset) {
    shownOffset = offset;
    root->rect.anchoredPosition = {0, offset};
    root->MarkDirty();
    changed = true;
  }
  return changed;
}

}  // namespace cryptmoor
