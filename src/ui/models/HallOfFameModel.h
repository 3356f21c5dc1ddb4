#pragma once
// The high-scores screen: one table per difficulty (Extreme only once "victory2" is unlocked), a row per
// kept run with its rank, score, hero, daily flag, date and seed, and View, which opens that run's five
// statistics tabs with its hero restored from the entry's snapshot. Entries whose statistics file cannot be
// read get no row and leave the list shown, as the rules say. When a damaged records file was moved aside
// this session the screen says the old list could not be read.
//
// The heroes are restored over stand-in services of the model's own (a plain character and card game
// with a generator of their own), never over a run's: the screen can be open with no run at all.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardGame.h"
#include "characters/CharacterGame.h"
#include "core/Enums.h"
#include "platform/Random.h"
#include "ui/models/RunStatisticsModel.h"

namespace cryptmoor {

class Achievements;
class CharacterItemUser;
class ContentSet;
class Player;
class RecordsBook;
struct EventsDataContainer;

struct HallOfFameRow {
  std::string rank;  // "1."
  int32_t score = 0;
  std::string scoreText;
  HeroType hero = HeroType::Warrior;
  std::string heroName;
  bool isDailyChallenge = false;
  std::string daily;  // YES or NO
  std::string date;   // "2026-03-14 18:05" (UTC, when the run ended)
  int32_t seed = 0;
  std::string seedText;
};

struct HallOfFameTable {
  Difficulty difficulty = Difficulty::Regular;
  std::string title;  // the difficulty's term
  bool shown = true;  // Extreme waits for "victory2"
  std::vector<HallOfFameRow> rows;
  bool emptyNoteShown = false;
};

class HallOfFameModel {
 public:
  HallOfFameModel();
  ~HallOfFameModel();
  HallOfFameModel(const HallOfFameModel&) = delete;
  HallOfFameModel& operator=(const HallOfFameModel&) = delete;

  void Refresh(RecordsBook& book, const Achievements& achievements, const ContentSet& content);

  // Indexed by the Difficulty value (Regular 0, Casual 1, Extreme 2).
  const std::array<HallOfFameTable, 3>& Tables() const { return tables; }
  const HallOfFameTable& Table(Difficulty difficulty) const { return tables.at(static_cast<size_t>(difficulty)); }
  std::string title;  // HIGH_SCORES
  bool damagedNoteShown = false;
  std::string damagedNote;
  std::string viewText;

  // What View on that row opens: the run's statistics with its hero (closable, no try-again); none when
  // there is no such row.
  std::unique_ptr<RunStatisticsModel> View(Difficulty difficulty, size_t row) const;
  // The row's hero as restored from its snapshot, or none.
  const Player* Hero(Difficulty difficulty, size_t row) const;

 private:
  struct Entry {
    std::shared_ptr<EventsDataContainer> record;
    std::unique_ptr<CharacterItemUser> user;
    std::unique_ptr<Player> hero;
  };
  void RestoreHero(Entry& entry);

  platform::Random random{0};
  CharacterGame characterGame{random};
  CardGame cardGame{random};
  const ContentSet* content = nullptr;
  std::array<HallOfFameTable, 3> tables;
  std::array<std::vector<Entry>, 3> entries;
};

}  // namespace cryptmoor
