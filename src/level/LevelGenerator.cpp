#include "level/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "cards/ItemTemplate.h"
#include "core/SpriteKeys.h"
#include "core/Utility.h"
#include "core/content/TemplateCatalog.h"
#include "level/Level.h"
#include "level/LevelDescription.h"
#include "level/LevelStructInfo.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "platform/Random.h"

namespace cryptmoor {

namespace {

using Path = LevelGenerator::Path;

platform::Random& Rng() {
  return platform::GlobalRandom();
}

int32_t SqrDistance(Cell a, Cell b) {
  const Cell d = a - b;
  return static_cast<int32_t>(static_cast<uint32_t>(d.x) * static_cast<uint32_t>(d.x) +
                              static_cast<uint32_t>(d.y) * static_cast<uint32_t>(d.y));
}

// Removes repeated cells, keeping each cell's first occurrence.
void MakeDistinct(std::vector<Cell>& cells) {
  std::vector<Cell> distinct;
  distinct.reserve(cells.size());
  for (Cell cell : cells) {
    if (std::find(distinct.begin(), distinct.end(), cell) == distinct.end()) distinct.push_back(cell);
  }
  cells = std::move(distinct);
}

void Append(std::vector<Cell>& to, const std::vector<Cell>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

bool Contains(const std::vector<Cell>& cells, Cell cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void SortByDistance(std::vector<Cell>& cells, Cell to) {
  std::stable_sort(cells.begin(), cells.end(),
                   [to](Cell a, Cell b) { return SqrDistance(a, to) < SqrDistance(b, to); });
}

// One step per unit from `from` towards `to`, both ends included.
void Walk(std::vector<Cell>& out, int32_t from, int32_t to, bool alongX, int32_t fixed) {
  const int32_t step = to >= from ? 1 : -1;
  for (int32_t v = from;; v += step) {
    out.push_back(alongX ? Cell(v, fixed) : Cell(fixed, v));
    if (v == to) break;
  }
}

}  // namespace

// -------------------------------------------------------------------------------------------------- Path

bool LevelGenerator::Path::IsIntersecting(const Level& level, bool excludeStart, bool excludeFinish) const {
  const size_t first = excludeStart ? 1 : 0;
  const size_t end = excludeFinish && !cells.empty() ? cells.size() - 1 : cells.size();
  for (size_t i = first; i < end; ++i) {
    if (level.GetRoom(cells[i])) return true;
  }
  return false;
}

bool LevelGenerator::Path::IsIntersecting(const Path& path, bool excludeStart, bool excludeFinish) const {
  const size_t first = excludeStart ? 1 : 0;
  const size_t end = excludeFinish && !cells.empty() ? cells.size() - 1 : cells.size();
  for (size_t i = first; i < end; ++i) {
    if (path.HasCell(cells[i])) return true;
  }
  return false;
}

bool LevelGenerator::Path::HasCell(Cell comparedCell) const {
  return Contains(cells, comparedCell);
}

// ---------------------------------------------------------------------------------------- path shaping

std::vector<Cell> LevelGenerator::StraightCells(Cell start, Cell exit, bool excludeExitCell, bool invert) {
  const int32_t dx = std::abs(start.x - exit.x);
  const int32_t dy = std::abs(start.y - exit.y);
  const bool verticalFirst = invert ? dx >= dy : dx < dy;
  std::vector<Cell> cells;
  // First leg up to the corner, both ends included; second leg from the cell after the corner.
  Walk(cells, verticalFirst ? start.y : start.x, verticalFirst ? exit.y : exit.x, !verticalFirst,
       verticalFirst ? start.x : start.y);
  const int32_t from = verticalFirst ? start.x : start.y;
  const int32_t to = verticalFirst ? exit.x : exit.y;
  if (from == to) return cells;
  const int32_t step = to > from ? 1 : -1;
  for (int32_t v = from + step;; v += step) {
    if (excludeExitCell && v == to) break;
    cells.push_back(verticalFirst ? Cell(v, exit.y) : Cell(exit.x, v));
    if (v == to) break;
  }
  return cells;
}

LevelGenerator::Path LevelGenerator::ConnectCells(const std::vector<Cell>& cells) {
  Path path;
  if (cells.empty()) return path;
  Cell previous = cells[0];
  for (Cell c : cells) {
    Append(path.cells, StraightCells(previous, c, true, false));
    previous = c;
  }
  path.cells.push_back(cells.back());
  return path;
}

LevelGenerator::Path LevelGenerator::HarmonicPath(Cell start, Cell exit, Bounds bounds) {
  const int32_t dx = std::abs(start.x - exit.x);
  const int32_t dy = std::abs(start.y - exit.y);
  const bool longAxisY = dx < dy;
  const int32_t span = longAxisY ? dy : dx;
  const int32_t n = span / 3;
  const int32_t a = longAxisY ? start.y : start.x;
  const int32_t b = longAxisY ? exit.y : exit.x;
  std::vector<int32_t> values;
  for (int32_t v = std::min(a, b) + 1; v < std::max(a, b); ++v) values.push_back(v);

  const int32_t shortMin = static_cast<int32_t>(longAxisY ? bounds.xMin() : bounds.yMin());
  const int32_t shortMax = static_cast<int32_t>(longAxisY ? bounds.xMax() : bounds.yMax());
  std::vector<Cell> waypoints;
  for (int32_t k = 0; k < n + 1 && !values.empty(); ++k) {
    const int32_t i = Rng().Range(0, static_cast<int32_t>(values.size()));
    const int32_t v = values[static_cast<size_t>(i)];
    values.erase(values.begin() + i);
    const int32_t w = Rng().Range(shortMin, shortMax);
    waypoints.push_back(longAxisY ? Cell(w, v) : Cell(v, w));
  }
  waypoints.push_back(start);
  waypoints.push_back(exit);
  const bool ascending = b >= a;
  std::stable_sort(waypoints.begin(), waypoints.end(), [longAxisY, ascending](Cell p, Cell q) {
    const int32_t pv = longAxisY ? p.y : p.x;
    const int32_t qv = longAxisY ? q.y : q.x;
    return ascending ? pv < qv : pv > qv;
  });
  return ConnectCells(waypoints);
}

LevelGenerator::Path LevelGenerator::RandomPath(Cell start, Cell exit, Bounds bounds, const Path* avoidedPath) {
  const int32_t rowMin = static_cast<int32_t>(bounds.yMin());
  const int32_t rowMax = static_cast<int32_t>(bounds.yMax());
  std::vector<int32_t> rows;
  for (int32_t y = rowMin; y < rowMax; ++y) rows.push_back(y);
  auto removeFirst = [&rows](int32_t value) {
    auto it = std::find(rows.begin(), rows.end(), value);
    if (it != rows.end()) rows.erase(it);
  };
  if (avoidedPath) {
    for (Cell cell : avoidedPath->cells) removeFirst(cell.y);
    if (rows.size() <= 1) {
      for (int32_t y = rowMin; y < rowMax; ++y) rows.push_back(y);
      removeFirst(start.y);
      removeFirst(exit.y);
    }
  }

  const auto count = static_cast<int32_t>((bounds.xMax() - bounds.xMin()) * (bounds.yMax() - bounds.yMin()) * 0.125f);
  std::vector<Cell> waypoints;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t x = Rng().Range(static_cast<int32_t>(bounds.xMin()), static_cast<int32_t>(bounds.xMax()));
    const int32_t i = Rng().Range(0, static_cast<int32_t>(rows.size()));
    // An empty row list only comes from a description the layout refuses; keep the start's row then.
    waypoints.emplace_back(x, rows.empty() ? start.y : rows[static_cast<size_t>(i)]);
  }
  waypoints.push_back(exit);

  Path path;
  Cell current = start;
  while (current != exit && !waypoints.empty()) {
    SortByDistance(waypoints, current);
    const Cell next = waypoints.front();
    Append(path.cells, StraightCells(current, next, true, false));
    current = next;
    waypoints.erase(waypoints.begin());
  }
  path.cells.push_back(exit);
  return path;
}

void LevelGenerator::GeneratePath(const Path& path, Level& level) {
  Room* previous = nullptr;
  for (Cell cell : path.cells) {
    Room* room = level.GetRoom(cell);
    if (!room) room = level.GenerateRoom(RoomType::Unknown, cell, {}, true, true, false, false, false);
    if (previous && room && previous->Location() != cell) {
      level.GenerateConnection(previous->Location(), cell, true, false, false, false);
    }
    previous = room;
  }
}

void LevelGenerator::GenerateAdditionalPath(const Path& path, Level& level) {
  GeneratePath(path, level);
  if (path.cells.empty()) return;
  const Cell first = path.cells.front();
  const Cell last = path.cells.back();
  level.GenerateConnection(first, first + Cell(0, -1), false, false, false, false);
  level.GenerateConnection(last, last + Cell(0, -1), false, false, false, false);
}

// ---------------------------------------------------------------------------------------- structures

void LevelGenerator::SpawnStruct(const LevelStructInfo& structInfo, const StructPosition& position, Level& level) {
  if (position.variationIndex < 0 ||
      static_cast<size_t>(position.variationIndex) >= structInfo.structVariations.size()) {
    return;
  }
  const auto& variation = structInfo.structVariations[static_cast<size_t>(position.variationIndex)];
  auto world = [&](Cell local) {
    return position.location +
           variation.InvertLocalCell(local, position.isInvertedHorizontal, position.isInvertedVertical);
  };
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  for (const auto& room : variation.rooms) {
    std::vector<const ItemTemplate*> specialItems;
    for (const auto& name : room.items) {
      const ItemTemplate* item = catalog ? catalog->GetTemplateAs<ItemTemplate>(name) : nullptr;
      if (item) {
        specialItems.push_back(item);
      } else {
        spdlog::error("Structure {}: no item template \"{}\"", structInfo.id, name);
      }
    }
    if (structInfo.isInline) {
      level.ReplaceRoom(room.type, world(room.location), specialItems, false, true, true, false, false, false);
    } else {
      level.GenerateRoom(room.type, world(room.location), specialItems, true, true, false, false, false);
    }
  }
  if (structInfo.isInline) return;
  for (const auto* list : {&variation.connections, &variation.exitConnections}) {
    for (const auto& k : *list) {
      level.GenerateConnection(world(k.from), world(k.to), k.isBilateral, k.isLocked, k.isLockable, k.isBlock);
    }
  }
}

// ------------------------------------------------------------------------------------------ generation

std::vector<Cell> LevelGenerator::CornerCells(int32_t width, int32_t height) {
  const float wf = static_cast<float>(width);
  const float hf = static_cast<float>(height);
  std::vector<Cell> corners;
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(y);
      const bool cornerX = fx <= (wf - 1.0f) / 3.0f || fx >= 2.0f * (wf - 1.0f) / 3.0f;
      const bool cornerY = fy <= (hf - 1.0f) / 3.0f || fy >= 2.0f * (hf - 1.0f) / 3.0f;
      if (cornerX && cornerY) corners.emplace_back(x, y);
    }
  }
  return corners;
}

