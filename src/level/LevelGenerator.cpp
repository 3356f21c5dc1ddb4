#include "level/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "cards/ItemTemplate.h"
#include "core/SpriteKeys.h"
#include "core/Utility.h"
#include "level/Level.h"
#include "level/LevelDescription.h"
#include "level/LevelStructInfo.h"
#include "level/LevelTemplates.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "platform/Random.h"

namespace cryptmoor {

namespace {

using Path = LevelGenerator::Path;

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

LevelGenerator::Path LevelGenerator::HarmonicPath(platform::Random& random, Cell start, Cell exit, Bounds bounds) {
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
    const int32_t i = random.Range(0, static_cast<int32_t>(values.size()));
    const int32_t v = values[static_cast<size_t>(i)];
    values.erase(values.begin() + i);
    const int32_t w = random.Range(shortMin, shortMax);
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

LevelGenerator::Path LevelGenerator::RandomPath(platform::Random& random, Cell start, Cell exit, Bounds bounds,
                                                const Path* avoidedPath) {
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
    const int32_t x = random.Range(static_cast<int32_t>(bounds.xMin()), static_cast<int32_t>(bounds.xMax()));
    const int32_t i = random.Range(0, static_cast<int32_t>(rows.size()));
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
    if (!room) room = level.GenerateRoom(RoomType::Unknown, cell, {.generateEnemy = true, .generateItems = true});
    if (previous && room && previous->Location() != cell) {
      level.GenerateConnection(previous->Location(), cell, {.isBilateral = true});
    }
    previous = room;
  }
}

void LevelGenerator::GenerateAdditionalPath(const Path& path, Level& level) {
  GeneratePath(path, level);
  if (path.cells.empty()) return;
  const Cell first = path.cells.front();
  const Cell last = path.cells.back();
  level.GenerateConnection(first, first + Cell(0, -1), {});
  level.GenerateConnection(last, last + Cell(0, -1), {});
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
  const LevelTemplates* catalog = LevelTemplates::Instance();
  for (const auto& room : variation.rooms) {
    std::vector<const ItemTemplate*> specialItems;
    for (const auto& name : room.items) {
      const ItemTemplate* item = catalog ? catalog->ItemTemplateNamed(name) : nullptr;
      if (item) {
        specialItems.push_back(item);
      } else {
        spdlog::error("Structure {}: no item template \"{}\"", structInfo.id, name);
      }
    }
    if (structInfo.isInline) {
      level.ReplaceRoom(room.type, world(room.location),
                        {.specialItems = specialItems, .generateEnemy = true, .generateItems = true});
    } else {
      level.GenerateRoom(room.type, world(room.location),
                         {.specialItems = specialItems, .generateEnemy = true, .generateItems = true});
    }
  }
  if (structInfo.isInline) return;
  for (const auto* list : {&variation.connections, &variation.exitConnections}) {
    for (const auto& k : *list) {
      level.GenerateConnection(
          world(k.from), world(k.to),
          {.isBilateral = k.isBilateral, .isLocked = k.isLocked, .isLockable = k.isLockable, .isBlock = k.isBlock});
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

LevelGenerator::LevelGenerator(const FloorServices& services)
    : backgroundSprites(std::begin(SpriteKeys::BACKGROUND_TILES), std::end(SpriteKeys::BACKGROUND_TILES)),
      rareBackgroundSprites(std::begin(SpriteKeys::RARE_BACKGROUND_TILES),
                            std::end(SpriteKeys::RARE_BACKGROUND_TILES)),
      services(services) {}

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
  // Everything made while laying the floor out draws from the run's generator, seeded for this floor; the
  // run's own sequence comes back afterwards.
  platform::RandomStateScope keepRunSequence(services.random);
  const int32_t generationSeed = levelNumber == 0 ? 0 : seed / levelNumber;
  services.random.InitState(generationSeed);
  std::unique_ptr<Level> level = Layout(levelNumber, levelInfo);
  level->FlushDestroyed();
  GenerateBackground(level->Size(), generationSeed);
  return level;
}

// ------------------------------------------------------------------------------------------ the layout

namespace {

// A floor while it is laid out: the grid, the paths laid so far and the cells the structures have taken.
struct FloorPlan {
  FloorPlan(LevelDescription& description, int32_t levelNumber)
      : description(description),
        levelNumber(levelNumber),
        width(description.dimensionX),
        height(description.dimensionY) {}

  float Width() const { return static_cast<float>(width); }
  float Height() const { return static_cast<float>(height); }
  // The main path's cells, then the additional main path's.
  std::vector<Cell> MainCells() const {
    std::vector<Cell> cells = mainPath.cells;
    if (hasAdditionalMainPath) Append(cells, additionalMainPath.cells);
    return cells;
  }
  // The main paths' cells, then every additional path's.
  std::vector<Cell> AllPathCells() const {
    std::vector<Cell> cells = MainCells();
    for (const auto& path : additionalPaths) Append(cells, path.cells);
    return cells;
  }
  // Inside the grid and still rock right above.
  bool OpenAbove(Cell c) const { return c.y < height - 1 && !level->GetRoom(c + Cell(0, 1)); }

  LevelDescription& description;
  const int32_t levelNumber;
  const int32_t width;
  const int32_t height;
  Cell anchorA;
  Cell anchorB;
  Path mainPath;
  Path additionalMainPath;
  bool hasAdditionalMainPath = false;
  std::vector<Path> additionalPaths;
  std::vector<Cell> structCells;      // rooms of free-standing structures
  std::vector<Cell> closedToAligned;  // no free-standing structure may stand here any more
  std::vector<Cell> closedToInline;   // no inline structure may be laid here any more, nor a room typed early
  std::unique_ptr<Level> level;
};

// Two anchors far apart among the cells in the outer thirds of the grid.
// Draws: the first anchor among the corner cells, the second among those far enough from it.
void PickAnchors(FloorPlan& plan, platform::Random& random) {
  const int32_t w = plan.width;
  const int32_t h = plan.height;
  std::vector<Cell> corners = LevelGenerator::CornerCells(w, h);
  plan.anchorA = corners[static_cast<size_t>(random.Range(0, static_cast<int32_t>(corners.size())))];
  const float minDistance = 0.25f * static_cast<float>(w * w + h * h);
  for (int32_t i = static_cast<int32_t>(corners.size()) - 1; i >= 0; --i) {
    if (static_cast<float>(SqrDistance(corners[static_cast<size_t>(i)], plan.anchorA)) < minDistance) {
      corners.erase(corners.begin() + i);
    }
  }
  if (corners.empty()) corners.push_back(Cell(w - 1 - plan.anchorA.x, h - 1 - plan.anchorA.y));
  plan.anchorB = corners[static_cast<size_t>(random.Range(0, static_cast<int32_t>(corners.size())))];
}

// The rectangle the main path winds through: around both anchors with a margin, at least two thirds of
// the grid, kept inside it. No draws.
LevelGenerator::Bounds MainPathBounds(const FloorPlan& plan) {
  const Cell a = plan.anchorA;
  const Cell b = plan.anchorB;
  LevelGenerator::Bounds bounds;
  bounds.x = static_cast<float>(std::max(0, std::min(a.x, b.x) - 1));
  bounds.y = static_cast<float>(std::max(0, std::min(a.y, b.y) - 1));
  bounds.width = static_cast<float>(
      std::min(std::max(std::abs(a.x - b.x) + 2, static_cast<int32_t>(plan.Width() / 1.5f)), plan.width - 1));
  bounds.height = static_cast<float>(
      std::min(std::max(std::abs(a.y - b.y) + 2, static_cast<int32_t>(plan.Height() / 1.5f)), plan.height - 1));
  if (bounds.yMax() >= plan.Height()) bounds.y -= bounds.yMax() - plan.Height() + 1.0f;
  if (bounds.xMax() >= plan.Width()) bounds.x -= bounds.xMax() - plan.Width() + 1.0f;
  return bounds;
}

// The main path from anchor to anchor, the start near its beginning and the exit near its end, and the
// floor with the path's hidden rooms.
// Draws: the harmonic path's waypoints (two each), the start's index, the exit's index; then each new
// room's own draws (its look, its items).
void LayMainPath(FloorPlan& plan, platform::Random& random, const FloorServices& services) {
  plan.mainPath = LevelGenerator::HarmonicPath(random, plan.anchorA, plan.anchorB, MainPathBounds(plan));
  const auto n = static_cast<int32_t>(plan.mainPath.cells.size());
  const auto [startFirst, startLast] = LevelGenerator::StartIndexRange(n);
  const Cell startCell = plan.mainPath.cells[static_cast<size_t>(random.Range(startFirst, startLast))];
  const auto [exitFirst, exitLast] = LevelGenerator::ExitIndexRange(n);
  const Cell exitCell = plan.mainPath.cells[static_cast<size_t>(random.Range(exitFirst, exitLast))];
  plan.level = std::make_unique<Level>(services, startCell, exitCell, plan.levelNumber, &plan.description);
  LevelGenerator::GeneratePath(plan.mainPath, *plan.level);
}

// A second way from the start to the exit across the whole grid, off the main path's rows, when the
// description asks for one.
// Draws: the random path's waypoints (two each); then each new room's own.
void LayAdditionalMainPath(FloorPlan& plan, platform::Random& random) {
  plan.hasAdditionalMainPath = plan.description.additionalMainPath;
  if (!plan.hasAdditionalMainPath) return;
  plan.additionalMainPath = LevelGenerator::RandomPath(random, plan.level->StartCell(), plan.level->ExitCell(),
                                                       {0.0f, 0.0f, plan.Width(), plan.Height()}, &plan.mainPath);
  LevelGenerator::GeneratePath(plan.additionalMainPath, *plan.level);
}

// Additional paths, each one row above the paths laid so far, dropping back down at both ends; the next
// one starts above the last.
// Draws per path: its near end, then its far end among the cells a quarter to a third of the way away;
// then each new room's own.
void LayAdditionalPaths(FloorPlan& plan, platform::Random& random) {
  std::vector<Cell> ends;
  for (int32_t k = 0; k < plan.description.additionalPathsNum; ++k) {
    for (Cell c : plan.MainCells()) {
      if (plan.OpenAbove(c)) ends.push_back(c);
    }
    MakeDistinct(ends);
    if (ends.size() < 2) break;
    const int32_t nearIndex = random.Range(0, static_cast<int32_t>(ends.size()));
    const Cell nearEnd = ends[static_cast<size_t>(nearIndex)];
    ends.erase(ends.begin() + nearIndex);
    SortByDistance(ends, nearEnd);
    const auto [farFirst, farLast] = LevelGenerator::FarEndIndexRange(static_cast<int32_t>(ends.size()));
    const Cell farEnd = ends[static_cast<size_t>(random.Range(farFirst, farLast))];
    Path path(LevelGenerator::StraightCells(nearEnd + Cell(0, 1), farEnd + Cell(0, 1), false, false));
    if (path.IsIntersecting(*plan.level, false, false)) {
      path = Path(LevelGenerator::StraightCells(nearEnd + Cell(0, 1), farEnd + Cell(0, 1), false, true));
    }
    plan.additionalPaths.push_back(path);
    LevelGenerator::GenerateAdditionalPath(path, *plan.level);
    ends.clear();
    for (Cell c : path.cells) {
      if (plan.OpenAbove(c)) ends.push_back(c);
    }
  }
}

// Short paths: drops from a room right above a main-path room it is not yet open to.
// Draws per drop: which candidate, then whether it is two-way.
void LayDrops(FloorPlan& plan, platform::Random& random) {
  if (plan.description.shortPathsNum < 1) return;
  std::vector<Cell> candidates;
  for (Cell c : plan.MainCells()) {
    const Room* upper = c.y + 1 < plan.height ? plan.level->GetRoom(c + Cell(0, 1)) : nullptr;
    const Room* lower = plan.level->GetRoom(c);
    if (upper && !upper->IsConnected(lower, false, false, false)) candidates.push_back(c);
  }
  MakeDistinct(candidates);
  for (int32_t made = 0; made < plan.description.shortPathsNum && !candidates.empty(); ++made) {
    const int32_t i = random.Range(0, static_cast<int32_t>(candidates.size()));
    const bool twoWay = random.Range(0, 2) != 0;
    const Cell c = candidates[static_cast<size_t>(i)];
    plan.level->GenerateConnection(c + Cell(0, 1), c, {.isBilateral = twoWay});
    candidates.erase(candidates.begin() + i);
  }
}

// The start room (with the way up from floor 2 on) and the exit room with the way down.
// Draws: the start's type when the description leaves it open, the start room's own draws; the same for
// the exit.
void PlaceStartAndExitRooms(FloorPlan& plan, platform::Random& random) {
  const LevelTemplates* catalog = LevelTemplates::Instance();
  std::vector<const ItemTemplate*> startItems;
  if (plan.levelNumber >= 2 && catalog && catalog->EnterItemTemplate()) {
    startItems.push_back(catalog->EnterItemTemplate());
  }
  const RoomType startType = plan.description.StartRoomType(random);
  plan.level->ReplaceRoom(startType, plan.level->StartCell(),
                          {.specialItems = startItems, .generateItems = true, .isStartRoom = true});
  std::vector<const ItemTemplate*> exitItems;
  if (catalog && catalog->ExitItemTemplate()) exitItems.push_back(catalog->ExitItemTemplate());
  const RoomType exitType = plan.description.ExitRoomType(random);
  plan.level->ReplaceRoom(
      exitType, plan.level->ExitCell(),
      {.specialItems = exitItems, .generateEnemy = true, .generateItems = true, .isExitRoom = true});
}

// One copy of a structure at one of the places it fits along the paths it may stand on; the cells it takes
// are closed to the structures that may not stand on it.
// Draws: the position among those that fit; then its rooms' own.
void PlaceStructure(FloorPlan& plan, platform::Random& random, const LevelDescription::LevelStructProbability& kind) {
  const LevelStructInfo& structure = *kind.levelStructInfo;
  std::vector<Cell> anchors;
  if (kind.isOnMainPath) Append(anchors, plan.mainPath.cells);
  if (plan.hasAdditionalMainPath && kind.isOnAdditionalPath) Append(anchors, plan.additionalMainPath.cells);
  if (kind.isOnShortPaths) {
    for (const auto& path : plan.additionalPaths) Append(anchors, path.cells);
  }
  if (kind.isOnGeneratedStructs) Append(anchors, plan.structCells);
  MakeDistinct(anchors);
  const auto& excluded = structure.isInline ? plan.closedToInline : plan.closedToAligned;
  std::vector<StructPosition> positions;
  for (Cell anchor : anchors) {
    auto fits = structure.TryFit(anchor, *plan.level, excluded);
    positions.insert(positions.end(), fits.begin(), fits.end());
  }
  if (positions.empty()) return;
  const StructPosition position =
      positions[static_cast<size_t>(random.Range(0, static_cast<int32_t>(positions.size())))];
  LevelGenerator::SpawnStruct(structure, position, *plan.level);

  const auto& variation = structure.structVariations[static_cast<size_t>(position.variationIndex)];
  for (const auto& room : variation.rooms) {
    const Cell cell = position.location + variation.InvertLocalCell(room.location, position.isInvertedHorizontal,
                                                                    position.isInvertedVertical);
    if (!structure.isInline) plan.structCells.push_back(cell);
    if (!structure.allowAlignStructsOnTop) plan.closedToAligned.push_back(cell);
    if (!structure.allowInlineStructsOnTop && (structure.isInline || room.type == RoomType::Unknown)) {
      plan.closedToInline.push_back(cell);
    }
  }
}

// Structures, kind after kind in the description's order.
// Draws per kind: one for each possible copy above its minimum (its chance); then each copy's own.
void PlaceStructures(FloorPlan& plan, platform::Random& random) {
  for (const auto& kind : plan.description.structProbabilities) {
    int32_t quantity = kind.minQuantity;
    for (int32_t k = 0; k < kind.maxQuantity - kind.minQuantity; ++k) {
      if (random.Range(0, 100) < kind.probability) quantity += 1;
    }
    if (!kind.levelStructInfo) continue;
    for (int32_t k = 0; k < quantity; ++k) PlaceStructure(plan, random, kind);
  }
}

// Blocking connections: walls that close a side of a path room towards rock or a room it is not joined to.
// Draws per block: which side of which room, among all that are left.
void PlaceBlocks(FloorPlan& plan, platform::Random& random) {
  if (plan.description.blockConnectionsNum < 1) return;
  const Level& level = *plan.level;
  std::vector<Cell> up, right, bottom, left;
  for (Cell c : plan.AllPathCells()) {
    const Room* room = level.GetRoom(c);
    if (c.y + 1 < plan.height) {
      const Room* above = level.GetRoom(c + Cell(0, 1));
      if (!above || !above->IsConnected(room, true, true, true)) up.push_back(c);
    }
    if (c.x + 1 < plan.width) {
      const Room* beside = level.GetRoom(c + Cell(1, 0));
      if (!beside || !beside->IsConnected(room, true, true, true)) right.push_back(c);
    }
    if (c.y - 1 >= 0 && !level.GetRoom(c + Cell(0, -1))) bottom.push_back(c);
    if (c.x - 1 >= 0 && !level.GetRoom(c + Cell(-1, 0))) left.push_back(c);
  }
  for (auto* list : {&up, &right, &bottom, &left}) MakeDistinct(*list);
  const std::pair<std::vector<Cell>*, Cell> sides[] = {
      {&up, Cell(0, 1)}, {&right, Cell(1, 0)}, {&bottom, Cell(0, -1)}, {&left, Cell(-1, 0)}};
  for (int32_t k = 0; k < plan.description.blockConnectionsNum; ++k) {
    const auto total = static_cast<int32_t>(up.size() + right.size() + bottom.size() + left.size());
    if (total == 0) break;
    auto r = static_cast<size_t>(random.Range(0, total));
    for (const auto& [list, offset] : sides) {
      if (r < list->size()) {
        const Cell c = (*list)[r];
        plan.level->GenerateConnection(c, c + offset, {.isBlock = true});
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(r));
        break;
      }
      r -= list->size();
    }
  }
}

// The hidden rooms of the paths and the free-standing structures that may get a type in advance. No draws.
std::vector<Cell> PreTypeCandidates(const FloorPlan& plan) {
  std::vector<Cell> cells = plan.AllPathCells();
  Append(cells, plan.structCells);
  std::vector<Cell> candidates;
  for (Cell c : cells) {
    const Room* room = plan.level->GetRoom(c);
    if (room && room->Type() == RoomType::Unknown && !Contains(plan.closedToInline, c)) candidates.push_back(c);
  }
  MakeDistinct(candidates);
  return candidates;
}

// Caves turn a floor larger than usual back towards its typical count of hidden rooms.
// Draws per cave: which candidate; then the cave's own.
void PlaceCaves(FloorPlan& plan, platform::Random& random, std::vector<Cell>& candidates) {
  LevelDescription& description = plan.description;
  if (!description.spawnCavesInBigLevels) return;
  description.currentRoomQuantity = plan.level->RoomCount();
  const int32_t count = LevelGenerator::CaveCount(static_cast<int32_t>(candidates.size()),
                                                  description.currentRoomQuantity, description.medianRoomQuantity);
  for (int32_t j = 0; j < count; ++j) {
    const int32_t i = random.Range(0, static_cast<int32_t>(candidates.size()));
    plan.level->ReplaceRoom(RoomType::Cave, candidates[static_cast<size_t>(i)],
                            {.generateEnemy = true, .generateItems = true});
    candidates.erase(candidates.begin() + i);
  }
}

// A share of the remaining candidates gets its type now, from the pregenerated shares when the description
// overloads them, else from the base shares.
// Draws per room: which candidate, then its type; then the room's own.
void PregenerateRooms(FloorPlan& plan, platform::Random& random, std::vector<Cell>& candidates) {
  const LevelDescription& description = plan.description;
  const int32_t count = LevelGenerator::PregeneratedRoomCount(static_cast<int32_t>(candidates.size()),
                                                              description.generatedRoomsPercentage);
  const auto& shares = description.overloadRoomProbabilities ? description.pregeneratedRoomProbabilities
                                                             : description.baseRoomProbabilities;
  for (int32_t j = 0; j < count && !candidates.empty(); ++j) {
    const int32_t i = random.Range(0, static_cast<int32_t>(candidates.size()));
    const RoomType type = Utility::RandomRoom(random, shares);
    plan.level->ReplaceRoom(type, candidates[static_cast<size_t>(i)], {.generateEnemy = true, .generateItems = true});
    candidates.erase(candidates.begin() + i);
  }
}

}  // namespace

// Each step names the draws it makes; they happen in exactly this order, on the generator seeded for the
// floor, and every room made draws its own look and contents as it is made.
std::unique_ptr<Level> LevelGenerator::Layout(int32_t levelNumber, LevelDescription& description) {
  platform::Random& random = services.random;
  FloorPlan plan(description, levelNumber);
  PickAnchors(plan, random);
  LayMainPath(plan, random, services);
  LayAdditionalMainPath(plan, random);
  LayAdditionalPaths(plan, random);
  LayDrops(plan, random);
  PlaceStartAndExitRooms(plan, random);
  PlaceStructures(plan, random);
  PlaceBlocks(plan, random);
  std::vector<Cell> candidates = PreTypeCandidates(plan);
  PlaceCaves(plan, random, candidates);
  PregenerateRooms(plan, random, candidates);
  // No draws: the chapels clear their neighbours of enemies, and the grid grows by its margin.
  plan.level->RemoveRedundantEnemies();
  plan.level->Expand(LEVEL_EXPAND_VALUE);
  return std::move(plan.level);
}

std::unique_ptr<Level> LevelGenerator::LoadLevel(const LevelData& levelData, LevelDescription& levelDescription,
                                                 int32_t seed) {
  auto level = std::make_unique<Level>(
      services, levelData.startCell, levelData.exitCell, levelDescription.dimensionX + 2 * LEVEL_EXPAND_VALUE,
      levelDescription.dimensionY + 2 * LEVEL_EXPAND_VALUE, levelData.number, &levelDescription);
  for (const auto& room : levelData.rooms) {
    if (room) level->GenerateRoom(room->type, room->location, {.generateBounds = true});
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
  // The tiles have a generator of their own, seeded per floor: the look never shifts a run's draws.
  platform::Random random(seed);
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
        random.Range(0, 4) != 0 || rareBackgroundSprites.empty() ? backgroundSprites : rareBackgroundSprites;
    const int32_t pick = random.Range(0, static_cast<int32_t>(sprites.size()));
    tile->sprite = sprites.empty() ? std::string() : sprites[static_cast<size_t>(pick)];
    tile->sortingOrder = -50;
    tile->position = {t.x * static_cast<float>(m / rows + first.x), t.y * static_cast<float>(m % rows + first.y)};
    m -= 1;
  }
}

}  // namespace cryptmoor
