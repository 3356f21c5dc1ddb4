/*
 * Builds dialog details from a text and one to four buttons. The two- and three-button
 * constructors delegate to the one with a button less and then fill their own slot. Slots left
 * unset stay empty optionals, and ModalDialog::Show leaves those buttons hidden, except for the
 * first.
 */
#include "ui/ModalDialogDetails.h"

namespace cryptmoor {

ModalDialogDetails::ModalDialogDetails(std::string text, EventButtonDetails b1, bool isFading, bool cancelAllowed,
                                       std::string sprite)
    : questionSprite(std::move(sprite)),
      question(std::move(text)),
      isFadingIn(isFading),
      isCancelAllowed(cancelAllowed) {
  buttons[0] = std::move(b1);
}

ModalDialogDetails::ModalDialogDetails(std::string text, EventButtonDetails b1, EventButtonDetails b2, bool isFading,
                                       bool cancelAllowed, std::string sprite)
    : ModalDialogDetails(std::move(text), std::move(b1), isFading, cancelAllowed, std::move(sprite)) {
  // Set in the body because a delegating constructor cannot initialize members of its own.
  buttons[1] = std::move(b2);
}

ModalDialogDetails::ModalDialogDetails(std::string text, EventButtonDetails b1, EventButtonDetails b2,
                                       EventButtonDetails b3, bool isFading, bool cancelAllowed, std::string sprite)
    : ModalDialogDetails(std::move(text), std::move(b1), std::move(b2), isFading, cancelAllowed, std::move(sprite)) {
  buttons[2] = std::move(b3);
}

ModalDialogDetails::ModalDialogDetails(std::string text, const std::vector<EventButtonDetails>& list, bool isFading,
                                       bool cancelAllowed, std::string sprite)
    : questionSprite(std::move(sprite)),
      question(std::move(text)),
      isFadingIn(isFading),
      isCancelAllowed(cancelAllowed) {
  // A list of 2 fills slots 0 and 1 and leaves the other two unset.
  for (size_t i = 0; i < list.size() && i < buttons.size(); ++i) buttons[i] = list[i];
}

}  // namespace cryptmoor
