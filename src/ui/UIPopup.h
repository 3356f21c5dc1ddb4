#pragma once
// A popup over the current screen. A popup that may be closed by the back key counts as open while it
// is shown, and screens leave the back key alone while any counted popup is open.
#include "ui/CanvasGroupState.h"

#include <string>

namespace cryptmoor {

class UIManager;

class UIPopup {
 public:
  virtual ~UIPopup();

  virtual void Update(bool cancelPressed);
  virtual void UpdateLanguage() = 0;
  virtual void UpdateData() = 0;
  virtual void Show(bool isFading);
  virtual void Hide(bool isFading);

  void OnFadeOut() { active = false; }
  void UpdateAlpha(float alpha) { canvasGroup.alpha = alpha; }
  bool IsActive() const { return active; }
  // Shown and not on its way out: what the back key and the interface treat as open.
  bool IsOpen() const { return active && !fadingOut; }
  bool IsFadingOut() const { return fadingOut; }
  // The popup's kind for dumps and tests ("GameMenuPopup").
  virtual std::string PopupType() const { return "Popup"; }

  float showTime = 1.0f;
  float hideTime = 0.7f;
  CanvasGroupState canvasGroup;
  bool allowHide = true;
  bool downScaleOnDesktop = false;
  bool dimSound = false;
  bool active = false;

 protected:
  friend class UIManager;
  UIManager* manager = nullptr;
  // Whether this popup was counted as open when it was shown (allowHide may change while it is open).
  bool counted = false;
  bool fadingOut = false;
};

}  // namespace cryptmoor
