#pragma once
// What every screen and popup of the drawn interface is given when it is made: the game it shows, the
// canvas it builds on, the logical inputs of this tick and the interface's own services.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Cell.h"
#include "platform/Vec2.h"

namespace cryptmoor {

class Game;
class KeyBindings;
class LogicalInput;
class CameraBehavior;
class AchievementsPopup;
class GameMenuPopup;
class GameOverPopup;
class InventoryPopup;
class PlayerStatsPopup;
class SettingsPopup;
class SkillsPopup;
namespace platform {
class Canvas;
class Scene;
class SceneRenderer;
class SpriteCatalog;
class Widget;
}  // namespace platform

struct ViewContext {
  Game& game;
  platform::Canvas& canvas;
  LogicalInput& input;
  const KeyBindings& bindings;
  CameraBehavior& camera;
  // Layers of the canvas, bottom to top.
  platform::Widget& screenLayer;
  platform::Widget& popupLayer;
  // Leaves the application (the main menu's Exit).
  std::function<void()> quit;
  // A chosen dungeon for new runs (--seed), unscored.
  std::optional<int32_t> seed;
  // Above the letterbox strips: screens whose controls sit on the strips (the battle's).
  platform::Widget* overStripsLayer = nullptr;
  GameMenuPopup* gameMenu = nullptr;
  SettingsPopup* settings = nullptr;
  SkillsPopup* skills = nullptr;
  GameOverPopup* runEnd = nullptr;
  AchievementsPopup* achievements = nullptr;
  InventoryPopup* inventory = nullptr;
  PlayerStatsPopup* playerStats = nullptr;
  // The world the interface draws (the floor, the new-game previews), what draws it, and the art's ids.
  platform::Scene* scene = nullptr;
  platform::SceneRenderer* renderer = nullptr;
  const platform::SpriteCatalog* sprites = nullptr;
  // Where a point of the floor is in window pixels now, and the floor cell under the mouse pointer (none
  // while the interface covers the pointer or it is outside the window): what the map's overlays follow.
  std::function<platform::Vec2(platform::Vec2 world)> worldToScreen{};
  std::function<Cell()> pointedCell{};
};

}  // namespace cryptmoor
