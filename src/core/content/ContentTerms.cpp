#include "core/content/ContentTerms.h"

#include <algorithm>
#include <regex>
#include <set>

#include "characters/ActiveSkillInfo.h"
#include "core/TermKeys.h"

namespace cryptmoor {

namespace {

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

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

std::string Joined(const std::set<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : " ") + item;
  return text.empty() ? "none" : text;
}

}  // namespace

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
  for (const auto& status : content.statusesInfo) keys.push_back(status->NameLanguageKey());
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
  auto character = [&keys](const CharacterTemplate& c) {
    keys.push_back(TermKeys::ToUpper(c.nameLanguageKey));
    keys.push_back("DESCRIPTION_" + TermKeys::ToUpper(c.nameLanguageKey));
  };
  for (const auto& hero : content.heroTemplates) character(*hero);
  for (const auto& enemy : content.enemyTemplates) character(*enemy);
  if (content.shopKeeperTemplate) character(*content.shopKeeperTemplate);
  for (const auto& slide : content.tutorialSlides) keys.push_back("TUTORIAL_SLIDE_" + TermKeys::ToUpper(slide.id));
  for (const auto& achievement : content.achievements) {
    keys.push_back(TermKeys::AchievementTitle(achievement.localId));
    keys.push_back(TermKeys::AchievementDescription(achievement.localId));
  }
  for (const auto& setting : content.settings) keys.push_back(TermKeys::SettingCaption(setting.key));
  const int notes = NotesInLongestRun(languages);
  for (int n = 1; n <= notes; ++n) keys.push_back(TermKeys::NoteKey(n));

  std::set<std::string> seen;
  std::erase_if(keys, [&seen](const std::string& key) { return !seen.insert(key).second; });
  return keys;
}

std::vector<std::string> ContentTerms::AllKeys(const ContentSet& content, const platform::Localization& languages) {
  std::vector<std::string> keys = TermKeys::CodeTerms();
  std::set<std::string> seen(keys.begin(), keys.end());
  for (auto& key : ContentKeys(content, languages)) {
    if (seen.insert(key).second) keys.push_back(std::move(key));
  }
  return keys;
}

std::vector<ContentTerms::Problem> ContentTerms::Check(const ContentSet& content,
                                                       const platform::Localization& languages) {
  std::vector<Problem> problems;
  const auto codes = languages.Languages();
  if (codes.empty()) return problems;
  const std::string& reference = codes.front();
  const auto keys = AllKeys(content, languages);
  platform::Localization referenceTexts = languages;
  referenceTexts.SetCurrentLanguage(reference);
  platform::Localization texts = languages;
  for (const auto& language : codes) {
    texts.SetCurrentLanguage(language);
    for (const auto& key : keys) {
      if (!languages.TermExists(key, language)) {
        problems.push_back({language, key, ""});
        continue;
      }
      if (language == reference || !languages.TermExists(key, reference)) continue;
      // Texts are filled by {n}; a translation that drops or invents one shows the wrong numbers.
      const auto own = Placeholders(texts.GetTerm(key));
      const auto expected = Placeholders(referenceTexts.GetTerm(key));
      if (own != expected) {
        problems.push_back(
            {language, key, "placeholders " + Joined(own) + " differ from " + reference + "'s " + Joined(expected)});
      }
    }
  }
  return problems;
}

}  // namespace cryptmoor
