#pragma once
// What a click sound needs from the scene object it sits on: a way to hear the object's clicks and whether
// the object is a button that currently takes them. The widget toolkit's buttons implement it.
#include <functional>

namespace cryptmoor {

class IClickSoundTarget {
 public:
  virtual ~IClickSoundTarget() = default;
  // Adds `listener` to the pointer-click entry of the object's event trigger list; false when the object
  // carries no trigger list or the list has no pointer-click entry.
  virtual bool AddPointerClickListener(std::function<void()> listener) = 0;
  // Adds `listener` to the button's click event; false when the object is no button.
  virtual bool AddButtonClickListener(std::function<void()> listener) = 0;
  virtual bool IsButton() const = 0;
  virtual bool IsInteractable() const = 0;
};

}  // namespace cryptmoor
