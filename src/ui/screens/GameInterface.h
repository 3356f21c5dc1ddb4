#pragma once
// The drawn game: the one object the window owns. It loads the art and fonts, builds the canvas with its
// layers (screens, letterbox strips, popups, dialogs, tooltips), registers every screen and popup with the
// game's screen controller, owns the level's scene with its camera and floor view, and turns the window's
// events into the toolkit's events, the map's gestures and the logical inputs. The game reaches it only
// through `GameFrontend` and `ILevelCamera`; a headless game has none and plays the same.
//
// The game must outlive this object; leaving, it takes its screens and popups out of the game's controller.
#include "core/game/Game.h"
#include "input/CameraBehavior.h"
#include "input/InputController.h"
#include "input/InputEvent.h"
#include "input/KeyBindings.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/FontLibrary.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/Scene.h"
#include "platform/draw/SceneRenderer.h"
#include "platform/draw/TextureAtlas.h"
#include "platform/ui/Canvas.h"
#include "ui/screens/ViewContext.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cryptmoor {

class AchievementBanner;
class BattleUI;
class DialogLayer;
class FloorView;
class GameUI;
class MapTooltips;
class PopupView;
class ScreenView;
class TooltipView;

class GameInterface : public GameFrontend {
 public:
  struct Options {
    std::optional<int32_t> seed;  // --seed: new runs use this dungeon
  };

  GameInterface(Game& game, Options options);
  ~GameInterface() override;
  GameInterface(const GameInterface&) = delete;
  GameInterface& operator=(const GameInterface&) = delete;

  // Fonts, icons, sprites and key bindings; false (with a log line) when no font can be found.
  bool Load(const std::filesystem::path& contentDir, const std::filesystem::path& iconDir);
  // Registers the screens and popups and shows the main menu.
  void Start(platform::Vec2 windowPixels);

  void HandleEvent(const InputEvent& event);
  void SetScreenSize(platform::Vec2 pixels);

  // ---- GameFrontend
  bool ReadInput(float deltaTime) override;
  void EndTick() override;

  // The frame for the current state.
  void BuildFrame(platform::DrawList& out);
  // Something visible changed since the last frame was built.
  bool NeedsRedraw() const { return dirty; }
  // Something moves on its own; `FrameInterval` says how often it needs a new picture.
  bool Animating() const;
  double FrameInterval() const;

  // ---- for the script driver and tests
  platform::Canvas& GetCanvas() { return canvas; }
  const platform::Scene& Scene() const { return scene; }
  CameraBehavior& Camera() { return *camera; }
  const platform::Camera& LevelCamera() const { return *levelCamera; }
  // A view of our own choosing (benchmarks draw the whole floor at once, past the farthest zoom step).
  platform::Camera& LevelCamera() { return *levelCamera; }
  // The level screen (its heads-up display), for tests and tools.
  GameUI& LevelScreen() { return *gameUI; }
  platform::Vec2 CellToScreen(Cell cell) const;
  // Where the first item made from that template is drawn in the room at `cell`, or none.
  std::optional<platform::Vec2> ItemToScreen(Cell cell, const std::string& templateName) const;
  platform::Vec2 ScreenSize() const { return screen; }
  platform::TextureAtlas& Atlas() { return atlas; }
  Game& GetGame() { return game; }
  const std::vector<PopupView*>& Popups() const { return popupViews; }
  const BattleUI* Battle() const { return battleUI; }
  bool PointerOverUI(platform::Vec2 pixel) { return canvas.IsPointerOverUI(pixel); }

  // What the window does for the interface.
  std::function<void()> quit;
  std::function<void()> toggleFullScreen;

 private:
  void BuildLayers();
  void RegisterViews();
  void WireHooks();
  void ReLayout(bool portrait);
  ScreenView* CurrentView() const;
  bool WorldShown() const;
  bool ScreenOwnsKey(int key) const;
  void PointerEvent(const InputEvent& e);
  void KeyEvent(const InputEvent& e);
  void SyncStrips();
  void SyncBounds();

  Game& game;
  Options options;
  platform::TextureAtlas atlas{2048};
  platform::ArtLibrary art{atlas};
  platform::FontLibrary fonts{atlas};
  platform::SceneRenderer renderer{art, fonts};
  platform::Scene scene;
  platform::Camera* levelCamera = nullptr;
  platform::Canvas canvas;
  KeyBindings bindings;
  LogicalInput input{bindings};
  InputController gestures;
  std::unique_ptr<CameraBehavior> camera;
  std::unique_ptr<FloorView> floor;
  std::unique_ptr<DialogLayer> dialogs;
  std::unique_ptr<TooltipView> tooltips;
  std::unique_ptr<MapTooltips> mapTooltips;
  std::unique_ptr<AchievementBanner> banner;
  std::unique_ptr<ViewContext> context;
  platform::Widget* screenLayer = nullptr;
  platform::Widget* stripsLayer = nullptr;
  platform::Widget* topStrip = nullptr;
  platform::Widget* bottomStrip = nullptr;
  platform::Widget* overStripsLayer = nullptr;
  platform::Widget* popupLayer = nullptr;
  platform::Widget* dialogLayer = nullptr;
  platform::Widget* highlightLayer = nullptr;
  platform::Widget* tooltipLayer = nullptr;
  std::vector<ScreenView*> screenViews;
  std::vector<PopupView*> popupViews;
  GameUI* gameUI = nullptr;
  BattleUI* battleUI = nullptr;

  platform::Vec2 screen{1600, 900};
  platform::Vec2 pointer{-1, -1};
  bool portrait = false;
  bool started = false;
  bool dirty = true;
  uint64_t drawnRevision = 0;
  uint64_t laidOutRevision = 0;
  platform::Vec2 drawnCameraPosition;
  float drawnCameraSize = 0;
  platform::ScreenEffects drawnEffects;
  bool drawnShaking = false;
  float stripsShown = -1;
  size_t coveringShown = 0;
  int levelLayer = 0;
};

}  // namespace cryptmoor