LevelGenerator::LevelGenerator()
    : backgroundSprites(std::begin(SpriteKeys::BACKGROUND_TILES), std::end(SpriteKeys::BACKGROUND_TILES)),
      rareBackgroundSprites(std::begin(SpriteKeys::RARE_BACKGROUND_TILES),
                            std::end(SpriteKeys::RARE_BACKGROUND_TILES)) {}

std::string LevelGenerator::CheckDescription(const LevelDescription& d) {
  if (d.dimensionX < 2 || d.dimensionY < 2) return "dimensionX and dimensionY must be at least 2";
  if (d.generatedRoomsPercentage < 0 || d.generatedRoomsPercentage > 100) {
    return "generatedRoomsPercentage must be 0 to 100";
  }
  if (d.additionalMainPath && d.dimensionX * d.dimensionY >= 8 && d.dimensionY < 3) {
    return "an additional main path needs dimensionY of at least 3";
  }
  return {};
}

std::unique_ptr<Level> LevelGenerator::GenerateLevel(int32_t levelNumber, LevelDescription& levelInfo, int32_t seed) {
  if (const std::string problem = CheckDescription(levelInfo); !problem.empty()) {
    spdlog::error("Floor {} cannot be generated: {}", levelNumber, problem);
    return nullptr;
  }
  platform::RandomStateScope keepRunSequence;
  const int32_t generationSeed = levelNumber == 0 ? 0 : seed / levelNumber;
  Rng().InitState(generationSeed);
  std::unique_ptr<Level> level = Layout(levelNumber, levelInfo);
  level->FlushDestroyed();
  GenerateBackground(level->Size(), generationSeed);
  return level;
}

