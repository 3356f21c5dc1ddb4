/*
 * Turns the stored records of each difficulty into display rows, and rebuilds a hero from each
 * record's snapshot where that is possible. Refresh fills two parallel lists per difficulty: the
 * rows the screen shows and the entries that own the record and hero behind them. Hero and View
 * then look up an entry by the row's position, so both lists must keep the same order and length.
 * Refresh has to run before View can return anything, because it also stores the content pointer.
 */
#include "ui/models/HallOfFameModel.h"

#include <ctime>

#include "cards/CharacterItemUser.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "core/content/TemplateCatalog.h"
#include "core/data/EventsDataContainer.h"
#include "core/game/GameManager.h"
#include "online/Achievements.h"
#include "online/RecordsBook.h"

namespace cryptmoor {

namespace {

constexpr Difficulty DIFFICULTIES[] = {Difficulty::Regular, Difficulty::Casual, Difficulty::Extreme};

// When the run ended, in the player's own time.
std::string DateText(const platform::nrbf::DateTime& date) {
  const std::time_t time = std::chrono::system_clock::to_time_t(date.ToUnix());
  std::tm local{};
  localtime_r(&time, &local);
  // The format gives 16 characters for a four-digit year, so the buffer has room to spare for the
  // terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

// Both are defined here because the header only forward-declares Player and CharacterItemUser, and
// deleting them through unique_ptr needs the complete types.
HallOfFameModel::HallOfFameModel() = default;
HallOfFameModel::~HallOfFameModel() = default;

// Leaves the entry without a hero when there is no snapshot, no catalog or no matching template.
// The row is still listed in that case, with an empty hero name.
void HallOfFameModel::RestoreHero(Entry& entry) {
  const auto& snapshot = entry.record->playerData;
  if (!snapshot) return;
  std::string name = snapshot->templateName;
  if (name == GameManager::LEGACY_HERO_TEMPLATE) name = GameManager::LEGACY_HERO_REPLACEMENT;
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  const PlayerTemplate* templ = catalog ? catalog->GetTemplateAs<PlayerTemplate>(name) : nullptr;
  if (!templ) return;
  entry.hero = std::make_unique<Player>(characterGame, templ);
  // The user refers to the hero, and the hero's inventory points back to the user. Both are heap
  // objects, so moving the entry keeps these addresses valid. Entry declares the user before the
  // hero, so the hero is destroyed first.
  entry.user = std::make_unique<CharacterItemUser>(*entry.hero);
  entry.hero->SetInventory(std::make_unique<PlayerInventory>(entry.user.get(), cardGame));
  // The state goes in last, once the hero has an inventory.
  entry.hero->SetState(snapshot);
}

void HallOfFameModel::Refresh(RecordsBook& book, const Achievements& achievements, const ContentSet& contentSet) {
  content = &contentSet;
  title = Utility::LocalizedText("HIGH_SCORES");
  damagedNoteShown = false;
  damagedNote = Utility::LocalizedText("HIGH_SCORES_DAMAGED");
  viewText = Utility::LocalizedText("VIEW");
  for (Difficulty difficulty : DIFFICULTIES) {
    const auto index = static_cast<size_t>(difficulty);
    HallOfFameTable& table = tables[index];
    table = HallOfFameTable{};
    table.difficulty = difficulty;
    table.title = Utility::LocalizedText(TermKeys::DifficultyLabel(difficulty));
    // This only sets a flag; a hidden Extreme table is filled like the others.
    table.shown = difficulty != Difficulty::Extreme || achievements.IsUnlocked("victory2");
    entries[index].clear();
    if (book.OldListUnreadable(difficulty)) damagedNoteShown = true;
    RecordsData& records = book.Records(difficulty);
    // An entry whose statistics cannot be read leaves the list shown (the file keeps it).
    std::vector<std::shared_ptr<EventsDataContainer>> readable;
    for (const auto& record : records.data) {
      if (record && record->Data()) readable.push_back(record);
    }
    std::erase_if(records.data, [](const auto& record) { return !record || !record->Data(); });
    for (const auto& record : readable) {
      Entry entry;
      entry.record = record;
      RestoreHero(entry);
      HallOfFameRow row;
      // The rank is taken before the row is added, so the first row gets "1.".
      row.rank = std::to_string(table.rows.size() + 1) + ".";
      row.score = record->score;
      row.scoreText = std::to_string(record->score);
      row.hero = record->character;
      row.heroName = entry.hero ? Utility::LocalizedText(entry.hero->NameLanguageKey()) : std::string();
      row.isDailyChallenge = record->isDailyChallenge;
      row.daily = Utility::LocalizedText(record->isDailyChallenge ? "YES" : "NO");
      row.date = DateText(record->date);
      row.seed = record->Data()->seed;
      row.seedText = std::to_string(row.seed);
      table.rows.push_back(std::move(row));
      entries[index].push_back(std::move(entry));
    }
    table.emptyNoteShown = table.rows.empty();
  }
}

// The pointer belongs to the entry and dies with the next Refresh. A row past the end gives null,
// while a difficulty outside the array makes at() throw.
const Player* HallOfFameModel::Hero(Difficulty difficulty, size_t row) const {
  const auto& list = entries.at(static_cast<size_t>(difficulty));
  return row < list.size() ? list[row].hero.get() : nullptr;
}

// The hero passed on may be null when its snapshot could not be restored; the statistics still
// open.
std::unique_ptr<RunStatisticsModel> HallOfFameModel::View(Difficulty difficulty, size_t row) const {
  const auto& list = entries.at(static_cast<size_t>(difficulty));
  if (row >= list.size() || !content) return nullptr;
  const auto data = list[row].record->Data();
  if (!data) return nullptr;
  return std::make_unique<RunStatisticsModel>(*data, *content, list[row].hero.get());
}

}  // namespace cryptmoor
