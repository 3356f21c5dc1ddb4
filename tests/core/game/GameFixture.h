#pragma once
// A whole game over the shipped content, with its files in a temporary folder and its clock in our hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "cards/DoorItem.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "core/game/GameAudio.h"
#include "core/game/GameManager.h"
#include "core/content/CatalogScope.h"
#include "level/Level.h"
#include "level/Room.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

namespace cryptmoor::testing {

class GameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { catalogs = std::make_unique<CatalogScope>(CRYPTMOOR_CONTENT_DIR); }
  static void TearDownTestSuite() { catalogs.reset(); }

  void SetUp() override {
    ASSERT_TRUE(catalogs->Ok()) << catalogs->Errors();
    std::string tmpl = (std::filesystem::temp_directory_path() / "cryptmoor-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dataDir = tmpl;
    platform::SetDataDirOverride(dataDir);
    platform::SetGlobalPreferences(platform::Preferences());
    game = std::make_unique<Game>(*catalogs);
  }

  void TearDown() override {
    game.reset();
    platform::SetDataDirOverride({});
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  GameManager& Manager() { return game->Manager(); }
  Player& Hero() { return *Manager().GetPlayer(); }
  Level& Floor() { return *Manager().CurrentLevel(); }
  PlayerInventory& Inventory() { return *dynamic_cast<PlayerInventory*>(Hero().Inventory()); }

  // A run past its wake-up slide and opening camera tour, ready for input.
  void StartRun(const std::string& hero = "Monk", int32_t seed = 7, Difficulty difficulty = Difficulty::Regular) {
    Manager().difficulty = difficulty;
    Manager().StartNewGame(hero, seed);
    ASSERT_NE(Manager().GetPlayer(), nullptr);
    ASSERT_NE(Manager().CurrentLevel(), nullptr);
    Manager().DismissSlide();
    game->StepSeconds(6.5);
  }

  // Puts the hero into a room at once, as a teleport would (no turn).
  void PutHeroIn(Room& room) { Hero().Move(&room, true); }

  // A named action as the interface or the simulated player would send it, applied on the next tick.
  void Do(const std::string& name, std::vector<int32_t> numbers = {}) {
    game->actions.Enqueue(name, std::move(numbers));
    game->Tick();
  }
  void Tap(Cell cell) { Do(ActionNames::TAP_ROOM, {cell.x, cell.y}); }

  // The door of a room's items, or none.
  static DoorItem* DoorIn(Room& room, size_t* index = nullptr) {
    for (size_t i = 0; i < room.Items().size(); ++i) {
      if (auto* door = dynamic_cast<DoorItem*>(room.Items()[i].item.get())) {
        if (index) *index = i;
        return door;
      }
    }
    return nullptr;
  }

  std::vector<uint8_t> SnapshotBytes();

  static inline std::unique_ptr<CatalogScope> catalogs;
  std::filesystem::path dataDir;
  std::unique_ptr<Game> game;
};

}  // namespace cryptmoor::testing
