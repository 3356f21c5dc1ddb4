/*
 * Works out which text keys the game can ask for and tests each language's texts against them.
 * ContentKeys derives keys from the content's ids, AllKeys puts the code's own keys in front, and
 * Check walks that one list for each language, so a key is demanded of a language even when only
 * another language has it. A text that exists goes through TextFaults together with the number of
 * arguments its key is filled with. No state is kept between calls.
 */
#include "core/content/ContentTerms.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "characters/ActiveSkillInfo.h"
#include "core/TermKeys.h"

namespace cryptmoor {

namespace {

// Counts up from note 1 in each language and stops at the first gap: notes 1, 2 and 4 make a run
// of 2, and the fourth is not counted. Starting the maximum at 1 means the first note is demanded
// even if no language has one.
int NotesInLongestRun(const platform::Localization& languages) {
  int notes = 1;
  for (const auto& language : languages.Languages()) {
    int run = 0;
    while (languages.TermExists(TermKeys::NoteKey(run + 1), language)) ++run;
    notes = std::max(notes, run);
  }
  return notes;
}

bool InAnyLanguage(const platform::Localization& languages, const std::string& key) {
  for (const auto& language : languages.Languages()) {
    if (languages.TermExists(key, language)) return true;
  }
  return false;
}

// The numbers of the {n} placeholders a text uses.
std::set<int> Placeholders(const std::string& text) {
  // Takes one or two digits between braces, so {100} and {name} are not placeholders and std::stoi
  // below cannot overflow. Being static, the expression is compiled only once.
  static const std::regex placeholder(R"(\{(\d{1,2})\})");
  std::set<int> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(std::stoi((*it)[1].str()));
  }
  return found;
}

std::string Placeholder(int n) {
  return "{" + std::to_string(n) + "}";
}

// Arguments of the skills' battle lines, whose keys come from the content's skill ids.
std::map<std::string, int> SkillMessageArguments(const ContentSet& content) {
  std::map<std::string, int> counts;
  for (const auto& skill : content.skillsInfo) {
    // The cast gives null for a skill that is not an ActiveSkillInfo. Such a skill adds no entry,
    // and Check falls back to TermKeys::ArgumentCount for keys that are not in this map.
    if (const auto* active = dynamic_cast<const ActiveSkillInfo*>(skill.get())) {
      counts[active->SkillSuccessLanguageKey()] = TermKeys::SkillMessageArgumentCount(active->type, true);
      counts[active->SkillFailLanguageKey()] = TermKeys::SkillMessageArgumentCount(active->type, false);
    }
  }
  return counts;
}

// What is wrong with one text, each fault in its own words; empty when nothing is.
std::vector<std::string> TextFaults(const std::string& text, int arguments) {
  std::vector<std::string> faults;
  // A set, so a placeholder used twice in the text is reported once, and the faults come in
  // ascending order.
  const std::set<int> used = Placeholders(text);
  // With 2 arguments, "Hit {0} for {2}" fails both loops: {1} is never shown, and {2} lies beyond
  // "{0} to {1} only". With 0 arguments this loop does nothing and each placeholder found is a
  // fault.
  for (int n = 0; n < arguments; ++n) {
    if (!used.count(n)) faults.push_back("never shows " + Placeholder(n) + ", which the code fills in");
  }
  for (int n : used) {
    if (n < arguments) continue;
    const std::string filled = arguments == 0   ? "nothing"
                               : arguments == 1 ? Placeholder(0) + " only"
                                                : Placeholder(0) + " to " + Placeholder(arguments - 1) + " only";
    faults.push_back("shows " + Placeholder(n) + ", but the code fills in " + filled);
  }
  // A wrapped line must never start with the money sign.
  static const std::string breakingSpaceBeforeSign = " ₴";
  if (text.find(breakingSpaceBeforeSign) != std::string::npos) {
    faults.push_back("puts a breaking space before ₴; write a no-break space (\\u00a0)");
  }
  if (text.find('"') != std::string::npos) faults.push_back("uses typewriter quotes; write the language's own");
  return faults;
}

}  // namespace

