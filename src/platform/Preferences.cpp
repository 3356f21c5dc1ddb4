#include "platform/Preferences.h"

#include "platform/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <limits>

namespace cryptmoor::platform {

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  auto text = ReadWholeFile(file, 4u << 20, &error);
  if (!text) {
    spdlog::error("Preferences: {}", error);
    return;
  }
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    spdlog::error("Preferences: {} is not a JSON object; starting from defaults", file.string());
    return;
  }
  for (auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      values[key] = static_cast<int32_t>(value.get<int64_t>());
    } else {
      spdlog::warn("Preferences: ignoring \"{}\" in {}: neither a string nor a 32-bit integer", key, file.string());
    }
  }
}

bool Preferences::HasKey(const std::string& key) const {
  return values.count(key) > 0;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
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
    std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
  }
  std::string error;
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
  Global() = std::move(preferences);
}

}  // namespace cryptmoor::platform
