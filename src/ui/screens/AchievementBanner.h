#pragma once
// The highlight that slides in at the top of the window when an achievement is unlocked for the first
// time: its picture, its name and what it was for, one after another, each for a few seconds. It lives on
// a layer of its own above the popups, so it shows over whatever screen the unlock happened on.
#include "ui/models/AchievementsModel.h"

namespace cryptmoor {

class Game;
namespace platform {
class Image;
class Text;
class Widget;
}  // namespace platform

class AchievementBanner {
 public:
  AchievementBanner(Game& game, platform::Widget& layer);
  // Every tick; true when anything visible changed.
  bool Update(float deltaTime);
  const AchievementHighlights& Highlights() const { return highlights; }

 private:
  AchievementHighlights highlights;
  platform::Widget* root = nullptr;
  platform::Image* picture = nullptr;
  platform::Text* title = nullptr;
  platform::Text* description = nullptr;
  std::string shownId;
  float shownOffset = -1;
};

}  // namespace cryptmoor
