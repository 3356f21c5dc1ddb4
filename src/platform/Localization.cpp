/*
 * Loads one term table per JSON file, answers lookups by key in the current language and fills
 * numbered placeholders. The constructor hands each readable table to AddLanguage, which also
 * picks a current language when there is none yet. Format builds on GetTerm and FillPlaceholders.
 * A shared instance, created empty on first use, can be replaced through SetGlobalLocalization.
 */
#include "platform/Localization.h"

#include "platform/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

namespace cryptmoor::platform {

Localization::Localization(const std::filesystem::path& langDir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(langDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) spdlog::error("Localization: cannot read {}: {}", langDir.string(), ec.message());
  // Directory order is unspecified; sorting makes the load order, and so the language picked by
  // the first AddLanguage, the same on each run.
  std::sort(files.begin(), files.end());
  for (auto& path : files) {
    std::string error;
    auto text = ReadWholeFile(path, 16u << 20, &error);
    if (!text) {
      spdlog::error("Localization: {}", error);
      continue;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, so one damaged file
    // does not stop the others from loading.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      spdlog::error("Localization: {} is not a JSON object of terms", path.string());
      continue;
    }
    std::unordered_map<std::string, std::string> terms;
    for (auto& [key, value] : json.items()) {
      if (value.is_string()) {
        terms[key] = value.get<std::string>();
      } else {
        spdlog::error("Localization: {}: term \"{}\" is not a string", path.string(), key);
      }
    }
    AddLanguage(path.stem().string(), std::move(terms));
  }
}

void Localization::AddLanguage(const std::string& code, std::unordered_map<std::string, std::string> terms) {
  tables[code] = std::move(terms);
  if (current.empty()) current = tables.count("en") ? "en" : code;
}

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> codes;
  for (auto& [code, table] : tables) codes.push_back(code);
  return codes;
}

bool Localization::SetCurrentLanguage(const std::string& code) {
  if (!HasLanguage(code)) return false;
  current = code;
  return true;
}

bool Localization::TermExists(const std::string& key) const {
  return TermExists(key, current);
}

bool Localization::TermExists(const std::string& key, const std::string& language) const {
  auto table = tables.find(language);
  if (table == tables.end()) return false;
  auto it = table->second.find(key);
  // An empty text counts as missing, in line with Format, which shows the key for it.
  return it != table->second.end() && !it->second.empty();
}

std::string Localization::GetTerm(const std::string& key) const {
  auto table = tables.find(current);
  if (table == tables.end()) return {};
  auto it = table->second.find(key);
  return it == table->second.end() ? std::string() : it->second;
}

std::string Localization::Format(const std::string& key, const std::vector<std::string>& args) const {
  std::string text = GetTerm(key);
  if (text.empty()) return "%" + key + "%";
  // Without arguments the text is returned untouched, so a {0} in it stays visible.
  return args.empty() ? text : FillPlaceholders(text, args);
}

std::vector<std::string> Localization::Keys(const std::string& language) const {
  std::vector<std::string> keys;
  auto table = tables.find(language);
  if (table == tables.end()) return keys;
  for (auto& [key, text] : table->second) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i + 1);
      // One or two characters may stand between the braces, so stoi below cannot overflow. In "{a
      // {0}" the first brace finds its close five places on and is copied as text; the scan then
      // reaches {0} and fills it.
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        std::string digits = text.substr(i + 1, close - i - 1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
          size_t index = static_cast<size_t>(std::stoi(digits));
          if (index < args.size()) {
            out += args[index];
            // Jumping to the closing brace also means that an inserted argument is never scanned
            // for placeholders itself.
            i = close;
            continue;
          }
        }
      }
    }
    out += text[i];
  }
  return out;
}

std::string SystemLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string v = value;
    v = v.substr(0, v.find(':'));  // LANGUAGE is a list; its first entry is preferred
    // The rfind from position 0 is a prefix test, which catches "C.UTF-8"; the next variable is
    // then tried.
    if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) continue;
    std::string code;
    for (char c : v) {
      // Stops at the first character that is not a letter, so "uk_UA.UTF-8" gives "uk".
      if (c < 'A' || (c > 'Z' && c < 'a') || c > 'z') break;
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!code.empty()) return code;
  }
  return {};
}

namespace {
Localization& Global() {
  static Localization localization;
  return localization;
}
}  // namespace

Localization& GlobalLocalization() {
  return Global();
}
void SetGlobalLocalization(Localization localization) {
  // Assigns into the existing object, so references handed out earlier stay valid and see the new
  // tables.
  Global() = std::move(localization);
}

}  // namespace cryptmoor::platform
