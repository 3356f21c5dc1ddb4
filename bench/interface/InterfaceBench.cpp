// Our own work per frame of the drawn interface, submitted to the counting backend (no GPU): the main menu
// over its drifting background floor, the level screen standing still, the wheel while it spins and a
// battle while both fighters move. One tick of the game plus the frame built from its state is what the
// window pays for each picture.
#include "DrawnGame.h"
#include "characters/CharacterCatalog.h"
#include "characters/Player.h"
#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/CameraBehavior.h"
#include "level/Level.h"
#include "level/Room.h"
#include "platform/draw/CountingBackend.h"
#include "roulette/Roulette.h"
#include "ui/UIManager.h"
#include "ui/driver/ScriptDriver.h"
#include "ui/screens/GameInterface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace cryptmoor;

namespace {
// The menu past its fade: the steady state the window sits in.
struct Window : bench::DrawnGame {
  explicit Window(platform::Vec2 size) : DrawnGame(size) {
    for (int i = 0; i < 120; ++i) game->Tick();
    ui->BuildFrame(list);
  }
};

// The window's own path for a few scripted steps (clicks and keys through the interface).
class Host : public ScriptHost {
 public:
  Host(Game& game, GameInterface& ui) : game(game), ui(ui) {}
  void Inject(const InputEvent& event) override { ui.HandleEvent(event); }
  void Tick() override { game.Tick(); }
  bool Screenshot(const std::filesystem::path&) override { return true; }
  bool Resize(int, int) override { return true; }
  void RunRealTime(double) override {}

 private:
  Game& game;
  GameInterface& ui;
};

bool Play(Window& window, const char* steps) {
  std::string error;
  auto driver = ScriptDriver::FromJson(nlohmann::json::parse(steps), error);
  Host host(*window.game, *window.ui);
  return driver && driver->Run(host, *window.ui) == 0;
}

// A new run on its level screen, past the opening.
bool StartRun(Window& window) {
  return Play(window, R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Space"},
                         {"wait": 7}, {"waitFor": {"term": "SKIP_TURN"}}])");
}

void Report(benchmark::State& state, const platform::CountingBackend& counter) {
  state.counters["draw_calls"] = static_cast<double>(counter.drawCalls);
  state.counters["vertices"] = static_cast<double>(counter.vertices);
  state.counters["passes"] = static_cast<double>(counter.passes);
}

void BM_MainMenuFrame(benchmark::State& state) {
  const platform::Vec2 size = state.range(0) ? platform::Vec2{900, 1600} : platform::Vec2{1600, 900};
  Window window(size);
  platform::CountingBackend counter;
  for (auto _ : state) {
    window.game->Tick();
    window.Draw(counter);
  }
  Report(state, counter);
  state.counters["drifting"] = window.ui->Camera().IsAutoMoving() ? 1 : 0;
}
BENCHMARK(BM_MainMenuFrame)->Arg(0)->Arg(1)->ArgName("portrait")->Unit(benchmark::kMicrosecond);

// A tick where nothing changes on screen: what an idle window pays sixty times a second without drawing.
void BM_IdleTickOnTheCreditsScreen(benchmark::State& state) {
  Window window({1600, 900});
  window.game->ui.SetScreen(ScreenType::Credits, false);
  for (int i = 0; i < 60; ++i) window.game->Tick();
  window.ui->BuildFrame(window.list);
  for (auto _ : state) {
    window.game->Tick();
    benchmark::DoNotOptimize(window.ui->NeedsRedraw());
  }
  state.counters["needs_redraw"] = window.ui->NeedsRedraw() ? 1 : 0;
}
BENCHMARK(BM_IdleTickOnTheCreditsScreen)->Unit(benchmark::kMicrosecond);

// A tick of the level screen where nothing moves (the opening tour over, the hero at rest): it must ask
// for no picture, so the window sleeps between events.
void BM_IdleTickOnTheLevelScreen(benchmark::State& state) {
  Window window({1600, 900});
  Game& game = *window.game;
  game.Manager().StartNewGame("Warrior", 11);
  game.Manager().DismissSlide();
  game.StepSeconds(10);
  window.ui->BuildFrame(window.list);
  for (auto _ : state) {
    game.Tick();
    benchmark::DoNotOptimize(window.ui->NeedsRedraw());
  }
  state.counters["needs_redraw"] = window.ui->NeedsRedraw() ? 1 : 0;
  state.counters["on_level_screen"] = game.ui.CurrentScreen() == ScreenType::GameLevel ? 1 : 0;
}
BENCHMARK(BM_IdleTickOnTheLevelScreen)->Unit(benchmark::kMicrosecond);

