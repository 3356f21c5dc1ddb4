#pragma once
// A question with up to four buttons over everything else. Pressing a button closes the dialog first and
// then runs its action; for 0.35 s after it appears no button can be pressed, so the tap that opened it
// cannot also answer it.
#include "ui/ModalDialogDetails.h"
#include "ui/UIPopup.h"

#include "platform/Scheduler.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace cryptmoor {

struct DialogButton {
  std::string title;
  bool visible = false;
  bool interactable = false;
  std::vector<std::function<void()>> listeners;
};

class ModalDialog : public UIPopup {
 public:
  static constexpr float CLICK_DELAY = 0.35f;

  explicit ModalDialog(platform::Scheduler& scheduler) : sequences(scheduler) {}

  std::string PopupType() const override { return "ModalDialog"; }
  void UpdateLanguage() override {}
  void UpdateData() override {}
  using UIPopup::Show;
  void Show(const ModalDialogDetails& details);
  void Hide(bool isFading) override;

  // What a tap does; answers whether the button took the press.
  bool PressButton(int index);
  bool PressCancel();

  bool Destroyed() const { return destroyed; }
  const std::array<DialogButton, 4>& Buttons() const { return buttons; }

  std::string title;
  bool cancelInteractable = false;
  bool questionPictureShown = false;
  std::string questionSprite;
  bool questionHolderShown = false;
  std::string questionText;
  bool contentHolderShown = false;
  int contentColumns = 4;
  std::vector<std::string> displayedContent;
  bool landscape = true;  // the window is wider than high: four content columns, else two

 private:
  std::array<DialogButton, 4> buttons;
  platform::SequenceOwner sequences;
  bool destroyed = false;
};

}  // namespace cryptmoor
