#pragma once
// Term tables: content/lang/<code>.json maps term keys to texts in that language. Every text the player
// reads is looked up here by key, so a missing translation shows up as "%KEY%" instead of wrong text.
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace cryptmoor::platform {

class Localization {
 public:
  Localization() = default;
  // Loads every <code>.json in `langDir`; damaged tables are logged and skipped.
  explicit Localization(const std::filesystem::path& langDir);

  // Adds or replaces one language's table (tests, tools).
  void AddLanguage(const std::string& code, std::unordered_map<std::string, std::string> terms);

  std::vector<std::string> Languages() const;  // sorted codes
  bool HasLanguage(const std::string& code) const { return tables.count(code) > 0; }
  // Switches language; an unknown code is refused (false) and the current one kept.
  bool SetCurrentLanguage(const std::string& code);
  const std::string& CurrentLanguage() const { return current; }

  // A term exists when the current language has a non-empty text for it.
  bool TermExists(const std::string& key) const;
  bool TermExists(const std::string& key, const std::string& language) const;
  // The text, or empty when missing.
  std::string GetTerm(const std::string& key) const;
  // The text with {0}..{2} filled in; "%KEY%" when the term is missing or empty.
  std::string Format(const std::string& key, const std::vector<std::string>& args = {}) const;

  // Keys of one language's table (tools that check coverage).
  std::vector<std::string> Keys(const std::string& language) const;

 private:
  std::map<std::string, std::unordered_map<std::string, std::string>> tables;
  std::string current;
};

// Replaces {0}, {1}, {2} ... with the arguments; placeholders without an argument, and any other braces,
// stay as they are (texts are data, so a stray brace must never break them).
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args);

// The system language as a two-letter code from LANGUAGE, LC_ALL, LC_MESSAGES, LANG (first set wins;
// "C" and "POSIX" count as unset). Empty when none is set.
std::string SystemLanguage();

Localization& GlobalLocalization();
void SetGlobalLocalization(Localization localization);

}  // namespace cryptmoor::platform
