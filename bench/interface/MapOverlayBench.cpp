// What the level screen's map overlay (the rooms' card bars, the markers, the room panel) adds to a tick:
// a run standing still on the level screen with bars over the hero's room and over every hidden room
// (the hero has Discoverer), so each tick reads the offer of many rooms and finds nothing to touch. The
// frame's counts are from the counting backend.
#include "DrawnGame.h"
#include "cards/PlayerInventory.h"
#include "characters/CharacterCatalog.h"
#include "characters/Player.h"
#include "characters/SkillInfo.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "platform/draw/CountingBackend.h"
#include "ui/UIManager.h"
#include "ui/screens/GameInterface.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace cryptmoor;

namespace {

// The drawn game with a run on its level screen: the hero holds room cards, a bandage and a torch, bleeds,
// and may reveal every hidden room it sees.
struct LevelWindow : bench::DrawnGame {
  LevelWindow() : DrawnGame({1600, 900}) {
    GameManager& manager = game->Manager();
    manager.StartNewGame("Monk", 7);
    manager.DismissSlide();
    game->StepSeconds(8);
    Player& hero = *manager.GetPlayer();
    if (const SkillInfo* discoverer = CharacterCatalog::GetSkillInfo(SkillType::Discoverer)) {
      hero.SetSkillPoints(hero.SkillPoints() + 10);
      hero.LearnSkill(*discoverer);
    }
    if (auto* inventory = dynamic_cast<PlayerInventory*>(hero.Inventory())) {
      for (const char* id : {"chapel", "treasury", "cave", "kitchen", "library", "bandage", "torch"})
        inventory->AddCard(id);
    }
    hero.AddStatus(StatusType::Bleeding);
    for (int i = 0; i < 60; ++i) game->Tick();
    ui->BuildFrame(list);
  }
  int Shown(const std::string& prefix) {
    int count = 0;
    for (platform::Widget* w : ui->GetCanvas().DrawOrder()) count += w->name.rfind(prefix, 0) == 0;
    return count;
  }
};

// A tick where nothing changes on screen: what the idle level screen pays sixty times a second.
void BM_IdleLevelTickWithBars(benchmark::State& state) {
  LevelWindow window;
  for (auto _ : state) {
    window.game->Tick();
    benchmark::DoNotOptimize(window.ui->NeedsRedraw());
  }
  state.counters["bar_tiles"] = window.Shown("BarCard:");
  state.counters["needs_redraw"] = window.ui->NeedsRedraw() ? 1 : 0;
}
BENCHMARK(BM_IdleLevelTickWithBars)->Unit(benchmark::kMicrosecond);

// A frame of the same screen with its bars, built from state and submitted to the counting backend.
void BM_LevelFrameWithBars(benchmark::State& state) {
  LevelWindow window;
  platform::CountingBackend counter;
  for (auto _ : state) {
    window.game->Tick();
    window.Draw(counter);
  }
  state.counters["draw_calls"] = static_cast<double>(counter.drawCalls);
  state.counters["bar_tiles"] = window.Shown("BarCard:");
}
BENCHMARK(BM_LevelFrameWithBars)->Unit(benchmark::kMicrosecond);

}  // namespace
