#include "GameLoop.h"

#include "TitleScreen.h"

#include "platform/AppServices.h"

#include <SFML/Graphics.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "core/game/GameManager.h"
#include "platform/Paths.h"

namespace cryptmoor::app {

GameLoop::~GameLoop() {
  // Closing the game is quitting the application: a run in progress is saved first.
  if (game) game->Manager().OnApplicationQuit();
  game.reset();
  catalogs.reset();
}

bool GameLoop::Load() {
  catalogs = std::make_unique<CatalogScope>(platform::ContentDir());
  if (!catalogs->Ok()) {
    std::cerr << "cryptmoor: the content in " << platform::ContentDir().string() << " is broken:\n"
              << catalogs->Errors() << "\n";
    return false;
  }
  game = std::make_unique<Game>(*catalogs);
  return true;
}

void GameLoop::Tick() {
  // Queued player actions, per-tick updates, the scheduler, tweens and end-of-frame work, in that order.
  game->Tick();
  ++ticksRun;
}

int GameLoop::RunHeadless() {
  while (!FramesDone() && !platform::QuitRequested()) Tick();
  return 0;
}

namespace {
bool SaveScreenshot(const TitleScreen& screen, sf::Vector2u size, const std::string& file) {
  // Drawn off-screen so the picture does not depend on the window being visible or on the screen size.
  sf::RenderTexture target;
  if (!target.create(size.x, size.y)) {
    spdlog::error("Screenshot: cannot create a {}x{} render texture", size.x, size.y);
    return false;
  }
  target.clear(sf::Color::Black);
  screen.Draw(target);
  target.display();
  if (!target.getTexture().copyToImage().saveToFile(file)) {
    spdlog::error("Screenshot: cannot write {}", file);
    return false;
  }
  return true;
}
}  // namespace

int GameLoop::RunWindow() {
  using Clock = std::chrono::steady_clock;
  const auto startTime = Clock::now();
  sf::Vector2u size = options.portrait ? sf::Vector2u(900, 1600) : sf::Vector2u(1600, 900);
  sf::RenderWindow window(sf::VideoMode(size.x, size.y), "Cryptmoor", sf::Style::Default);
  if (!window.isOpen()) {
    spdlog::critical("Cannot open a window (is there a display?)");
    return 1;
  }
  size = window.getSize();

  game->EnableAudio(platform::ContentDir(), false);
  TitleScreen title;
  if (!title.Load()) return 1;
  title.Layout(size);

  bool dirty = true;
  bool firstFrame = true;
  auto last = Clock::now();
  while (window.isOpen()) {
    sf::Event event;
    while (window.pollEvent(event)) {
      switch (event.type) {
        case sf::Event::Closed: window.close(); break;
        case sf::Event::KeyPressed:
          if (event.key.code == sf::Keyboard::Escape) window.close();
          break;
        case sf::Event::Resized:
          size = {event.size.width, event.size.height};
          window.setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y))));
          title.Layout(size);
          dirty = true;
          break;
        // A desktop window losing focus is the nearest thing to being sent to the background.
        case sf::Event::LostFocus: game->Manager().OnApplicationPause(); break;
        case sf::Event::GainedFocus:
        case sf::Event::MouseEntered: dirty = true; break;
        default: break;
      }
    }
    if (!window.isOpen()) break;

    auto now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    int due = game->time.clock.AccumulateRealTime(elapsed);
    for (int i = 0; i < due && !FramesDone(); ++i) Tick();

    if (dirty || game->time.Animating()) {
      window.clear(sf::Color::Black);
      title.Draw(window);
      window.display();
      dirty = false;
      if (firstFrame) {
        firstFrame = false;
        spdlog::info("First frame after {:.1f} ms",
                     std::chrono::duration<double, std::milli>(Clock::now() - startTime).count());
      }
    }

    if (FramesDone() || platform::QuitRequested()) {
      if (!options.screenshot.empty() && !SaveScreenshot(title, size, options.screenshot)) return 1;
      break;
    }

    // Sleep until the next tick when something animates or is due soon; otherwise nap briefly between
    // looks at the event queue: SFML offers no wait with a timeout, and a short nap costs nothing.
    double wait = 1.0 / 60.0;
    if (!game->time.Animating()) {
      auto next = game->time.scheduler.NextDueTick();
      if (!next || *next > game->time.clock.Tick() + 1) wait = 1.0 / 30.0;
    }
    sf::sleep(sf::seconds(
        static_cast<float>(std::max(0.0, std::min(wait, game->time.clock.SecondsUntilNextTick() + wait)))));
  }
  return 0;
}

}  // namespace cryptmoor::app
