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
  if (active) return;
  auto* tweens = manager ? &manager->Time().tweens : nullptr;
  if (isFading && showTime > 0.0f && tweens) {
    UpdateAlpha(0.0f);
    tweens->Value(0.0f, 1.0f, showTime, [this](float a) { UpdateAlpha(a); })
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
  if (!active) return;
  auto* tweens = manager ? &manager->Time().tweens : nullptr;
  if (hideTime > 0.0f && isFading && tweens) {
    tweens->Value(1.0f, 0.0f, hideTime, [this](float a) { UpdateAlpha(a); })
        .SetEase(platform::Ease::EaseOutCubic)
        .SetTarget(this)
        .OnComplete([this] { OnFadeOut(); });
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
