#pragma once
// The main loop. One thread; each tick runs the game's work in a fixed order, and the window is redrawn
// only when something on it changed or is animating (at most 60 pictures a second, 30 while only the
// menu's floor drifts), so an idle game sleeps. With a script the same window runs on virtual time.
#include "AppOptions.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <memory>

#include "core/game/Game.h"
#include "core/content/CatalogScope.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/SfmlBackend.h"
#include "ui/driver/ScriptDriver.h"
#include "ui/screens/GameInterface.h"

namespace cryptmoor::app {

class GameLoop : public ScriptHost {
 public:
  explicit GameLoop(const AppOptions& options) : options(options) {}
  ~GameLoop() override;
  // Loads and checks the content and makes the game; false (with the reason printed) when the content is
  // broken, as playing on would only fail later.
  bool Load();
  // Both answer the process exit code.
  int RunHeadless();
  int RunWindow();

  // ---- ScriptHost
  void Inject(const InputEvent& event) override;
  void Tick() override;
  bool Screenshot(const std::filesystem::path& file) override;
  bool Resize(int width, int height) override;
  void RunRealTime(double seconds) override;
  void DescribeWindow(nlohmann::json& dump) const override;

 private:
  bool FramesDone() const { return options.frames >= 0 && ticksRun >= options.frames; }
  bool OpenWindow(bool fullScreen);
  void PollEvents();
  void Draw();
  void RememberWindow();
  void ToggleFullScreen();
  bool WriteDump() const;

  const AppOptions& options;
  std::unique_ptr<CatalogScope> catalogs;
  std::unique_ptr<Game> game;
  std::unique_ptr<GameInterface> interface;
  std::unique_ptr<sf::RenderWindow> window;
  // Screenshots are drawn here, so they never depend on the window being visible or the screen's size; play
  // draws straight into the window. Each target has its own backend (its own copies of the atlas pages).
  std::unique_ptr<sf::RenderTexture> frame;
  std::unique_ptr<platform::SfmlBackend> frameBackend;
  std::unique_ptr<platform::SfmlBackend> windowBackend;
  platform::SfmlBackend* lastBackend = nullptr;
  void Submit(platform::SfmlBackend& backend);
  platform::DrawList list;
  sf::Vector2u size{1600, 900};
  bool fullScreen = false;
  bool scripted = false;
  bool firstFrame = true;
  long long framesDrawn = 0;
  bool screenshotFailed = false;
  std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
  long long ticksRun = 0;
};

}  // namespace cryptmoor::app