// The heaviest level frame: the largest floor the content has, every room revealed with its items, enemies
// and shopkeepers, and the whole of it in view (the camera pulled out past its farthest zoom step, so
// nothing is culled), under the heads-up display.
void BM_RevealedLargestFloorFrame(benchmark::State& state) {
  const platform::Vec2 size = state.range(0) ? platform::Vec2{900, 1600} : platform::Vec2{1600, 900};
  Window window(size);
  Game& game = *window.game;
  GameManager& manager = game.Manager();
  manager.StartNewGame("Warrior", 11);
  manager.DismissSlide();
  game.StepSeconds(7);
  // The last floor's variations differ in size; take the largest the seeds give.
  int32_t bestSeed = 1, bestCells = 0;
  for (int32_t seed = 1; seed <= 24; ++seed) {
    manager.DevLoadLevel(manager.MaxLevel(), seed);
    const Level* level = manager.CurrentLevel();
    const int32_t cells = level ? level->DimensionX() * level->DimensionY() : 0;
    if (cells > bestCells) {
      bestCells = cells;
      bestSeed = seed;
    }
    game.Tick();
  }
  manager.DevLoadLevel(manager.MaxLevel(), bestSeed);
  manager.DevRevealFloor();
  // Past the reveal's dissolves and the figures' spawn.
  game.StepSeconds(4);
  const Level& level = *manager.CurrentLevel();
  const float width = static_cast<float>(level.DimensionX()) * 250,
              height = static_cast<float>(level.DimensionY()) * 150;
  const platform::Vec2 centre{(width - 250) / 2, (height - 150) / 2};
  const float cameraSize = 1.05f * std::max(height / 2, width / 2 * size.y / size.x);
  int items = 0, characters = 0;
  for (const Room* room : level.AllRooms()) {
    items += static_cast<int>(room->Items().size());
    characters += (room->RoomEnemy() ? 1 : 0) + (room->RoomShopkeeper() ? 1 : 0);
  }
  platform::CountingBackend counter;
  for (auto _ : state) {
    game.Tick();
    window.ui->LevelCamera().size = cameraSize;
    window.ui->LevelCamera().position = centre;
    window.Draw(counter);
  }
  Report(state, counter);
  state.counters["cells"] = static_cast<double>(level.DimensionX() * level.DimensionY());
  state.counters["items"] = items;
  state.counters["characters"] = characters + 1;
  // The view the frame was drawn with, against the one that holds the whole floor.
  state.counters["camera_size"] = window.ui->LevelCamera().size;
  state.counters["whole_floor_size"] = cameraSize;
  state.counters["floor_w"] = level.DimensionX();
  state.counters["floor_h"] = level.DimensionY();
}
BENCHMARK(BM_RevealedLargestFloorFrame)->Arg(0)->Arg(1)->ArgName("portrait")->Unit(benchmark::kMicrosecond);

// The wheel turning: a spin runs 5 s, so each repetition times the first 4 s of a fresh one.
void BM_WheelSpinFrame(benchmark::State& state) {
  Window window({1600, 900});
  if (!StartRun(window)) return state.SkipWithError("no run");
  GameManager& manager = window.game->Manager();
  manager.GetPlayer()->LearnSkill(SkillType::Discoverer, *CharacterCatalog::GetSkillInfo(SkillType::Discoverer));
  for (Room* room : manager.CurrentLevel()->GetRooms(RoomType::Unknown, true)) {
    window.game->actions.Enqueue(ActionNames::TAP_ROOM, {room->Location().x, room->Location().y});
    window.game->StepTicks(2);
    if (window.game->ui.CurrentScreen() == ScreenType::Roulette) break;
  }
  if (window.game->ui.CurrentScreen() != ScreenType::Roulette) return state.SkipWithError("no wheel");
  Roulette& wheel = manager.GetRoulette();
  window.game->actions.Enqueue(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(RoomType::Corridor)});
  window.game->StepTicks(30);
  window.game->actions.Enqueue(ActionNames::SPIN_ROULETTE);
  window.game->StepTicks(2);
  if (!wheel.isRotating) return state.SkipWithError("the wheel did not spin");
  platform::CountingBackend counter;
  int spinning = 0;
  for (auto _ : state) {
    window.game->Tick();
    window.Draw(counter);
    spinning += wheel.isRotating ? 1 : 0;
  }
  Report(state, counter);
  state.counters["spinning"] = benchmark::Counter(spinning, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WheelSpinFrame)->Iterations(240)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// A battle: the hero attacks whenever its buttons are on, so both fighters keep moving (blows, hits,
// floating numbers, the bars' tweens). Each repetition times 4 s of a fresh fight with a goblin.
void BM_BattleFrame(benchmark::State& state) {
  Window window({1600, 900});
  if (!StartRun(window)) return state.SkipWithError("no run");
  GameManager& manager = window.game->Manager();
  const auto cell = manager.DevSpawnEnemy("goblin");
  if (!cell) return state.SkipWithError("no enemy");
  window.game->actions.Enqueue(ActionNames::TAP_ROOM, {cell->x, cell->y});
  for (int i = 0; i < 600 && !window.game->battle.IsBattleActive(); ++i) window.game->Tick();
  window.game->StepTicks(60);
  if (window.game->ui.CurrentScreen() != ScreenType::Battle) return state.SkipWithError("no battle");
  platform::CountingBackend counter;
  int animating = 0, fighting = 0;
  for (auto _ : state) {
    if (window.game->battle.IsButtonsInteractable() && window.game->actions.Pending() == 0)
      window.game->actions.Enqueue(ActionNames::BATTLE_SKILL, {static_cast<int32_t>(SkillType::Attack)});
    window.game->Tick();
    window.Draw(counter);
    animating += window.ui->Animating() ? 1 : 0;
    fighting += window.game->battle.IsBattleActive() ? 1 : 0;
  }
  Report(state, counter);
  state.counters["animating"] = benchmark::Counter(animating, benchmark::Counter::kAvgIterations);
  state.counters["in_battle"] = benchmark::Counter(fighting, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleFrame)->Iterations(240)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