std::unique_ptr<Level> LevelGenerator::Layout(int32_t levelNumber, LevelDescription& description) {
  const int32_t W = description.dimensionX;
  const int32_t H = description.dimensionY;
  const float wf = static_cast<float>(W);
  const float hf = static_cast<float>(H);

  // 1.
  std::vector<Cell> corners = CornerCells(W, H);

  // 2. Two anchors far apart.
  const Cell anchorA = corners[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(corners.size())))];
  const float minDistance = 0.25f * static_cast<float>(W * W + H * H);
  for (int32_t i = static_cast<int32_t>(corners.size()) - 1; i >= 0; --i) {
    if (static_cast<float>(SqrDistance(corners[static_cast<size_t>(i)], anchorA)) < minDistance) {
      corners.erase(corners.begin() + i);
    }
  }
  if (corners.empty()) corners.push_back(Cell(W - 1 - anchorA.x, H - 1 - anchorA.y));
  const Cell anchorB = corners[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(corners.size())))];

  // 3. Bounds of the main path.
  Bounds bounds;
  bounds.x = static_cast<float>(std::max(0, std::min(anchorA.x, anchorB.x) - 1));
  bounds.y = static_cast<float>(std::max(0, std::min(anchorA.y, anchorB.y) - 1));
  bounds.width = static_cast<float>(
      std::min(std::max(std::abs(anchorA.x - anchorB.x) + 2, static_cast<int32_t>(wf / 1.5f)), W - 1));
  bounds.height = static_cast<float>(
      std::min(std::max(std::abs(anchorA.y - anchorB.y) + 2, static_cast<int32_t>(hf / 1.5f)), H - 1));
  if (bounds.yMax() >= hf) bounds.y -= bounds.yMax() - hf + 1.0f;
  if (bounds.xMax() >= wf) bounds.x -= bounds.xMax() - wf + 1.0f;

  // 4. The main path, with the start near its beginning and the exit near its end.
  const Path mainPath = HarmonicPath(anchorA, anchorB, bounds);
  const auto n = static_cast<int32_t>(mainPath.cells.size());
  const auto [startFirst, startLast] = StartIndexRange(n);
  const Cell startCell = mainPath.cells[static_cast<size_t>(Rng().Range(startFirst, startLast))];
  const auto [exitFirst, exitLast] = ExitIndexRange(n);
  const Cell exitCell = mainPath.cells[static_cast<size_t>(Rng().Range(exitFirst, exitLast))];

  // 5.
  auto level = std::make_unique<Level>(startCell, exitCell, levelNumber, &description);
  GeneratePath(mainPath, *level);

  // 6.
  Path additionalMainPath;
  const bool hasAdditionalMainPath = description.additionalMainPath;
  if (hasAdditionalMainPath) {
    additionalMainPath = RandomPath(startCell, exitCell, Bounds{0.0f, 0.0f, wf, hf}, &mainPath);
    GeneratePath(additionalMainPath, *level);
  }
  auto mainCells = [&]() {
    std::vector<Cell> cells = mainPath.cells;
    if (hasAdditionalMainPath) Append(cells, additionalMainPath.cells);
    return cells;
  };
  auto openAbove = [&](Cell c) { return c.y < H - 1 && !level->GetRoom(c + Cell(0, 1)); };

  // 7. Additional paths, one row above the paths laid so far.
  std::vector<Path> additionalPaths;
  if (description.additionalPathsNum >= 1) {
    std::vector<Cell> g;
    for (int32_t k = 0; k < description.additionalPathsNum; ++k) {
      for (Cell c : mainCells()) {
        if (openAbove(c)) g.push_back(c);
      }
      MakeDistinct(g);
      if (g.size() < 2) break;
      const int32_t i1 = Rng().Range(0, static_cast<int32_t>(g.size()));
      const Cell r1 = g[static_cast<size_t>(i1)];
      g.erase(g.begin() + i1);
      SortByDistance(g, r1);
      const auto [farFirst, farLast] = FarEndIndexRange(static_cast<int32_t>(g.size()));
      const Cell r2 = g[static_cast<size_t>(Rng().Range(farFirst, farLast))];
      Path candidate(StraightCells(r1 + Cell(0, 1), r2 + Cell(0, 1), false, false));
      if (candidate.IsIntersecting(*level, false, false)) {
        candidate = Path(StraightCells(r1 + Cell(0, 1), r2 + Cell(0, 1), false, true));
      }
      additionalPaths.push_back(candidate);
      GenerateAdditionalPath(candidate, *level);
      g.clear();
      for (Cell c : candidate.cells) {
        if (openAbove(c)) g.push_back(c);
      }
    }
  }
  auto allPathCells = [&]() {
    std::vector<Cell> cells = mainCells();
    for (const auto& path : additionalPaths) Append(cells, path.cells);
    return cells;
  };

  // 8. Short paths: drops from a room right above a path cell.
  if (description.shortPathsNum >= 1) {
    std::vector<Cell> candidates;
    for (Cell c : mainCells()) {
      const Room* upper = c.y + 1 < H ? level->GetRoom(c + Cell(0, 1)) : nullptr;
      const Room* lower = level->GetRoom(c);
      if (upper && !upper->IsConnected(lower, false, false, false)) candidates.push_back(c);
    }
    MakeDistinct(candidates);
    for (int32_t made = 0; made < description.shortPathsNum && !candidates.empty(); ++made) {
      const int32_t i = Rng().Range(0, static_cast<int32_t>(candidates.size()));
      const bool twoWay = Rng().Range(0, 2) != 0;
      const Cell c = candidates[static_cast<size_t>(i)];
      level->GenerateConnection(c + Cell(0, 1), c, twoWay, false, false, false);
      candidates.erase(candidates.begin() + i);
    }
  }

  // 9. Start and exit rooms.
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  std::vector<const ItemTemplate*> startItems;
  if (levelNumber >= 2 && catalog && catalog->enterItemTemplate) startItems.push_back(catalog->enterItemTemplate);
  const RoomType startType = description.StartRoomType();
  level->ReplaceRoom(startType, startCell, startItems, false, false, true, false, true, false);
  std::vector<const ItemTemplate*> exitItems;
  if (catalog && catalog->exitItemTemplate) exitItems.push_back(catalog->exitItemTemplate);
  const RoomType exitType = description.ExitRoomType();
  level->ReplaceRoom(exitType, exitCell, exitItems, false, true, true, false, false, true);

  // 10. Structures.
  std::vector<Cell> structCells;
  std::vector<Cell> closedToAligned;
  std::vector<Cell> closedToInline;
  for (const auto& p : description.structProbabilities) {
    int32_t quantity = p.minQuantity;
    for (int32_t k = 0; k < p.maxQuantity - p.minQuantity; ++k) {
      if (Rng().Range(0, 100) < p.probability) quantity += 1;
    }
    const LevelStructInfo* structure = p.levelStructInfo;
    if (!structure) continue;
    for (int32_t k = 0; k < quantity; ++k) {
      std::vector<Cell> anchors;
      if (p.isOnMainPath) Append(anchors, mainPath.cells);
      if (hasAdditionalMainPath && p.isOnAdditionalPath) Append(anchors, additionalMainPath.cells);
      if (p.isOnShortPaths) {
        for (const auto& path : additionalPaths) Append(anchors, path.cells);
      }
      if (p.isOnGeneratedStructs) Append(anchors, structCells);
      MakeDistinct(anchors);
      const auto& excluded = structure->isInline ? closedToInline : closedToAligned;
      std::vector<StructPosition> positions;
      for (Cell anchor : anchors) {
        auto fits = structure->TryFit(anchor, *level, excluded);
        positions.insert(positions.end(), fits.begin(), fits.end());
      }
      if (positions.empty()) continue;
      const StructPosition position =
          positions[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(positions.size())))];
      SpawnStruct(*structure, position, *level);

      const auto& variation = structure->structVariations[static_cast<size_t>(position.variationIndex)];
      for (const auto& room : variation.rooms) {
        const Cell w = position.location + variation.InvertLocalCell(room.location, position.isInvertedHorizontal,
                                                                     position.isInvertedVertical);
        if (!structure->isInline) structCells.push_back(w);
        if (!structure->allowAlignStructsOnTop) closedToAligned.push_back(w);
        if (!structure->allowInlineStructsOnTop && (structure->isInline || room.type == RoomType::Unknown)) {
          closedToInline.push_back(w);
        }
      }
    }
  }

  // 11. Blocking connections: walls that close a side of a path room.
  if (description.blockConnectionsNum >= 1) {
    std::vector<Cell> up, right, bottom, left;
    for (Cell c : allPathCells()) {
      const Room* room = level->GetRoom(c);
      if (c.y + 1 < H) {
        const Room* above = level->GetRoom(c + Cell(0, 1));
        if (!above || !above->IsConnected(room, true, true, true)) up.push_back(c);
      }
      if (c.x + 1 < W) {
        const Room* beside = level->GetRoom(c + Cell(1, 0));
        if (!beside || !beside->IsConnected(room, true, true, true)) right.push_back(c);
      }
      if (c.y - 1 >= 0 && !level->GetRoom(c + Cell(0, -1))) bottom.push_back(c);
      if (c.x - 1 >= 0 && !level->GetRoom(c + Cell(-1, 0))) left.push_back(c);
    }
    for (auto* list : {&up, &right, &bottom, &left}) MakeDistinct(*list);
    const std::pair<std::vector<Cell>*, Cell> sides[] = {
        {&up, Cell(0, 1)}, {&right, Cell(1, 0)}, {&bottom, Cell(0, -1)}, {&left, Cell(-1, 0)}};
    for (int32_t k = 0; k < description.blockConnectionsNum; ++k) {
      const auto total = static_cast<int32_t>(up.size() + right.size() + bottom.size() + left.size());
      if (total == 0) break;
      auto r = static_cast<size_t>(Rng().Range(0, total));
      for (const auto& [list, offset] : sides) {
        if (r < list->size()) {
          const Cell c = (*list)[r];
          level->GenerateConnection(c, c + offset, false, false, false, true);
          list->erase(list->begin() + static_cast<std::ptrdiff_t>(r));
          break;
        }
        r -= list->size();
      }
    }
  }

  // 12. Cells that may get a room type in advance.
  std::vector<Cell> candidates;
  {
    std::vector<Cell> cells = allPathCells();
    Append(cells, structCells);
    for (Cell c : cells) {
      const Room* room = level->GetRoom(c);
      if (room && room->Type() == RoomType::Unknown && !Contains(closedToInline, c)) candidates.push_back(c);
    }
    MakeDistinct(candidates);
  }

  // 13. Caves turn a floor larger than usual back towards its typical size of unknown rooms.
  if (description.spawnCavesInBigLevels) {
    description.currentRoomQuantity = level->RoomCount();
    const int32_t k = CaveCount(static_cast<int32_t>(candidates.size()), description.currentRoomQuantity,
                                description.medianRoomQuantity);
    for (int32_t j = 0; j < k; ++j) {
      const int32_t i = Rng().Range(0, static_cast<int32_t>(candidates.size()));
      level->ReplaceRoom(RoomType::Cave, candidates[static_cast<size_t>(i)], {}, false, true, true, false, false,
                         false);
      candidates.erase(candidates.begin() + i);
    }
  }

  // 14. Pregenerated rooms.
  {
    const int32_t k =
        PregeneratedRoomCount(static_cast<int32_t>(candidates.size()), description.generatedRoomsPercentage);
    const auto& shares = description.overloadRoomProbabilities ? description.pregeneratedRoomProbabilities
                                                               : description.baseRoomProbabilities;
    for (int32_t j = 0; j < k && !candidates.empty(); ++j) {
      const int32_t i = Rng().Range(0, static_cast<int32_t>(candidates.size()));
      const RoomType type = Utility::RandomRoom(shares);
      level->ReplaceRoom(type, candidates[static_cast<size_t>(i)], {}, false, true, true, false, false, false);
      candidates.erase(candidates.begin() + i);
    }
  }

  // 15.
  level->RemoveRedundantEnemies();
  level->Expand(LEVEL_EXPAND_VALUE);
  return level;
}

