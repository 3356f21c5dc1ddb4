#pragma once
// Loads content/ once at start-up: reads every file into typed records, resolves every cross-reference by
// id or template name and checks the rules the game relies on. Every problem is collected, so one run shows
// them all; a set with any error must not be played.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/ContentErrors.h"
#include "core/content/ContentSet.h"

namespace cryptmoor {

struct ContentLoadResult {
  std::unique_ptr<ContentSet> content;  // always present; incomplete when there are errors
  ContentErrors errors;

  bool Ok() const { return errors.Empty(); }
};

class ContentLoader {
 public:
  // Ids and names that game code looks up directly.
  static constexpr std::string_view NAMED_CARD_IDS[] = {"shop", "trainingsword", "visionring", "healingpoison",
                                                        "bandage"};
  static constexpr std::string_view NAMED_ITEM_TEMPLATES[] = {"torch", "plant"};
  static constexpr std::string_view NAMED_ACHIEVEMENTS[] = {
      "helloworld", "explorer", "lategame",  "victory1",     "victory2", "victory3", "newpath",  "megacrit",
      "what",       "activist", "safeplace", "thatwassmart", "letshine", "peace",    "gardener", "holypower"};
  // The files of a content folder, in the order they are read.
  static constexpr std::string_view FILES[] = {
      "game.json",      "sounds.json",      "cards.json",     "skills.json",     "statuses.json",   "loot.json",
      "shops.json",     "items.json",       "rooms.json",     "characters.json", "structures.json", "levels.json",
      "templates.json", "progression.json", "interface.json", "settings.json"};

  static ContentLoadResult Load(const std::filesystem::path& contentDir);
};

}  // namespace cryptmoor
