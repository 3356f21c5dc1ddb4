/*
 * Keeps settings in memory as strings or 32-bit integers and mirrors them to a JSON file. The
 * constructor loads the file once; after that the getters read memory only, and a change rewrites
 * the whole file through Write. A damaged file is renamed rather than overwritten. If the rename
 * fails the path is cleared, which turns later writes off while the settings go on working in
 * memory.
 */
#include "platform/Preferences.h"

#include "platform/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <ctime>
#include <limits>

namespace cryptmoor::platform {

namespace {

std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::filesystem::path aside = file.string() + ".damaged-" + stamp;
  std::error_code ec;
  // A second damaged file within the same second gets -2, the next -3, so that an earlier one is
  // not replaced.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  return aside;
}

}  // namespace

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
  RemoveStaleTemporaries(file.parent_path(),
                         [this](const std::string& name) { return name == file.filename().string(); });
  std::error_code ec;
  // A missing file is no error: the values start empty and the first write creates it.
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  auto text = ReadWholeFile(file, 4u << 20, &error);
  // A file that cannot be read or exceeds 4 MiB is moved away too, since the next Write would
  // otherwise replace it.
  if (!text) {
    SetAside(error);
    return;
  }
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    SetAside("it is not a JSON object");
    return;
  }
  std::string ignored;
  // Values of other types and integers beyond 32 bits are left out and noted by key: 3000000000 is
  // above the limit of 2147483647.
  for (auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      values[key] = static_cast<int32_t>(value.get<int64_t>());
    } else {
      ignored += (ignored.empty() ? "\"" : ", \"") + key + "\"";
    }
  }
  // The readable values stay; the file as it was is kept, so the unreadable ones are not lost either.
  if (!ignored.empty() && SetAside(ignored + " is neither a string nor a 32-bit integer", true)) Write();
}

// Answers true once the old file is out of the way; only then does the constructor write the
// values it could keep.
bool Preferences::SetAside(const std::string& why, bool keepingTheRest) {
  std::filesystem::path aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    spdlog::error("Preferences: {} is damaged ({}) and cannot be moved aside ({}); settings will not be saved",
                  file.string(), why, ec.message());
    file.clear();
    return false;
  }
  spdlog::error("Preferences: {} is damaged ({}); kept as {} and starting from {}", file.string(), why,
                aside.string(), keepingTheRest ? "the values that could be read" : "defaults");
  return true;
}

bool Preferences::HasKey(const std::string& key) const {
  return values.count(key) > 0;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  // A value of the other type is not converted; the caller gets the default.
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  values[key] = value;
  Write();
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  values[key] = value;
  Write();
}

void Preferences::DeleteKey(const std::string& key) {
  if (values.erase(key) > 0) Write();
}

void Preferences::Write() const {
  if (file.empty()) return;
  nlohmann::json json = nlohmann::json::object();
  for (auto& entry : values) {
    // The visit keeps each value's own type, so an integer is written as a JSON number and loads
    // as an integer again.
    std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
  }
  std::string error;
  // A failed write is only logged; the values stay in memory and the next change tries to write
  // the whole set again.
  if (!WriteFileAtomically(file, json.dump(2) + "\n", &error)) spdlog::error("Preferences: {}", error);
}

namespace {
Preferences& Global() {
  static Preferences preferences;
  return preferences;
}
}  // namespace

Preferences& GlobalPreferences() {
  return Global();
}
void SetGlobalPreferences(Preferences preferences) {
  // Moves into the same object, so a reference taken earlier sees the new settings.
  Global() = std::move(preferences);
}

}  // namespace cryptmoor::platform
