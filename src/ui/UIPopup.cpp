#include "ui/UIPopup.h"

#include "ui/UIManager.h"

namespace cryptmoor {

UIPopup::~UIPopup() {
  if (manager) manager->Time().tweens.KillTweensOf(this);
}

void UIPopup::Update(bool cancelPressed) {
  if (allowHide && cancelPressed && active) Hide(false);
}

void UIPopup::Show(bool isFading) {
  UpdateData();
  if (manager) manager->ToggleLowpass(dimSound);
  if (active && !fadingOut) return;
  auto* tweens = manager ? &manager->Time().tweens : nullptr;
  // Reopened while it fades out: the fade stops and the popup comes back from where it was.
  const bool reopened = fadingOut;
  fadingOut = false;
  if (tweens) tweens->KillTweensOf(this);
  if (isFading && showTime > 0.0f && tweens) {
    const float from = reopened ? canvasGroup.alpha : 0.0f;
    UpdateAlpha(from);
    tweens->Value(from, 1.0f, showTime, [this](float a) { UpdateAlpha(a); })
        .SetEase(platform::Ease::EaseOutCubic)
        .SetTarget(this);
  } else {
    UpdateAlpha(1.0f);
  }
  active = true;
  if (allowHide && manager) {
    ++manager->activePopupsNum;
    counted = true;
  }
}

void UIPopup::Hide(bool isFading) {
  if (!active || fadingOut) {
    // Hiding at once ends a fade-out already on its way.
    if (fadingOut && !isFading) {
      if (manager) manager->Time().tweens.KillTweensOf(this);
      fadingOut = false;
      OnFadeOut();
    }
    return;
  }
  auto* tweens = manager ? &manager->Time().tweens : nullptr;
  if (tweens) tweens->KillTweensOf(this);
  if (hideTime > 0.0f && isFading && tweens) {
    fadingOut = true;
    tweens->Value(canvasGroup.alpha, 0.0f, hideTime, [this](float a) { UpdateAlpha(a); })
        .SetEase(platform::Ease::EaseOutCubic)
        .SetTarget(this)
        .OnComplete([this] {
          fadingOut = false;
          OnFadeOut();
        });
  } else {
    OnFadeOut();
  }
  // The count follows what was counted at opening, so it can never drift below zero.
  if (counted && manager) {
    --manager->activePopupsNum;
    counted = false;
  }
}

}  // namespace cryptmoor
