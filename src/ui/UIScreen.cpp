/*
 * Fades a screen in and out by tweening its canvas group's alpha, and on showing sets its music,
 * sound, lowpass and blur through the manager's hooks. The fades carry the screen as their target,
 * so a new fade or the destructor can stop one whose callback would still write to this object.
 * Without a manager there are no tweens and changes apply at once.
 */
#include "ui/UIScreen.h"

#include "ui/UIManager.h"

#include "platform/AppServices.h"

namespace cryptmoor {

UIScreen::~UIScreen() {
  if (manager) manager->Time().tweens.KillTweensOf(this);
}

void UIScreen::Update(bool cancelPressed) {
  if (!manager || manager->activePopupsNum != 0 || !cancelPressed) return;
  if (fallbackScreen) {
    manager->SetScreen(fallbackScreen->GetScreenType(), false);
  } else if (quitOnBackButton) {
    platform::RequestQuit();
  }
}

void UIScreen::Show(bool isFading) {
  if (manager) {
    auto& hooks = manager->hooks;
    if (!backgroundMusic.empty()) {
      if (hooks.playBackgroundMusic) hooks.playBackgroundMusic(backgroundMusic);
    } else if (hooks.stopMusic) {
      hooks.stopMusic();
    }
    if (!showSound.empty() && hooks.playSound) hooks.playSound(showSound);
    manager->ToggleLowpass(dimSound);
  }
  UpdateData();
  if (manager && manager->IsSettingActive(SettingType::Blur) && manager->hooks.setCameraBlur)
    manager->hooks.setCameraBlur(isBlurred);
  // An active screen with no hide time needs no new fade. One with a hide time goes on, as it may
  // be active only because its fade-out is still running.
  if (active && hideTime <= 0.0f) return;
  auto* tweens = manager ? &manager->Time().tweens : nullptr;
  if (hideTime > 0.0f && tweens) tweens->KillTweensOf(this);
  if (showTime > 0.0f && isFading && tweens) {
    // Starts from the present alpha, so a screen caught halfway out does not jump.
    tweens->Value(canvasGroup.alpha, 1.0f, showTime, [this](float a) { UpdateAlpha(a); })
        .SetEase(platform::Ease::EaseOutCubic)
        .SetDelay(showDelay)
        .SetTarget(this);
  } else {
    UpdateAlpha(1.0f);
  }
  canvasGroup.interactable = true;
  active = true;
}

void UIScreen::Hide(bool isFading) {
  if (!active && showTime <= 0.0f) return;
  canvasGroup.interactable = false;
  auto* tweens = manager ? &manager->Time().tweens : nullptr;
  if (showTime > 0.0f && tweens) tweens->KillTweensOf(this);
  if (hideTime <= 0.0f || !isFading || !tweens) {
    UpdateAlpha(0.0f);
    OnFadeOut();
    return;
  }
  tweens->Value(canvasGroup.alpha, 0.0f, hideTime, [this](float a) { UpdateAlpha(a); })
      .SetEase(platform::Ease::EaseOutCubic)
      .SetTarget(this)
      .OnComplete([this] { OnFadeOut(); });
}

}  // namespace cryptmoor
