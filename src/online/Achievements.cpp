/*
 * Stores each achievement as an integer preference and runs a hook when one is first set.
 */
#include "online/Achievements.h"

#include <cctype>

namespace cryptmoor {

std::string Achievements::PreferenceKey(const std::string& id) {
  std::string key = "ACHIEVEMENT";
  // The cast is needed because toupper is undefined for negative char values; ids that differ only
  // in case share one key.
  for (char c : id) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

bool Achievements::IsUnlocked(const std::string& id) const {
  return preferences.GetInt(PreferenceKey(id), 0) != 0;
}

void Achievements::Unlock(const std::string& id) {
  if (IsUnlocked(id)) return;
  preferences.SetInt(PreferenceKey(id), 1);
  // The flag is stored first, so a hook that calls IsUnlocked already gets true.
  if (onFirstUnlock) onFirstUnlock(id);
}

}  // namespace cryptmoor
