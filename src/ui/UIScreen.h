#pragma once
// A full-window screen. Exactly one is current; showing and hiding fade its canvas group, and the back
// key leads to its fallback screen.
#include "core/Enums.h"
#include "ui/CanvasGroupState.h"

#include <string>

namespace cryptmoor {

class UIManager;

class UIScreen {
 public:
  virtual ~UIScreen();

  virtual void UpdateLanguage() = 0;
  virtual void UpdateData() = 0;
  virtual void HidePopups() {}
  virtual ScreenType GetScreenType() const = 0;
  // The per-frame step; `cancelPressed` is the platform's "Cancel" (back key, Escape) of this frame.
  virtual void Update(bool cancelPressed);
  virtual void Show(bool isFading);
  virtual void Hide(bool isFading);

  void OnFadeOut() { active = false; }
  void UpdateAlpha(float alpha) { canvasGroup.alpha = alpha; }
  bool IsActive() const { return active; }
  bool IsBlurred() const { return isBlurred; }

  float showTime = 1.0f;
  float showDelay = 0.2f;
  float hideTime = 0.7f;
  CanvasGroupState canvasGroup;
  bool isBlurred = false;
  bool quitOnBackButton = false;
  UIScreen* fallbackScreen = nullptr;
  std::string backgroundMusic;  // sound entity id, or empty
  std::string showSound;        // sound entity id, or empty
  bool dimSound = false;
  bool active = false;

 protected:
  friend class UIManager;
  UIManager* manager = nullptr;  // set when the manager adopts the screen
};

}  // namespace cryptmoor
