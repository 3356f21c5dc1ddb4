// The hall of fame, the end-of-run popup and the achievements, over real runs and their files.
#include <gtest/gtest.h>

#include <fstream>

#include "../../core/game/GameFixture.h"
#include "English.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "core/data/SaveLoad.h"
#include "online/EventsTracker.h"
#include "ui/models/AchievementsModel.h"
#include "ui/models/HallOfFameModel.h"
#include "ui/models/RunEndModel.h"

namespace cryptmoor::testing {
namespace {

// Plays runs to their end and checks what the closing screens make of the results: the hall of
// fame reads the records, the achievement list and highlights read the achievements, and the end
// popup reads either the finished game or a record's view. DieIn supplies the finished runs. A
// model shows what its last Refresh saw, so the tests refresh again after changing something.
// Button actions are queued and take effect on the next Tick.
class RecordsModelsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseShippedEnglish();
  }
  // A run to its death, which writes its statistics file and its hall-of-fame entry.
  void DieIn(const std::string& hero, int32_t seed, Difficulty difficulty) {
    StartRun(hero, seed, difficulty);
    // The death is carried through while the game steps, so isPlaying is read only after three
    // more seconds.
    Hero().SetHealth(0.0f);
    game->StepSeconds(3.0);
    // A failed ASSERT leaves only this helper; the calling test would still go on.
    ASSERT_FALSE(Manager().isPlaying);
  }
};

TEST_F(RecordsModelsTest, ARunsRowMatchesItsRecordAndViewShowsItsStatisticsWithItsHero) {
  DieIn("Warrior", 21, Difficulty::Regular);
  const int32_t score = Manager().lastFinalScore;
  HallOfFameModel hall;
  hall.Refresh(game->records, game->achievements, game->Content());
  EXPECT_EQ(hall.title, "High scores");
  EXPECT_FALSE(hall.damagedNoteShown);
  const HallOfFameTable& table = hall.Table(Difficulty::Regular);
  ASSERT_EQ(table.rows.size(), 1u);
  const HallOfFameRow& row = table.rows[0];
  EXPECT_EQ(row.rank, "1.");
  EXPECT_EQ(row.score, score);
  EXPECT_EQ(row.hero, HeroType::Warrior);
  EXPECT_EQ(row.daily, "No");
  EXPECT_EQ(row.seed, 21);
  // The clock decides the text of the date, so only its length is fixed: 16 characters for day and
  // time to the minute.
  EXPECT_EQ(row.date.size(), std::string("2026-03-14 18:05").size());
  EXPECT_TRUE(hall.Table(Difficulty::Casual).rows.empty());
  EXPECT_TRUE(hall.Table(Difficulty::Casual).emptyNoteShown);

  // The hall rebuilds the hero from the record as a dummy, apart from the hero of any run in play.
  const Player* hero = hall.Hero(Difficulty::Regular, 0);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Type(), HeroType::Warrior);
  EXPECT_EQ(row.heroName, Utility::LocalizedText(hero->NameLanguageKey()));
  EXPECT_TRUE(hero->isDummy);

  // A record's view is built from the saved statistics, so it can be closed and offers neither a
  // new try nor an exit action, unlike the popup of a run that has just ended.
  std::unique_ptr<RunEndModel> view = RunEndModel::ForRecord(hall.View(Difficulty::Regular, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->closable);
  EXPECT_FALSE(view->tryAgainShown);
  EXPECT_FALSE(view->exit.has_value()) << "exit only closes it";
  const StatisticsTab& summary = view->statistics->TabAt(RunStatisticsModel::Summary);
  EXPECT_EQ(summary.Figure("STATS_SCORE")->value, std::to_string(score));
  EXPECT_FALSE(view->statistics->heroCards.Grid(0).tiles.empty()) << "the character tab shows the hero's slots";
  // Index 1 is past the only row, and the answer is null rather than a failure.
  EXPECT_EQ(hall.View(Difficulty::Regular, 1), nullptr);
}

