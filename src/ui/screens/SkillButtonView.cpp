/*
 * Builds the widgets of one skill button once, then updates them from a model by comparing it with
 * the last one drawn. The constructor creates the pieces empty; Sync fills each group of
 * properties whose source differs from the stored copy, marks the button dirty if anything moved,
 * and reports that to the caller. Presses go the other way, from the button's listener to the
 * onPress callback. The view keeps raw pointers to widgets that live under the parent, so it must
 * not be synced after they are gone.
 */
#include "ui/screens/SkillButtonView.h"

#include "core/EnumNames.h"
#include "characters/CharacterCatalog.h"
#include "characters/SkillInfo.h"
#include "platform/SetIfChanged.h"
#include "platform/ui/Button.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
const platform::Color REFUSED = platform::Color::Rgb8(236, 92, 76);
const platform::Color DISABLED_TEXT = platform::Color::Rgb8(150, 140, 128);

// Converts byte channels to the 0 to 1 range and multiplies the two alphas: a colour with a = 255
// and alpha 0.5 gives 0.5, one with a = 51 gives 0.1.
platform::Color Tinted(cryptmoor::Color c, float alpha) {
  return platform::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha * c.a / 255.0f};
}
}  // namespace

SkillButtonView::SkillButtonView(Widget& parent, float width, float captionFontSize) {
  Button& b = parent.Add<Button>("Skill");
  b.layout.preferredWidth = width;
  b.layout.preferredHeight = HEIGHT;
  root = &b;
  face = &AddImage(b, "ui/button");
  // The face is the surface that takes the pointer. The images laid over it switch raycasts off so
  // that they do not intercept a press.
  face->raycastTarget = true;
  b.targetGraphic = face;
  // The cooldown's darkness over the whole button, from the bottom up.
  shade = &AddImage(b, "", platform::Color{0.02f, 0.015f, 0.015f, 0.5f}, ImageType::Filled);
  shade->fillMethod = FillMethod::Vertical;
  shade->fillOrigin = 0;
  shade->fillAmount = 0;
  shade->raycastTarget = false;
  shade->rect = RectTransform::Stretch(6, 6, 6, 6);
  picture = &AddImage(b, "", platform::Color::White(), ImageType::Simple);
  picture->rect = RectTransform::At({0, 1}, {0, 1}, {12, -10}, {PICTURE, PICTURE});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  // The dial is a child of the picture, so it covers just the picture, while the shade covers the
  // button inside a 6-unit edge. Both later get the same fill.
  dial = &AddImage(*picture, "ui/circle", platform::Color{0.02f, 0.015f, 0.015f, 0.7f}, ImageType::Filled);
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = 2;
  dial->fillAmount = 0;
  dial->raycastTarget = false;
  cooldown = &AddText(*picture, "", 44, INK, FontFace::Title);
  cooldown->style.bold = true;
  name = &AddText(b, "", 26, INK, FontFace::Body, TextAlign::Left);
  name->rect = RectTransform::Stretch(PICTURE + 22, HEIGHT - 56, 44, 12);
  name->style.bold = true;
  name->autoSize = true;
  name->minFontSize = 14;
  name->maxFontSize = 26;
  key = &AddText(b, "", 22, MUTED, FontFace::Body, TextAlign::Right);
  key->rect = RectTransform::At({1, 1}, {1, 1}, {-12, -8}, {40, 32});
  // The caption runs under the picture across the whole button, so a reason has all the room there is.
  caption = &AddText(b, "", captionFontSize, INK);
  // The top margin of 92 puts the caption 4 below the picture, which ends at 10 + 78 = 88, and
  // leaves it 132 - 92 - 6 = 34 of height.
  caption->rect = RectTransform::Stretch(ButtonKind::LABEL_MARGIN, 6, ButtonKind::LABEL_MARGIN, HEIGHT - 40);
  caption->style.bold = true;
  caption->wrap = false;
  caption->autoSize = true;
  caption->minFontSize = 12;
  caption->maxFontSize = captionFontSize;
  // The callback is looked up at the moment of the press, so it can be set or replaced after
  // construction. Calling an empty std::function would throw, hence the test.
  b.AddListener([this] {
    if (onPress) onPress();
  });
}

bool SkillButtonView::Sync(const BattleSkillButton& button, const std::string& keyLabel) {
  // The first call writes every group, even values equal to those of a default-constructed model,
  // because the widgets do not show them yet.
  const bool first = !drawn;
  drawn = true;
  bool changed = first;
  if (first || button.type != shown.type) {
    const SkillInfo* info = CharacterCatalog::GetSkillInfo(button.type);
    const std::string term = info ? info->NameLanguageKey() : std::string();
    root->name = "Skill:" + std::string(EnumName(button.type));
    root->textKey = term;
    name->textKey = term;
    name->SetText(Tr(term));
    const std::string nameKey = term;
    const std::string descriptionKey = info ? info->DescriptionLanguageKey() : std::string();
    // The texts are translated when the tooltip is asked for, and the key label is read through
    // this, so a later rebinding shows up without a new closure. The view must therefore stay at
    // the same address while the button can ask.
    root->tooltip = [nameKey, descriptionKey, this] {
      return TooltipText{Tr(nameKey), Tr(descriptionKey), shownKey};
    };
    changed = true;
  }
  if (first || keyLabel != shownKey) {
    shownKey = keyLabel;
    key->SetText(keyLabel);
    changed = true;
  }
  if (first || button.picture != shown.picture || !(button.pictureColor == shown.pictureColor) ||
      button.pictureAlpha != shown.pictureAlpha) {
    picture->spriteId = button.picture;
    picture->color = Tinted(button.pictureColor, button.pictureAlpha);
    changed = true;
  }
  if (first || button.caption != shown.caption || button.captionTone != shown.captionTone ||
      button.captionFontSize != shown.captionFontSize) {
    caption->SetText(button.caption);
    caption->maxFontSize = static_cast<float>(button.captionFontSize);
    caption->fontSize = static_cast<float>(button.captionFontSize);
    caption->style.color = button.captionTone == SkillCaptionTone::Pressable ? INK
                           : button.captionTone == SkillCaptionTone::Refused ? REFUSED
                                                                             : DISABLED_TEXT;
    changed = true;
  }
  if (first || button.cooldownText != shown.cooldownText) {
    cooldown->SetText(button.cooldownText);
    changed = true;
  }
  if (first || button.cooldownFill != shown.cooldownFill) {
    dial->fillAmount = button.cooldownFill;
    shade->fillAmount = button.cooldownFill;
    changed = true;
  }
  // This compares with the button's own state instead of the stored model, so a difference is
  // corrected even if the model did not change.
  if (root->interactable != button.pressable) {
    root->SetInteractable(button.pressable);
    changed = true;
  }
  // The copy is replaced after the comparisons above, which need the previous values.
  shown = button;
  if (changed) root->MarkDirty();
  return changed;
}

}  // namespace cryptmoor
