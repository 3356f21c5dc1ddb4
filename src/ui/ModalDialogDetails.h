#pragma once
// What a modal dialog asks and which buttons it offers. Button titles are already translated.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor {

struct EventButtonDetails {
  std::string buttonTitle;
  std::function<void()> action;  // may be empty

  EventButtonDetails() = default;
  explicit EventButtonDetails(std::string title) : buttonTitle(std::move(title)) {}
  EventButtonDetails(std::string title, std::function<void()> callback)
      : buttonTitle(std::move(title)), action(std::move(callback)) {}
};

struct ModalDialogDetails {
  std::vector<std::string> contentObjects;  // ids of scene objects shown inside the dialog
  std::string questionSprite;               // empty: no picture
  std::string question;
  bool isFadingIn = false;
  bool isCancelAllowed = false;
  std::array<std::optional<EventButtonDetails>, 4> buttons;  // button1Details .. button4Details

  ModalDialogDetails() = default;
  ModalDialogDetails(std::string text, EventButtonDetails b1, bool isFading, bool cancelAllowed,
                     std::string sprite = {});
  ModalDialogDetails(std::string text, EventButtonDetails b1, EventButtonDetails b2, bool isFading,
                     bool cancelAllowed, std::string sprite = {});
  ModalDialogDetails(std::string text, EventButtonDetails b1, EventButtonDetails b2, EventButtonDetails b3,
                     bool isFading, bool cancelAllowed, std::string sprite = {});
  // Takes the first four buttons of the list, in order.
  ModalDialogDetails(std::string text, const std::vector<EventButtonDetails>& list, bool isFading, bool cancelAllowed,
                     std::string sprite = {});
};

}  // namespace cryptmoor