// The languages are consulted only for the optional skill level lines and the number of notes; the
// other keys follow from the content alone. Repeats may be pushed freely, as they are removed at
// the end.
std::vector<std::string> ContentTerms::ContentKeys(const ContentSet& content,
                                                   const platform::Localization& languages) {
  std::vector<std::string> keys;
  auto cards = [&keys](const auto& list) {
    for (const auto& card : list) {
      keys.push_back(card->TitleLanguageKey());
      keys.push_back(card->DescriptionLanguageKey());
    }
  };
  cards(content.roomCards);
  cards(content.consumableCards);
  cards(content.equipmentCards);
  for (const auto& status : content.statusesInfo) {
    keys.push_back(status->NameLanguageKey());
    // The level screen explains a status on hover.
    keys.push_back("STATUS_DESCRIPTION_" + TermKeys::ToUpper(status->id));
  }
  for (const auto& skill : content.skillsInfo) {
    keys.push_back(skill->NameLanguageKey());
    keys.push_back(skill->DescriptionLanguageKey());
    // A level's own line is shown only where it is written, but then every language has to write it.
    for (int32_t level = 1; level <= skill->MaxLevel(); ++level) {
      const std::string key = skill->LevelDescriptionLanguageKey(level);
      if (InAnyLanguage(languages, key)) keys.push_back(key);
    }
    if (const auto* active = dynamic_cast<const ActiveSkillInfo*>(skill.get())) {
      keys.push_back(active->SkillSuccessLanguageKey());
      keys.push_back(active->SkillFailLanguageKey());
    }
  }
  // Takes the base class so that heroes, enemies and the shopkeeper share it. Both keys come from
  // nameLanguageKey, so changing it in the content moves the name and the description together.
  auto character = [&keys](const CharacterTemplate& c) {
    keys.push_back(TermKeys::ToUpper(c.nameLanguageKey));
    keys.push_back("DESCRIPTION_" + TermKeys::ToUpper(c.nameLanguageKey));
  };
  for (const auto& hero : content.heroTemplates) character(*hero);
  for (const auto& enemy : content.enemyTemplates) character(*enemy);
  if (content.shopKeeperTemplate) character(*content.shopKeeperTemplate);
  auto item = [&keys](const ItemTemplate* templ) {
    // The entrance and exit templates may be unset; an absent one adds no keys.
    if (!templ) return;
    keys.push_back(TermKeys::ItemName(templ->name));
    keys.push_back(TermKeys::ItemDescription(templ->name));
  };
  for (const auto& templ : content.itemTemplates) item(templ.get());
  item(content.enterItemTemplate.get());
  item(content.exitItemTemplate.get());
  for (const auto& slide : content.tutorialSlides) keys.push_back("TUTORIAL_SLIDE_" + TermKeys::ToUpper(slide.id));
  for (const auto& achievement : content.achievements) {
    keys.push_back(TermKeys::AchievementTitle(achievement.localId));
    keys.push_back(TermKeys::AchievementDescription(achievement.localId));
  }
  for (const auto& setting : content.settings) keys.push_back(TermKeys::SettingCaption(setting.key));
  const int notes = NotesInLongestRun(languages);
  for (int n = 1; n <= notes; ++n) keys.push_back(TermKeys::NoteKey(n));

  std::set<std::string> seen;
  // A key is erased when the set already holds it, so the first occurrence stays and the order is
  // kept: A, B, A, C becomes A, B, C. The set is captured by reference because the library may
  // copy the predicate, and all copies must share what was seen.
  std::erase_if(keys, [&seen](const std::string& key) { return !seen.insert(key).second; });
  return keys;
}

std::vector<std::string> ContentTerms::AllKeys(const ContentSet& content, const platform::Localization& languages) {
  std::vector<std::string> keys = TermKeys::CodeTerms();
  // Starting with the code's keys drops a content key that the code lists too, so it is checked
  // once, at the code's position.
  std::set<std::string> seen(keys.begin(), keys.end());
  for (auto& key : ContentKeys(content, languages)) {
    if (seen.insert(key).second) keys.push_back(std::move(key));
  }
  return keys;
}

std::vector<ContentTerms::Problem> ContentTerms::Check(const ContentSet& content,
                                                       const platform::Localization& languages) {
  std::vector<Problem> problems;
  const auto keys = AllKeys(content, languages);
  const auto skillArguments = SkillMessageArguments(content);
  // GetTerm takes no language and reads the current one, so that has to be switched for each
  // language. The caller's object is const, hence the copy.
  platform::Localization texts = languages;
  for (const auto& language : languages.Languages()) {
    texts.SetCurrentLanguage(language);
    for (const auto& key : keys) {
      // Skipping the rest keeps a missing term to a single problem; otherwise TextFaults would
      // judge whatever GetTerm returns for an absent key.
      if (!languages.TermExists(key, language)) {
        problems.push_back({language, key, ""});
        continue;
      }
      // The counts made from skill ids take precedence; a key without one is looked up in
      // TermKeys.
      const auto skill = skillArguments.find(key);
      const int arguments = skill != skillArguments.end() ? skill->second : TermKeys::ArgumentCount(key);
      for (auto& fault : TextFaults(texts.GetTerm(key), arguments)) problems.push_back({language, key, fault});
    }
  }
  return problems;
}

}  // namespace cryptmoor
