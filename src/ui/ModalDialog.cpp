#include "ui/ModalDialog.h"

#include "platform/Localization.h"

namespace cryptmoor {

void ModalDialog::Show(const ModalDialogDetails& details) {
  questionPictureShown = !details.questionSprite.empty();
  questionSprite = details.questionSprite;
  title = platform::GlobalLocalization().Format("TITLE_MODAL_DIALOG");
  cancelInteractable = details.isCancelAllowed;
  allowHide = details.isCancelAllowed;

  contentColumns = landscape ? 4 : 2;
  displayedContent.clear();
  contentHolderShown = false;
  for (auto& b : buttons) b.visible = false;

  questionHolderShown = !details.question.empty();
  questionText = details.question;
  if (!details.contentObjects.empty()) {
    displayedContent = details.contentObjects;
    contentHolderShown = true;
  }

  for (auto& b : buttons) b.interactable = false;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Button 1 always exists, even without details.
    if (i > 0 && !details.buttons[i]) continue;
    DialogButton& b = buttons[i];
    const EventButtonDetails empty;
    const EventButtonDetails& d = details.buttons[i] ? *details.buttons[i] : empty;
    b.title = d.buttonTitle;
    b.visible = true;
    b.listeners.clear();
    b.listeners.push_back([this] { Hide(false); });
    if (d.action) b.listeners.push_back(d.action);
  }

  UIPopup::Show(details.isFadingIn);
  sequences.After(CLICK_DELAY, [this] {
    for (auto& b : buttons) b.interactable = true;
  });
}

void ModalDialog::Hide(bool isFading) {
  // The dialog's object goes away; the manager frees it at the end of the frame.
  destroyed = true;
  sequences.StopAll();
  UIPopup::Hide(isFading);
}

bool ModalDialog::PressButton(int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size()) || destroyed) return false;
  DialogButton& b = buttons[static_cast<size_t>(index)];
  if (!b.visible || !b.interactable) return false;
  // The listeners are copied: the first one closes the dialog, and the action may open another.
  auto listeners = b.listeners;
  for (auto& listener : listeners) listener();
  return true;
}

bool ModalDialog::PressCancel() {
  if (destroyed || !cancelInteractable) return false;
  Hide(false);
  return true;
}

}  // namespace cryptmoor
