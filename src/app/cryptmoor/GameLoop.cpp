/*
 * Carries the game from loaded content to the process exit code, headless or in a window, with
 * either real time or a script deciding when ticks run. Display events are translated and, like a
 * script's own, pass through Inject, which fits the view and the screenshot texture to a new size
 * before the interface hears of it. Window pictures and screenshots are built from the same draw
 * list and both go out through Submit. Load must succeed before either run, because the runs use
 * the game without testing for it.
 */
#include "GameLoop.h"

#include "platform/AppServices.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/art/IconSet.h"
#include "ui/driver/StateDump.h"

#include <SFML/Graphics.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include "core/game/GameManager.h"

namespace cryptmoor::app {

namespace {
constexpr const char* WINDOW_WIDTH_KEY = "WINDOW_WIDTH";
constexpr const char* WINDOW_HEIGHT_KEY = "WINDOW_HEIGHT";
constexpr const char* WINDOW_X_KEY = "WINDOW_X";
constexpr const char* WINDOW_Y_KEY = "WINDOW_Y";
constexpr const char* FULL_SCREEN_KEY = "WINDOW_FULL_SCREEN";
// Floor for a stored window side, compared as int before the cast to unsigned: a stored -5 becomes
// 64, where the cast alone would wrap it to a huge size.
constexpr unsigned MIN_WINDOW_SIDE = 64;

using Clock = std::chrono::steady_clock;

// Turns a display event into the game's own form; nullopt means the event is dropped. Closing and
// resizing are not covered here because PollEvents deals with them before it calls this.
std::optional<InputEvent> Translate(const sf::Event& e) {
  InputEvent out;
  switch (e.type) {
    case sf::Event::MouseMoved:
      out.type = InputEvent::Type::PointerMove;
      out.position = {float(e.mouseMove.x), float(e.mouseMove.y)};
      return out;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
      out.type =
          e.type == sf::Event::MouseButtonPressed ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
      out.position = {float(e.mouseButton.x), float(e.mouseButton.y)};
      // Left is 0, right is 1, and the middle and side buttons share 2.
      out.button = e.mouseButton.button == sf::Mouse::Left ? 0 : e.mouseButton.button == sf::Mouse::Right ? 1 : 2;
      return out;
    case sf::Event::MouseWheelScrolled:
      // Sideways scrolling is dropped, so delta stays a vertical amount.
      if (e.mouseWheelScroll.wheel != sf::Mouse::VerticalWheel) return std::nullopt;
      out.type = InputEvent::Type::Wheel;
      out.position = {float(e.mouseWheelScroll.x), float(e.mouseWheelScroll.y)};
      out.delta = e.mouseWheelScroll.delta;
      return out;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
      if (e.key.code == sf::Keyboard::Unknown) return std::nullopt;
      out.type = e.type == sf::Event::KeyPressed ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.key = e.key.code;
      out.ctrl = e.key.control;
      out.shift = e.key.shift;
      out.alt = e.key.alt;
      return out;
    case sf::Event::TextEntered:
      out.type = InputEvent::Type::Text;
      out.text = static_cast<char32_t>(e.text.unicode);
      return out;
    case sf::Event::TouchBegan:
    case sf::Event::TouchMoved:
    case sf::Event::TouchEnded:
      out.type = e.type == sf::Event::TouchBegan   ? InputEvent::Type::TouchDown
                 : e.type == sf::Event::TouchMoved ? InputEvent::Type::TouchMove
                                                   : InputEvent::Type::TouchUp;
      out.position = {float(e.touch.x), float(e.touch.y)};
      out.finger = static_cast<int>(e.touch.finger);
      return out;
    case sf::Event::LostFocus: out.type = InputEvent::Type::FocusLost; return out;
    case sf::Event::GainedFocus:
    case sf::Event::MouseEntered: out.type = InputEvent::Type::FocusGained; return out;
    default: return std::nullopt;
  }
}
}  // namespace

GameLoop::~GameLoop() {
  // Closing the game is quitting the application: a run in progress is saved first.
  if (game) game->Manager().OnApplicationQuit();
  if (window && !scripted) RememberWindow();
  // The interface was built on the game and the game on the catalogues, so each is destroyed
  // before the thing it may still refer to.
  interface.reset();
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

// A scripted tick empties the display's event queue itself; in real-time play RunRealTime has
// cleared scripted and polls once per pass, before however many ticks are due.
void GameLoop::Tick() {
  // Queued player actions, input, per-tick updates, the scheduler, tweens and end-of-frame work, in that order.
  if (scripted) PollEvents();
  game->Tick();
  ++ticksRun;
}

int GameLoop::RunHeadless() {
  while (!FramesDone() && !platform::QuitRequested()) Tick();
  return WriteDump() ? 0 : 1;
}

// Serves both the first opening and the full-screen switch. The window and texture objects are
// kept and created again in place, so frameBackend, bound to *frame, stays valid, while
// windowBackend is made anew each time.
bool GameLoop::OpenWindow(bool full) {
  fullScreen = full;
  const sf::VideoMode mode = full ? sf::VideoMode::getDesktopMode() : sf::VideoMode(size.x, size.y);
  if (!window) window = std::make_unique<sf::RenderWindow>();
  window->create(mode, "Cryptmoor", full ? sf::Style::Fullscreen : sf::Style::Default);
  if (!window->isOpen()) return false;
  window->setKeyRepeatEnabled(true);
  // The window may not get the size asked for, and full screen takes the desktop's instead, so
  // size is read back before the texture and the view are built from it.
  size = window->getSize();
  if (!frame) frame = std::make_unique<sf::RenderTexture>();
  if (!frame->create(size.x, size.y)) return false;
  if (!frameBackend) frameBackend = std::make_unique<platform::SfmlBackend>(*frame);
  // A window made anew has a new context: its backend starts over.
  lastBackend = nullptr;
  windowBackend = std::make_unique<platform::SfmlBackend>(*window);
  // One view unit per pixel, so drawing coordinates match the pointer positions SFML reports.
  window->setView(sf::View(sf::FloatRect(0, 0, float(size.x), float(size.y))));
  return true;
}

void GameLoop::ToggleFullScreen() {
  // OpenWindow overwrites size with the desktop's, so the windowed size goes into the preferences
  // first and is read from there on the way back: 1280 x 720 is stored, size becomes 1920 x 1080,
  // and the next toggle asks for 1280 x 720 again.
  if (!fullScreen) RememberWindow();
  auto& prefs = platform::GlobalPreferences();
  size = {static_cast<unsigned>(std::max<int>(MIN_WINDOW_SIDE, prefs.GetInt(WINDOW_WIDTH_KEY, int(size.x)))),
          static_cast<unsigned>(std::max<int>(MIN_WINDOW_SIDE, prefs.GetInt(WINDOW_HEIGHT_KEY, int(size.y))))};
  if (!OpenWindow(!fullScreen)) return;
  if (!scripted) prefs.SetInt(FULL_SCREEN_KEY, fullScreen ? 1 : 0);
  InputEvent resized;
  resized.type = InputEvent::Type::Resized;
  resized.size = {float(size.x), float(size.y)};
  Inject(resized);
}

void GameLoop::RememberWindow() {
  if (!window || !window->isOpen() || fullScreen) return;
  auto& prefs = platform::GlobalPreferences();
  const sf::Vector2u now = window->getSize();
  const sf::Vector2i at = window->getPosition();
  prefs.SetInt(WINDOW_WIDTH_KEY, int(now.x));
  prefs.SetInt(WINDOW_HEIGHT_KEY, int(now.y));
  prefs.SetInt(WINDOW_X_KEY, at.x);
  prefs.SetInt(WINDOW_Y_KEY, at.y);
}

void GameLoop::DescribeWindow(nlohmann::json& dump) const {
  if (!window || !window->isOpen()) return;
  const sf::Vector2i at = window->getPosition();
  dump["windowPosition"] = {at.x, at.y};
  dump["fullScreen"] = fullScreen;
}

// Window upkeep comes first and the interface, once it exists, gets the event last, so a resize is
// laid out for a view and texture that already fit.
void GameLoop::Inject(const InputEvent& event) {
  if (event.type == InputEvent::Type::Resized) {
    size = {static_cast<unsigned>(std::max(1.0f, event.size.x)), static_cast<unsigned>(std::max(1.0f, event.size.y))};
    // SFML keeps the old view when a window changes size, which would stretch the picture and
    // shift it against the pointer.
    if (window) window->setView(sf::View(sf::FloatRect(0, 0, float(size.x), float(size.y))));
    if (frame && frame->getSize() != size) frame->create(size.x, size.y);
  }
  if (event.type == InputEvent::Type::FocusLost && game) {
    // A desktop window losing focus is the nearest thing to being sent to the background.
    game->Manager().OnApplicationPause();
  }
  if (interface) interface->HandleEvent(event);
}

bool GameLoop::Resize(int width, int height) {
  if (!window) return false;
  window->setSize({static_cast<unsigned>(width), static_cast<unsigned>(height)});
  InputEvent resized;
  resized.type = InputEvent::Type::Resized;
  resized.size = {float(width), float(height)};
  Inject(resized);
  return true;
}

void GameLoop::PollEvents() {
  sf::Event event;
  while (window && window->pollEvent(event)) {
    if (event.type == sf::Event::Closed) {
      window->close();
      platform::RequestQuit();
      return;
    }
    // A script sets the window's size itself and tells the game at once; the display's notices of those
    // changes arrive whenever the server gets to them, and a late one (the size before last) would lay the
    // screens out for a window that is no longer there, under the pointer the script is about to press.
    if (event.type == sf::Event::Resized && scripted) continue;
    if (event.type == sf::Event::Resized) {
      const sf::Vector2u now{std::max(1u, event.size.width), std::max(1u, event.size.height)};
      if (now == size && frame && frame->getSize() == now) continue;  // the echo of our own resize
      InputEvent resized;
      resized.type = InputEvent::Type::Resized;
      resized.size = {float(now.x), float(now.y)};
      Inject(resized);
      continue;
    }
    // A script owns the pointer and the keys; the display's own events would only disturb it.
    if (scripted) continue;
    if (auto translated = Translate(event)) Inject(*translated);
  }
}

void GameLoop::Submit(platform::SfmlBackend& backend) {
  // The atlas tells one backend what changed; the other then needs every page again.
  if (lastBackend != &backend) interface->Atlas().MarkAllDirty();
  // A screenshot between two drawn pictures switches the backend twice, so the atlas pages are
  // marked twice: once for the texture's backend, then again for the window's.
  lastBackend = &backend;
  backend.Submit(list, interface->Atlas());
}

void GameLoop::Draw() {
  if (scripted) return;  // a script's pictures are only looked at through screenshots
  interface->BuildFrame(list);
  window->setActive(true);
  window->clear(sf::Color::Black);
  Submit(*windowBackend);
  window->display();
}

bool GameLoop::Screenshot(const std::filesystem::path& file) {
  if (!frame) return false;
  // Builds a fresh frame instead of reusing the last drawn one, since under a script Draw returns
  // early and list may be stale.
  interface->BuildFrame(list);
  frame->setActive(true);
  frame->clear(sf::Color::Black);
  Submit(*frameBackend);
  // A render texture needs display() before its texture is read; without it the image may be
  // unfinished or flipped.
  frame->display();
  if (!frame->getTexture().copyToImage().saveToFile(file.string())) {
    spdlog::error("Screenshot: cannot write {}", file.string());
    return false;
  }
  return true;
}

bool GameLoop::WriteDump() const {
  if (options.dumpState.empty()) return true;
  if (!interface) {
    spdlog::error("--dump-state needs the window");
    return false;
  }
  std::ofstream out(options.dumpState, std::ios::binary);
  nlohmann::json state = DumpState(*interface);
  DescribeWindow(state);
  out << state.dump(2) << "\n";
  return static_cast<bool>(out);
}

// A negative seconds means no time limit. Each pass polls events, runs the ticks the elapsed time
// is worth, draws if something changed and enough time has gone by, then sleeps.
void GameLoop::RunRealTime(double seconds) {
  const auto begin = Clock::now();
  const long long framesBefore = framesDrawn;
  // A script pauses its own hold on the window for this while.
  const bool wasScripted = scripted;
  scripted = false;
  auto last = Clock::now();
  // Dated a second back so that the first picture is not held up by the frame interval.
  auto lastDraw = Clock::now() - std::chrono::seconds(1);
  game->time.clock.AccumulateRealTime(0);
  while (window->isOpen()) {
    PollEvents();
    if (!window->isOpen()) break;

    auto now = Clock::now();
    if (seconds >= 0 && std::chrono::duration<double>(now - begin).count() >= seconds) break;
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    // A slow pass can owe several ticks and a short one none: with ticks of 1/60 s, 50 ms is worth
    // about three. FramesDone is tested between them so that --frames is not overrun.
    const int due = game->time.clock.AccumulateRealTime(elapsed);
    for (int i = 0; i < due && !FramesDone(); ++i) Tick();

    const double interval = interface->FrameInterval();
    const bool wanted = interface->NeedsRedraw() || interface->Animating();
    // The gate opens at 95% of the interval, because a sleep that ends slightly early would
    // otherwise cost another pass: for 1/60 s that is 15.8 ms rather than 16.7.
    if (wanted && std::chrono::duration<double>(Clock::now() - lastDraw).count() >= interval * 0.95) {
      Draw();
      ++framesDrawn;
      lastDraw = Clock::now();
      if (firstFrame) {
        firstFrame = false;
        spdlog::info("First frame after {:.1f} ms",
                     std::chrono::duration<double, std::milli>(lastDraw - startTime).count());
      }
    }

    if (FramesDone() || platform::QuitRequested()) {
      // This method returns nothing, so a failed picture is kept in screenshotFailed for RunWindow
      // to turn into the exit code.
      if (!options.screenshot.empty() && !Screenshot(options.screenshot)) screenshotFailed = true;
      break;
    }

    // Sleep until the next picture when something moves; otherwise nap between looks at the event queue
    // (SFML has no wait with a timeout, and a short nap costs nothing).
    double wait = interface->Animating() ? interval : 1.0 / 30.0;
    // Scheduled work due within two ticks shortens the nap to the next tick, so it is not held
    // back by up to 33 ms while nothing is animating.
    if (auto next = game->time.scheduler.NextDueTick(); next && *next <= game->time.clock.Tick() + 2) {
      wait = std::min(wait, game->time.clock.SecondsUntilNextTick());
    }
    sf::sleep(sf::seconds(static_cast<float>(std::max(0.001, wait))));
  }
  scripted = wasScripted;
  const double spent = std::chrono::duration<double>(Clock::now() - begin).count();
  spdlog::info("{} pictures in {:.1f} s of play", framesDrawn - framesBefore, spent);
}

int GameLoop::RunWindow() {
  startTime = Clock::now();
  scripted = !options.script.empty();
  std::optional<ScriptDriver> driver;
  if (scripted) {
    std::string error;
    driver = ScriptDriver::Load(options.script, error);
    if (!driver) {
      std::cerr << "cryptmoor: " << error << "\n";
      return 2;
    }
  }
  auto& prefs = platform::GlobalPreferences();
  size = options.portrait ? sf::Vector2u(900, 1600) : sf::Vector2u(1600, 900);
  bool startFull = false;
  // The window comes back as the player left it, unless this start asks for a shape of its own.
  if (!scripted && !options.portrait && options.screenshot.empty() && prefs.HasKey(WINDOW_WIDTH_KEY)) {
    size = {static_cast<unsigned>(std::max<int>(MIN_WINDOW_SIDE, prefs.GetInt(WINDOW_WIDTH_KEY, 1600))),
            static_cast<unsigned>(std::max<int>(MIN_WINDOW_SIDE, prefs.GetInt(WINDOW_HEIGHT_KEY, 900)))};
    startFull = prefs.GetInt(FULL_SCREEN_KEY, 0) == 1;
  }
  if (!OpenWindow(startFull)) {
    spdlog::critical("Cannot open a window (is there a display?)");
    return 1;
  }
  if (!startFull && !scripted && options.screenshot.empty() && prefs.HasKey(WINDOW_X_KEY)) {
    window->setPosition({prefs.GetInt(WINDOW_X_KEY, 0), prefs.GetInt(WINDOW_Y_KEY, 0)});
  }
  if (!windowBackend->ShadersAvailable()) spdlog::warn("Shaders unavailable: materials are drawn plain");

  game->EnableAudio(platform::ContentDir(), scripted);
  GameInterface::Options uiOptions;
  uiOptions.seed = options.seed;
  interface = std::make_unique<GameInterface>(*game, uiOptions);
  if (!interface->Load(platform::ContentDir(), platform::IconSet::DefaultDirectory())) return 1;
  interface->quit = [] { platform::RequestQuit(); };
  interface->toggleFullScreen = [this] { ToggleFullScreen(); };
  interface->Start({float(size.x), float(size.y)});

  if (driver) {
    const int code = driver->Run(*this, *interface);
    if (code != 0) std::cerr << driver->Failure() << "\n";
    // --screenshot with a script is the frame the script ends on (the store's pictures are taken so).
    if (code == 0 && !options.screenshot.empty() && !Screenshot(options.screenshot)) return 1;
    // The dump is written even after a failed script, but the script's own code wins: code 3 with
    // a good dump gives 3, and code 0 with a failed dump gives 1.
    const bool dumped = WriteDump();
    return code != 0 ? code : dumped ? 0 : 1;
  }

  RunRealTime(-1);
  if (screenshotFailed) return 1;
  return WriteDump() ? 0 : 1;
}

}  // namespace cryptmoor::app
