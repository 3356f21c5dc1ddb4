#pragma once
// The shipped English texts for the models' tests: their captions are compared as the player reads them.
#include <filesystem>

#include "platform/Localization.h"

namespace cryptmoor::testing {

inline void UseShippedEnglish() {
  static const platform::Localization english = [] {
    platform::Localization texts(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang");
    texts.SetCurrentLanguage("en");
    return texts;
  }();
  platform::SetGlobalLocalization(english);
}

}  // namespace cryptmoor::testing