TEST_F(RecordsModelsTest, ExtremeWaitsForTheRegularVictoryAndUnreadableEntriesLeaveTheList) {
  DieIn("Monk", 5, Difficulty::Extreme);
  HallOfFameModel hall;
  hall.Refresh(game->records, game->achievements, game->Content());
  // The run is recorded all the same; only its table stays hidden. Once victory2 is unlocked and
  // the hall refreshed, the row is already there.
  EXPECT_FALSE(hall.Table(Difficulty::Extreme).shown);
  EXPECT_TRUE(hall.Table(Difficulty::Regular).shown);
  game->achievements.Unlock("victory2");
  hall.Refresh(game->records, game->achievements, game->Content());
  EXPECT_TRUE(hall.Table(Difficulty::Extreme).shown);
  ASSERT_EQ(hall.Table(Difficulty::Extreme).rows.size(), 1u);

  // The statistics file gone: no row, and the entry leaves the list in memory.
  RecordsBook book;
  auto entry = book.Records(Difficulty::Extreme).data.front();
  std::filesystem::remove(SaveLoad::RecordsFolder() / entry->eventsDataName);
  // Refresh also changes the book it is given: an entry whose statistics cannot be read is taken
  // out of it, which the last check looks for.
  hall.Refresh(book, game->achievements, game->Content());
  EXPECT_TRUE(hall.Table(Difficulty::Extreme).rows.empty());
  EXPECT_TRUE(book.Records(Difficulty::Extreme).data.empty());
}

TEST_F(RecordsModelsTest, ADamagedRecordsFileIsNotedOnTheScreen) {
  // No run has been played here, and an ofstream does not create missing folders.
  std::filesystem::create_directories(SaveLoad::RecordsFolder());
  // The stream is a temporary that closes at the end of this statement, so the broken bytes are on
  // disk before the book is made.
  std::ofstream(SaveLoad::RecordsFile(Difficulty::Casual), std::ios::binary) << "torn";
  RecordsBook book;
  HallOfFameModel hall;
  hall.Refresh(book, game->achievements, game->Content());
  EXPECT_TRUE(hall.damagedNoteShown);
  EXPECT_EQ(hall.damagedNote, Utility::LocalizedText("HIGH_SCORES_DAMAGED"));
  EXPECT_TRUE(hall.Table(Difficulty::Casual).rows.empty());
  EXPECT_EQ(SaveLoad::DamagedRecordsFiles().size(), 1u);
}

TEST_F(RecordsModelsTest, TheRunEndOffersTryAgainAfterAnOrdinaryGameOverAndItsButtonsAct) {
  DieIn("Fatty", 9, Difficulty::Casual);
  std::unique_ptr<RunEndModel> end = RunEndModel::ForRunEnd(*game);
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->closable);
  EXPECT_TRUE(end->grayscale);
  EXPECT_TRUE(end->tryAgainShown);
  EXPECT_EQ(end->statistics->TabAt(RunStatisticsModel::Summary).Figure("STATS_SCORE")->value,
            std::to_string(Manager().lastFinalScore));
  ASSERT_EQ(game->ui.CurrentScreen(), ScreenType::GameOver);
  // Trying again starts a new run with the same hero, so Hero() below is a different run's player.
  game->actions.Enqueue(end->tryAgain);
  game->Tick();
  EXPECT_TRUE(Manager().isPlaying);
  EXPECT_EQ(Hero().Type(), HeroType::Fatty);

  Hero().SetHealth(0.0f);
  game->StepSeconds(3.0);
  // Built afresh for the second death, since the first popup belongs to the first run. The exit
  // can be dereferenced because a run's end has one, which a record's view does not.
  game->actions.Enqueue(*RunEndModel::ForRunEnd(*game)->exit);
  game->Tick();
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::MainMenu);
}

TEST_F(RecordsModelsTest, ADailyRunEndsWithoutASecondTry) {
  Manager().StartDailyChallenge(777, "Monk");
  Manager().DismissSlide();
  game->StepSeconds(6.5);
  Hero().SetHealth(0.0f);
  game->StepSeconds(3.0);
  std::unique_ptr<RunEndModel> end = RunEndModel::ForRunEnd(*game);
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->tryAgainShown);
  // The model fills in the action even though its button is hidden, so it can be sent anyway to
  // check the rule behind the button.
  game->actions.Enqueue(end->tryAgain);
  game->Tick();
  EXPECT_FALSE(Manager().isPlaying) << "the action refuses it too";
}