std::unique_ptr<Level> LevelGenerator::LoadLevel(const LevelData& levelData, LevelDescription& levelDescription,
                                                 int32_t seed) {
  auto level = std::make_unique<Level>(
      levelData.startCell, levelData.exitCell, levelDescription.dimensionX + 2 * LEVEL_EXPAND_VALUE,
      levelDescription.dimensionY + 2 * LEVEL_EXPAND_VALUE, levelData.number, &levelDescription);
  for (const auto& room : levelData.rooms) {
    if (room) level->GenerateRoom(room->type, room->location, {}, false, false, true, false, false);
  }
  GenerateBackground(level->Size(), levelData.number == 0 ? 0 : seed / levelData.number);
  return level;
}

std::unique_ptr<Level> LevelGenerator::RebuildLevel(const std::shared_ptr<LevelData>& levelData,
                                                    LevelDescription& levelDescription, int32_t seed) {
  if (!levelData) return nullptr;
  auto level = LoadLevel(*levelData, levelDescription, seed);
  for (const auto& record : levelData->rooms) {
    if (!record) continue;
    if (Room* room = level->GetRoom(record->location)) room->SetState(record);
  }
  for (const auto& record : levelData->connections) level->RestoreConnection(record);
  level->SetState(levelData);
  return level;
}

