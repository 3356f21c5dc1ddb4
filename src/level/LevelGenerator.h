#pragma once
// Builds a floor from (floor number, description, run seed) and rebuilds a visited floor from its record.
// Every draw and every ordering below is part of the floor's identity: the same three inputs give the same
// floor on every machine, and the run's random sequence is left as if no floor had been generated.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Cell.h"
#include "core/Vector2.h"
#include "core/data/LevelData.h"
#include "level/FloorServices.h"

namespace cryptmoor {

class Level;
class LevelDescription;
class LevelStructInfo;
struct StructPosition;

class LevelGenerator {
 public:
  static constexpr int32_t ROOM_STEP_X = 250;
  static constexpr int32_t ROOM_STEP_Y = 150;
  static constexpr int32_t LEVEL_EXPAND_VALUE = 2;

  // An ordered run of cells; consecutive entries are neighbours or equal (repeats are kept on purpose:
  // later draws pick cells by index).
  struct Path {
    std::vector<Cell> cells;

    Path() = default;
    explicit Path(std::vector<Cell> cells) : cells(std::move(cells)) {}
    bool IsIntersecting(const Level& level, bool excludeStart, bool excludeFinish) const;
    bool IsIntersecting(const Path& path, bool excludeStart, bool excludeFinish) const;
    bool HasCell(Cell comparedCell) const;
  };

  // A rectangle of floats; grid coordinates drawn from it truncate its bounds first.
  struct Bounds {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xMin() const { return x; }
    float xMax() const { return x + width; }
    float yMin() const { return y; }
    float yMax() const { return y + height; }
  };

  struct BackgroundTile {
    bool active = true;
    std::string sprite;
    Vector2 position;
    int32_t sortingOrder = 0;
    void SetActive(bool value) { active = value; }
  };

  // Every floor made gets `services`; they outlive the generator and its floors.
  explicit LevelGenerator(const FloorServices& services);
  const FloorServices& Services() const { return services; }

  // None when the description breaks the limits the layout relies on (the reason is logged).
  std::unique_ptr<Level> GenerateLevel(int32_t levelNumber, LevelDescription& levelInfo, int32_t seed);
  // The grid and the bare rooms of a visited floor; the caller restores contents and connections.
  std::unique_ptr<Level> LoadLevel(const LevelData& levelData, LevelDescription& levelDescription, int32_t seed);
  // LoadLevel followed by restoring every room and connection and the floor's record, as the game flow
  // does when a visited floor is entered again.
  std::unique_ptr<Level> RebuildLevel(const std::shared_ptr<LevelData>& levelData, LevelDescription& levelDescription,
                                      int32_t seed);
  // Why a description cannot be laid out, or empty when it can.
  static std::string CheckDescription(const LevelDescription& description);

  // Path shaping.
  static std::vector<Cell> StraightCells(Cell start, Cell exit, bool excludeExitCell, bool invert);
  static Path ConnectCells(const std::vector<Cell>& cells);
  static Path HarmonicPath(platform::Random& random, Cell start, Cell exit, Bounds bounds);
  static Path RandomPath(platform::Random& random, Cell start, Cell exit, Bounds bounds, const Path* avoidedPath);
  static void GeneratePath(const Path& path, Level& level);
  static void GenerateAdditionalPath(const Path& path, Level& level);
  static void SpawnStruct(const LevelStructInfo& structInfo, const StructPosition& structPosition, Level& level);

  // Pieces of the layout, each the exact rule one step of it follows.
  // Anchor candidates: cells in the outer thirds of both axes, x outer, y inner.
  static std::vector<Cell> CornerCells(int32_t width, int32_t height);
  // Index ranges [first, last) on a main path of n cells for the start and the exit.
  static std::pair<int32_t, int32_t> StartIndexRange(int32_t n) { return {0, n / 6 + 1}; }
  static std::pair<int32_t, int32_t> ExitIndexRange(int32_t n) { return {n - n / 6 - 1, n}; }
  // Index range [first, last) of the far end of an additional path among `count` candidates sorted by
  // distance from its near end.
  static std::pair<int32_t, int32_t> FarEndIndexRange(int32_t count) { return {count / 4, count / 3 + 1}; }
  static int32_t CaveCount(int32_t candidates, int32_t roomCount, int32_t medianRoomQuantity) {
    return std::max(0, std::min(candidates, roomCount - medianRoomQuantity));
  }
  static int32_t PregeneratedRoomCount(int32_t candidates, int32_t percentage) {
    return candidates * percentage / 100;
  }

  // The tiled background under the floor, `size` in cells.
  void GenerateBackground(Vector2 size, int32_t seed);

  // Background art: element 0 of the ordinary tiles fixes the tile size.
  std::vector<std::string> backgroundSprites;
  std::vector<std::string> rareBackgroundSprites;
  Vector2 tileSize{256.0f, 256.0f};                  // pixel size of backgroundSprites[0]
  Vector2 backgroundScale{1.0f, 1.0f};               // local scale of the background holder
  std::vector<BackgroundTile*> backgroundRenderers;  // the pool, reused from floor to floor

  // The pool's owner: it makes new tiles and keeps them for the generator's lifetime.
  struct TileHolder {
    std::vector<std::unique_ptr<BackgroundTile>> tiles;
    BackgroundTile* Instantiate(const BackgroundTile* templ) {
      tiles.push_back(templ ? std::make_unique<BackgroundTile>(*templ) : std::make_unique<BackgroundTile>());
      return tiles.back().get();
    }
  };

 private:
  std::unique_ptr<Level> Layout(int32_t levelNumber, LevelDescription& levelDescription);
  FloorServices services;
  TileHolder backgroundHolder;
};

}  // namespace cryptmoor
