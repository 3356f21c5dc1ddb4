#pragma once
// The achievement list reachable from the main menu, and the highlight that slides in during play when
// one is unlocked for the first time. Unlocked achievements come first, then locked ones, and within each
// group the ordinary ones before the hidden ones, in the content's order; a hidden achievement that is
// still locked shows the placeholder picture and question marks for every character of its texts but the
// spaces; locked rows are drawn at half opacity.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor {

class Achievements;
class ContentSet;
struct AchievementInfo;

struct AchievementRow {
  static constexpr float LOCKED_ALPHA = 0.5f;

  std::string id;
  std::string picture;
  std::string title;
  std::string description;
  bool unlocked = false;
  bool hidden = false;
  float alpha = 1.0f;

  static AchievementRow Of(const AchievementInfo& info, bool unlocked);
};

struct AchievementsModel {
  void Refresh(const Achievements& achievements, const ContentSet& content);

  std::string title;         // ACHIEVEMENTS
  std::string unlockedText;  // "3 / 14"
  std::vector<AchievementRow> rows;
};

// The in-game highlight: each first unlock queues its row, shown for SHOW_SECONDS, one after another.
class AchievementHighlights {
 public:
  static constexpr float SHOW_SECONDS = 3.0f;

  AchievementHighlights() = default;
  ~AchievementHighlights();
  AchievementHighlights(const AchievementHighlights&) = delete;
  AchievementHighlights& operator=(const AchievementHighlights&) = delete;

  // Hooks the achievements' first-unlock call (any hook set before still runs first). Both must outlive
  // this object, which takes its hook back when it goes.
  void Attach(Achievements& achievements, const ContentSet& content);
  void Push(const std::string& id);
  // Advances the highlight shown by the frame's time.
  void Update(float deltaTime);

  // The row on show, or none.
  const AchievementRow* Current() const { return queue.empty() ? nullptr : &queue.front(); }
  // How far the current row is through its showing, 0..1 (the slide-in and -out follow it).
  float Progress() const { return queue.empty() ? 0.0f : shownFor / SHOW_SECONDS; }
  size_t Waiting() const { return queue.size(); }

 private:
  Achievements* attached = nullptr;
  std::function<void(const std::string&)> previous;
  const ContentSet* content = nullptr;
  std::deque<AchievementRow> queue;
  float shownFor = 0.0f;
};

}  // namespace cryptmoor
