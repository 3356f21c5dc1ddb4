/*
 * Lays out the labels of the content's button table in each language and reports those wider than
 * their button. CheckButtonTexts first compares the table's keys with the terms the game can ask
 * for, then makes each language current in turn and measures what Labels returns for each button.
 * Labels turns one table entry into finished texts, so the measuring loop need not know how a
 * label is composed. The global localization is shared state: it is replaced for each language and
 * put back after the loops.
 */
#include "ButtonTextCheck.h"

#include <cmath>
#include <set>

#include "core/EnumNames.h"
#include "core/GameText.h"
#include "core/TermKeys.h"
#include "platform/draw/TextLayout.h"

namespace cryptmoor::sim {

namespace {

struct Label {
  std::string key;  // what the problem line names
  std::string text;
};

// Bonus labels read the global table while the others read `texts`, so the caller must install the
// same language globally first, or one button's labels would mix two languages.
std::vector<Label> Labels(const ButtonTextInfo& button, const ButtonTextTable& table, const ContentSet& content,
                          const platform::Localization& texts) {
  const GameText text(texts);
  std::vector<Label> labels;
  for (const auto& key : button.terms) labels.push_back({key, texts.Format(key)});
  for (const auto& key : button.priceTerms) labels.push_back({key, text.PriceButton(key, table.samplePrice)});
  if (button.roomCardButtons) {
    for (const auto& entry : EnumEntries<RoomType>()) {
      if (entry.value == RoomType::Unknown) continue;
      const std::string title = TermKeys::RoomTypeName(entry.value);
      labels.push_back({"REVEAL + " + title, text.RoomCardButton(title)});
    }
  }
  if (button.levelBonusButtons) {
    std::set<std::string> seen;
    for (const auto& level : content.playerLevels) {
      for (const auto& modifier : level.statModifiers) {
        std::string label = text.LevelBonusButton(modifier.ToString(false));
        // Duplicates are judged by the finished text: two levels that grant the same bonus give
        // one label, and so at most one problem per button and language.
        if (seen.insert(label).second) labels.push_back({"level bonus", label});
      }
    }
  }
  return labels;
}

}  // namespace

std::vector<ContentTerms::Problem> CheckButtonTexts(const ContentSet& content,
                                                    const platform::Localization& languages,
                                                    platform::FontSource& fonts) {
  std::vector<ContentTerms::Problem> problems;
  const ButtonTextTable& table = content.buttonTexts;
  // With no buttons the loops below would find nothing and the check would pass, so an empty table
  // is itself a problem.
  if (table.buttons.empty()) {
    problems.push_back({"all", "buttonTexts", "interface.json has no button table to measure the labels against"});
    return problems;
  }
  const auto known = ContentTerms::AllKeys(content, languages);
  const std::set<std::string> knownKeys(known.begin(), known.end());
  for (const auto& button : table.buttons) {
    for (const auto* list : {&button.terms, &button.priceTerms}) {
      for (const auto& key : *list) {
        if (!knownKeys.count(key)) {
          problems.push_back({"all", key, "the " + button.name + " buttons list a term the game never asks for"});
        }
      }
    }
  }

  // Bonus labels come from the game's own StatModifier text, which reads the global table.
  const platform::Localization saved = platform::GlobalLocalization();
  for (const auto& language : languages.Languages()) {
    platform::Localization texts = languages;
    texts.SetCurrentLanguage(language);
    platform::SetGlobalLocalization(texts);
    for (const auto& button : table.buttons) {
      platform::TextStyle style;
      style.face = button.titleFace ? platform::FontFace::Title : platform::FontFace::Body;
      style.pixelSize = button.fontSize;
      style.bold = button.bold;
      for (const auto& label : Labels(button, table, content, texts)) {
        const auto laidOut = platform::TextLayout::Layout(fonts, label.text, style, {0, 0});
        // Half a pixel of rounding is tolerated: on a button 120 wide, 120.5 passes and 120.6 is
        // reported. The message rounds up, so that label reads as 121 px and not as a puzzling 120
        // against 120.
        if (laidOut.width <= button.width + 0.5f) continue;
        problems.push_back({language, label.key,
                            "\"" + label.text + "\" is " +
                                std::to_string(static_cast<int>(std::ceil(laidOut.width))) + " px wide; a " +
                                button.name + " button holds " + std::to_string(static_cast<int>(button.width)) +
                                " px at " + std::to_string(button.fontSize) + " px"});
      }
    }
  }
  platform::SetGlobalLocalization(saved);
  return problems;
}

}  // namespace cryptmoor::sim
