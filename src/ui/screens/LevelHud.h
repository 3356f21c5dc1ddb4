#pragma once
// What the level screen shows over the map: the hero's avatar with its level and unspent skill points, the
// health, food and experience bars (each change eases in over 0.35 s), the floor ("current|deepest") and
// the turn, one icon per level status with the turns it has left, the buttons of the level screen (mining
// while the hero can dig, the skill tree, character, inventory, a skipped turn, the game menu) and the log, newest
// line on top. Everything that has a name explains itself on hover: what it is, what it does, its key.
// Landscape: the hero top left, the buttons top right, the log bottom left; portrait: the hero across the
// top, the buttons and the log along the bottom, in reach of a thumb.
#include "platform/ui/Widget.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace cryptmoor {

struct ViewContext;
class Player;
namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class LevelHud {
 public:
  static constexpr double BAR_TWEEN_SECONDS = 0.35;
  static constexpr size_t LOG_LINES = 5;
  // The level screen's buttons, square, and the gap between them.
  static constexpr float HUD_BUTTON = 108;
  static constexpr float PORTRAIT_HUD_BUTTON = 124;
  static constexpr float HUD_BUTTON_SPACING = 12;

  struct Actions {
    std::function<void()> inventory, character, skills, mining, skipTurn, menu;
  };

  LevelHud(ViewContext& context, Actions actions);
  void Build(platform::Widget& parent, bool portrait);
  // Every tick while shown; `snap` puts the bars at their values at once (the screen was just shown).
  void Refresh(bool snap);
  // Whether the mine button is shown (a digging tool is worn and the hero knows how to mine).
  bool MineShown() const { return mineShown; }
  // The fill the health bar shows now (it eases towards the hero's health).
  float HealthShown() const { return health.shown; }

 private:
  // A bar that eases towards its value, on game time.
  struct Bar {
    platform::Image* fill = nullptr;
    platform::Text* caption = nullptr;
    float from = 0, to = -1, shown = -1;
    double start = 0;
    void Set(float target, double now, bool snap);
    // True when the fill moved.
    bool Step(double now);
  };
  struct StatusIcon {
    platform::Widget* root = nullptr;
    platform::Image* picture = nullptr;
    platform::Text* turns = nullptr;
  };

  platform::Text& AddBar(platform::Widget& parent, Bar& bar, const std::string& icon, platform::Color color,
                         const std::string& key, const std::string& hintKey, platform::RectTransform rect);
  platform::Button& AddHudButton(platform::Widget& parent, const std::string& icon, const std::string& key,
                                 const std::string& hintKey, const std::string& input, std::function<void()> press);
  void RefreshHero(const Player& hero, double now, bool snap);
  void RefreshStatuses(const Player& hero);
  void RefreshLog();
  void PlacePlaque();

  ViewContext& ctx;
  Actions actions;
  Bar health, hunger, experience;
  platform::Image* avatar = nullptr;
  std::string avatarSprite;
  platform::Text* levelText = nullptr;
  platform::Widget* skillBadge = nullptr;
  platform::Text* skillPointsText = nullptr;
  platform::Widget* floorPlaque = nullptr;
  float heroWidth = 0;
  platform::Text* floorText = nullptr;
  platform::Text* turnText = nullptr;
  platform::Widget* statusRow = nullptr;
  std::vector<StatusIcon> statusIcons;
  platform::Button* mineButton = nullptr;
  bool mineShown = true;
  std::array<platform::Text*, LOG_LINES> logLines{};
  bool portrait = false;
};

}  // namespace cryptmoor
