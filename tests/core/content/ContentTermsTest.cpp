#include <gtest/gtest.h>

#include "characters/ActiveSkillInfo.h"
#include "core/TermKeys.h"
#include "core/content/ContentLoader.h"
#include "platform/Localization.h"

namespace cryptmoor {
namespace {

// Every text the content's records ask for exists in every shipped language.
TEST(ContentTermsTest, EveryDerivedTermExistsInEveryLanguage) {
  const ContentLoadResult result = ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
  ASSERT_TRUE(result.Ok()) << result.errors.ToString();
  const ContentSet& content = *result.content;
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
    for (int32_t level = 1; level <= skill->MaxLevel(); ++level) keys.push_back(skill->LevelDescriptionLanguageKey(level));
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
  character(*content.shopKeeperTemplate);
  for (const auto& slide : content.tutorialSlides) keys.push_back("TUTORIAL_SLIDE_" + TermKeys::ToUpper(slide.id));
  for (const auto& room : content.roomTemplates) {
    keys.push_back(TermKeys::RoomTypeName(room->type));
    keys.push_back(TermKeys::RoomTypeDescription(room->type));
  }
  keys.push_back("MESSAGE_NOTE_1");

  const platform::Localization localization(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang");
  ASSERT_FALSE(localization.Languages().empty());
  for (const auto& language : localization.Languages()) {
    for (const auto& key : keys) EXPECT_TRUE(localization.TermExists(key, language)) << language << ": " << key;
  }
}

}  // namespace
}  // namespace cryptmoor
