#include "platform/ui/Button.h"

namespace cryptmoor::platform {

void Button::Press() {
  if (!IsInteractable() || !ActiveInHierarchy()) return;
  // A listener may remove listeners or close the screen: run a copy.
  auto listeners = onClick;
  for (auto& l : listeners) l();
}

}  // namespace cryptmoor::platform