TEST_F(RecordsModelsTest, AchievementsListUnlockedFirstAndHideTheHiddenOnesNames) {
  game->achievements.Unlock("newpath");  // hidden, unlocked
  game->achievements.Unlock("explorer");
  AchievementsModel list;
  list.Refresh(game->achievements, game->Content());
  // Every achievement of the catalogue has a row, locked ones included.
  ASSERT_EQ(list.rows.size(), game->Content().achievements.size());
  // First although newpath was unlocked earlier: the order of unlocking does not decide the order
  // of the list.
  EXPECT_EQ(list.rows[0].id, "explorer");
  EXPECT_EQ(list.rows[1].id, "newpath");
  EXPECT_EQ(list.rows[1].title, Utility::LocalizedText("ACHIEVEMENT_NEWPATH")) << "unlocked: no longer hidden";
  EXPECT_EQ(list.rows[2].id, "helloworld");
  EXPECT_EQ(list.rows[2].alpha, AchievementRow::LOCKED_ALPHA);
  EXPECT_EQ(list.unlockedText, "2 / " + std::to_string(list.rows.size()));
  bool sawHidden = false;
  // Starts past the two unlocked rows. Once a hidden row has been met, an ordinary one after it
  // fails the check.
  for (size_t i = 2; i < list.rows.size(); ++i) {
    const AchievementRow& row = list.rows[i];
    if (!row.hidden) {
      EXPECT_FALSE(sawHidden) << "ordinary locked ones before hidden ones";
      continue;
    }
    sawHidden = true;
    EXPECT_EQ(row.picture, "achievements/hidden");
    // A hidden title may hold question marks and spaces only, and it must be as long as the masked
    // form of the real title.
    EXPECT_EQ(row.title.find_first_not_of("? "), std::string::npos) << row.title;
    EXPECT_EQ(row.title.size(),
              Utility::ToQuestions(Utility::LocalizedText("ACHIEVEMENT_" + TermKeys::ToUpper(row.id))).size());
  }
  // Without this the checks on hidden rows could pass by never having run.
  EXPECT_TRUE(sawHidden);
}

TEST_F(RecordsModelsTest, AFirstUnlockQueuesItsHighlightOnceAndItPassesInTime) {
  AchievementHighlights highlights;
  int before = 0;
  // Has to be set before Attach: onFirstUnlock holds a single callback, and assigning it
  // afterwards would replace the one Attach puts there.
  game->achievements.onFirstUnlock = [&before](const std::string&) { ++before; };
  highlights.Attach(game->achievements, game->Content());
  StartRun("Monk", 3);
  game->achievements.Unlock("letshine");
  // Not a first unlock, so neither the hook nor the queue sees it: three calls give a count of 2.
  game->achievements.Unlock("letshine");
  game->achievements.Unlock("gardener");
  EXPECT_EQ(before, 2) << "the hook set before still runs";
  ASSERT_NE(highlights.Current(), nullptr);
  EXPECT_EQ(highlights.Current()->id, "letshine");
  // The highlight on show counts as waiting too: letshine and gardener make 2.
  EXPECT_EQ(highlights.Waiting(), 2u);
  highlights.Update(AchievementHighlights::SHOW_SECONDS / 2);
  EXPECT_FLOAT_EQ(highlights.Progress(), 0.5f);
  // The two halves add up to the full time, so letshine leaves and gardener takes its place with
  // its own full time to run.
  highlights.Update(AchievementHighlights::SHOW_SECONDS / 2);
  ASSERT_NE(highlights.Current(), nullptr);
  EXPECT_EQ(highlights.Current()->id, "gardener");
  highlights.Update(AchievementHighlights::SHOW_SECONDS);
  EXPECT_EQ(highlights.Current(), nullptr);
}

}  // namespace
}  // namespace cryptmoor::testing
