/*
 * Turns achievement data into display rows, both for the full list and for a queue of unlock
 * highlights. The list is rebuilt from the content on each refresh, while the queue is fed by a
 * callback hooked into the achievements and emptied by frame time. Both build rows through the
 * same function, so masking and opacity follow one rule.
 */
#include "ui/models/AchievementsModel.h"

#include <algorithm>

#include "core/SpriteKeys.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "online/Achievements.h"

namespace cryptmoor {

AchievementRow AchievementRow::Of(const AchievementInfo& info, bool unlocked) {
  AchievementRow row;
  row.id = info.localId;
  row.unlocked = unlocked;
  row.hidden = info.isHidden;
  const bool masked = info.isHidden && !unlocked;
  row.picture = masked ? std::string(SpriteKeys::HIDDEN_ACHIEVEMENT) : info.image;
  row.title = Utility::LocalizedText(TermKeys::AchievementTitle(info.localId));
  row.description = Utility::LocalizedText(TermKeys::AchievementDescription(info.localId));
  if (masked) {
    row.title = Utility::ToQuestions(row.title);
    row.description = Utility::ToQuestions(row.description);
  }
  row.alpha = unlocked ? 1.0f : LOCKED_ALPHA;
  return row;
}

void AchievementsModel::Refresh(const Achievements& achievements, const ContentSet& content) {
  title = Utility::LocalizedText("ACHIEVEMENTS");
  rows.clear();
  for (const AchievementInfo& info : content.achievements) {
    rows.push_back(AchievementRow::Of(info, achievements.IsUnlocked(info.localId)));
  }
  // The sort must be stable, since rows equal on both flags have to keep the content's order. For
  // example, locked hidden, locked plain, unlocked hidden becomes unlocked hidden, locked plain,
  // locked hidden.
  std::stable_sort(rows.begin(), rows.end(), [](const AchievementRow& a, const AchievementRow& b) {
    if (a.unlocked != b.unlocked) return a.unlocked;
    return !a.hidden && b.hidden;
  });
  const auto unlocked = std::count_if(rows.begin(), rows.end(), [](const AchievementRow& r) { return r.unlocked; });
  unlockedText = std::to_string(unlocked) + " / " + std::to_string(rows.size());
}

AchievementHighlights::~AchievementHighlights() {
  if (attached) attached->onFirstUnlock = previous;
}

void AchievementHighlights::Attach(Achievements& achievements, const ContentSet& contentSet) {
  // Puts the old hook back first, so attaching twice to the same achievements doesn't save this
  // object's own hook as the previous one, which would then call itself endlessly.
  if (attached) attached->onFirstUnlock = previous;
  attached = &achievements;
  content = &contentSet;
  previous = achievements.onFirstUnlock;
  achievements.onFirstUnlock = [this](const std::string& id) {
    if (previous) previous(id);
    Push(id);
  };
}

void AchievementHighlights::Push(const std::string& id) {
  const AchievementInfo* info = content ? content->FindAchievement(id) : nullptr;
  if (!info) return;
  queue.push_back(AchievementRow::Of(*info, true));
}

void AchievementHighlights::Update(float deltaTime) {
  if (queue.empty()) return;
  shownFor += deltaTime;
  if (shownFor < SHOW_SECONDS) return;
  queue.pop_front();
  // The next row starts from zero, and one call drops at most one row, however long the frame was.
  shownFor = 0.0f;
}

}  // namespace cryptmoor