void LevelGenerator::GenerateBackground(Vector2 size, int32_t seed) {
  platform::RandomStateScope keepSequence;
  Rng().InitState(seed);
  const Vector2 t = tileSize;
  const Vector2 k = backgroundScale;
  const float stepX = t.x * k.x;
  const float stepY = t.y * k.y;
  if (stepX <= 0.0f || stepY <= 0.0f) return;
  const Cell first(static_cast<int32_t>(-1500.0f / stepX) - 1, static_cast<int32_t>(-1500.0f / stepY) - 1);
  const Cell last(static_cast<int32_t>((size.x * ROOM_STEP_X + 1500.0f) / stepX) + 1,
                  static_cast<int32_t>((size.y * ROOM_STEP_Y + 1500.0f) / stepY) + 1);
  const int32_t columns = last.x - first.x + 1;
  const int32_t rows = last.y - first.y + 1;
  Utility::NormalizeItemsPool(backgroundRenderers, static_cast<const BackgroundTile*>(nullptr), backgroundHolder,
                              columns * rows);
  int32_t m = columns * rows - 1;
  for (BackgroundTile* tile : backgroundRenderers) {
    if (m < 0) break;
    if (!tile->active) continue;
    const auto& sprites =
        Rng().Range(0, 4) != 0 || rareBackgroundSprites.empty() ? backgroundSprites : rareBackgroundSprites;
    const int32_t pick = Rng().Range(0, static_cast<int32_t>(sprites.size()));
    tile->sprite = sprites.empty() ? std::string() : sprites[static_cast<size_t>(pick)];
    tile->sortingOrder = -50;
    tile->position = {t.x * static_cast<float>(m / rows + first.x), t.y * static_cast<float>(m % rows + first.y)};
    m -= 1;
  }
}

}  // namespace cryptmoor
