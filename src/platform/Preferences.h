#pragma once
// The persistent key-value store: strings and integers under string keys, kept in one JSON file. Every
// change is written through at once (atomically), so a crash never loses a setting that was already shown
// as changed, and a second store opened on the same file reads it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace cryptmoor::platform {

class Preferences {
 public:
  Preferences() = default;
  // Reads `file` if it exists. A damaged file (unreadable, too large, not a JSON object, or holding values
  // of the wrong kind) is never overwritten: it is kept byte for byte beside it as
  // "preferences.json.damaged-<time>", logged, and the store starts from what could be read (usually
  // nothing, that is the defaults). Stale temporary files of earlier writes are removed.
  explicit Preferences(std::filesystem::path file);

  bool HasKey(const std::string& key) const;
  // The stored value, or the default when the key is missing or holds the other kind of value.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int32_t value);
  void DeleteKey(const std::string& key);

  const std::filesystem::path& File() const { return file; }

 private:
  void Write() const;
  // Moves the damaged file out of the way; false when it could not be moved (then it is never written).
  bool SetAside(const std::string& why, bool keepingTheRest = false);
  std::filesystem::path file;  // empty: memory only
  std::map<std::string, std::variant<std::string, int32_t>> values;
};

// The game's store. Until SetGlobalPreferences is called it is a memory-only store, so code under test never
// touches a real home folder by accident.
Preferences& GlobalPreferences();
void SetGlobalPreferences(Preferences preferences);

}  // namespace cryptmoor::platform
