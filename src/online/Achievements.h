#pragma once
// Locally kept achievement flags: "ACHIEVEMENT" + the id in upper case, 1 once unlocked. No sign-in
// service exists on this platform, so the preference store is the whole truth.
#include "platform/Preferences.h"

#include <functional>
#include <string>

namespace cryptmoor {

class Achievements {
 public:
  explicit Achievements(platform::Preferences& preferences) : preferences(preferences) {}

  static std::string PreferenceKey(const std::string& id);

  bool IsUnlocked(const std::string& id) const;
  // Marks it unlocked; the highlight hook runs only the first time.
  void Unlock(const std::string& id);

  std::function<void(const std::string& id)> onFirstUnlock;

 private:
  platform::Preferences& preferences;
};

}  // namespace cryptmoor
