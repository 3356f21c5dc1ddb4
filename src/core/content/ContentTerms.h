#pragma once
// Which terms the game can ask a language for: the code's own (TermKeys) and every key the content's ids
// make. The language check and its test both read this list, so a new card, skill or setting without its
// texts is caught before a player sees "%CARD_TITLE_…%".
#include <string>
#include <vector>

#include "core/content/ContentSet.h"
#include "platform/Localization.h"

namespace cryptmoor {

class ContentTerms {
 public:
  struct Problem {
    std::string language;
    std::string key;
    std::string message;  // empty: the term is missing; else what is wrong with its text
  };

  // Keys made from content ids, each once, in content order. Notes are numbered: as many are asked for
  // as the language with the longest unbroken run MESSAGE_NOTE_1, 2, … has, and at least one. A skill
  // level's own line is optional: it is asked for when any language has it.
  static std::vector<std::string> ContentKeys(const ContentSet& content, const platform::Localization& languages);
  // The code's terms followed by the content's.
  static std::vector<std::string> AllKeys(const ContentSet& content, const platform::Localization& languages);
  // Every key a shipped language lacks (or holds empty), and every fault a machine can see in a text,
  // language by language: a {n} the code fills in that the text never shows, a {n} it shows that the code
  // never fills (TermKeys::ArgumentCount), a breaking space before "₴", typewriter quotes.
  static std::vector<Problem> Check(const ContentSet& content, const platform::Localization& languages);
};

}  // namespace cryptmoor
