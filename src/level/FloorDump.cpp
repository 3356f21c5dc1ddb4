/*
 * Renders a floor as JSON or as a character map. `ToJson` refreshes the floor's snapshot and takes
 * the passages from it, while rooms are read live; `ToAscii` reads everything live and looks up
 * the passage between neighbouring cells with `Between`. Both take the seed from the caller just
 * to print it. `Hash` shortens such a text to one number.
 */
#include "level/FloorDump.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/ItemTemplate.h"
#include "cards/Shopkeeper.h"
#include "core/EnumNames.h"
#include "level/Level.h"
#include "level/Room.h"
#include "characters/Enemy.h"
#include "level/RoomConnection.h"
#include "characters/CharacterTemplate.h"

namespace cryptmoor {

namespace {

nlohmann::ordered_json CellJson(Cell cell) {
  return nlohmann::ordered_json::array({cell.x, cell.y});
}

// The connection between two neighbouring cells, if the floor has one.
const RoomConnection* Between(const Level& level, Cell a, Cell b) {
  // Both ends are tried because either cell may be empty, and a wall at the floor's edge is listed
  // by its inner room alone.
  for (Cell end : {a, b}) {
    if (const Room* room = level.GetRoom(end)) {
      for (const auto* connection : room->Connections()) {
        if ((connection->FromLocation() == a && connection->ToLocation() == b) ||
            (connection->FromLocation() == b && connection->ToLocation() == a)) {
          return connection;
        }
      }
    }
  }
  return nullptr;
}

// `forward` and `backward` are the glyphs of a one-way passage from a to b and from b to a.
char ConnectionGlyph(const RoomConnection* connection, Cell a, char twoWay, char forward, char backward) {
  // The order decides what is shown: a wall hides a lock, and a lock hides the direction. For a
  // one-way passage from (1,0) to (0,0) drawn with `a` at (0,0), the start is not `a`, so the
  // `backward` glyph `<` is used.
  if (!connection) return ' ';
  if (connection->IsBlock()) return '#';
  if (connection->IsLocked()) return 'x';
  if (connection->IsBilateral()) return twoWay;
  return connection->FromLocation() == a ? forward : backward;
}

}  // namespace

char FloorDump::RoomGlyph(int32_t type) {
  static constexpr char GLYPHS[] = "?CTBHSPL$VKA";
  // `sizeof` counts the closing zero byte, hence the minus one: 12 glyphs cover types 0 to 11, and
  // anything else gives `?`.
  if (type < 0 || type >= static_cast<int32_t>(sizeof(GLYPHS) - 1)) return '?';
  return GLYPHS[type];
}

std::string FloorDump::ToJson(Level& level, int32_t seed) {
  // Must come first, since the passages below are read from the record this refreshes. It also
  // means that dumping writes to the floor's stored state.
  level.CreateSnapshot();
  // The ordered variant keeps members in insertion order, so the layout of the text follows the
  // code below.
  nlohmann::ordered_json out;
  out["level"] = level.Number();
  out["seed"] = seed;
  out["width"] = level.DimensionX();
  out["height"] = level.DimensionY();
  out["startCell"] = CellJson(level.StartCell());
  out["exitCell"] = CellJson(level.ExitCell());
  auto rooms = nlohmann::ordered_json::array();
  for (const Room* room : level.AllRooms()) {
    nlohmann::ordered_json entry;
    entry["cell"] = CellJson(room->Location());
    entry["type"] = std::string(EnumName(room->Type()));
    entry["visible"] = room->IsVisible();
    // "enemy" is written as null when there is none, whereas "shop" is left out entirely for a
    // room without a shopkeeper.
    if (room->HasEnemy()) {
      entry["enemy"] = room->RoomEnemy()->TemplateName();
    } else {
      entry["enemy"] = nullptr;
    }
    if (Shopkeeper* keeper = room->RoomShopkeeper()) {
      nlohmann::ordered_json shop;
      shop["money"] = keeper->Inventory().Money();
      auto stock = nlohmann::ordered_json::array();
      for (const Card* card : keeper->Inventory().GetCards(nullptr, false)) {
        stock.push_back(nlohmann::ordered_json::array({card->Info().id, card->quantity}));
      }
      shop["stock"] = stock;
      entry["shop"] = shop;
    }
    auto items = nlohmann::ordered_json::array();
    for (const auto& location : room->Items()) {
      // A used item (an emptied chest, a pulled lever) is marked, so a rebuild that loses the state shows.
      const auto state = location.item->GetState();
      items.push_back(state->isUsed ? location.item->Template().name + "*" : location.item->Template().name);
    }
    entry["items"] = items;
    rooms.push_back(entry);
  }
  out["rooms"] = rooms;
  auto connections = nlohmann::ordered_json::array();
  // Flags come from the snapshot records, not from the live passages.
  for (const auto& record : level.GetState()->connections) {
    nlohmann::ordered_json entry;
    entry["from"] = CellJson(record->from);
    entry["to"] = CellJson(record->to);
    entry["bilateral"] = record->isBilateral;
    entry["locked"] = record->isLocked;
    entry["lockable"] = record->isLockable;
    entry["block"] = record->isBlock;
    connections.push_back(entry);
  }
  out["connections"] = connections;
  return out.dump();
}

std::string FloorDump::ToAscii(Level& level, int32_t seed) {
  std::ostringstream out;
  out << "Floor " << level.Number() << ", seed " << seed << ": " << level.DimensionX() << " x " << level.DimensionY()
      << ", " << level.RoomCount() << " rooms, start " << level.StartCell().ToString() << ", exit "
      << level.ExitCell().ToString() << "\n\n";
  const int32_t width = level.DimensionX();
  // Rows run from the highest y down because y grows upwards and text is written from the top.
  for (int32_t y = level.DimensionY() - 1; y >= 0; --y) {
    std::string rooms;
    std::string below;
    for (int32_t x = 0; x < width; ++x) {
      const Cell cell(x, y);
      const Room* room = level.GetRoom(cell);
      if (room) {
        // If start and exit are the same cell, the start mark wins.
        rooms += cell == level.StartCell() ? 's' : cell == level.ExitCell() ? 'e' : ' ';
        rooms += RoomGlyph(static_cast<int32_t>(room->Type()));
        rooms += room->HasEnemy() ? '!' : ' ';
      } else {
        rooms += " . ";
      }
      // A room takes three characters and the passage to its right a fourth, so a cell is four
      // wide. The last column has no right neighbour, and its outer wall is not drawn.
      if (x + 1 < width) rooms += ConnectionGlyph(Between(level, cell, cell + Cell(1, 0)), cell, '-', '>', '<');
      // y grows upwards, so a one-way passage from this cell to the one below is a drop.
      below += ' ';
      // The leading space puts this glyph under the room's letter. A passage from (2,3) to (2,2)
      // appears under (2,3) as `v`, the reverse one as `^`. The bottom row gets a blank.
      below += y > 0 ? ConnectionGlyph(Between(level, cell, cell + Cell(0, -1)), cell, '|', 'v', '^') : ' ';
      below += "  ";
    }
    out << rooms << "\n" << below << "\n";
  }
  out << "\nRooms: ? hidden, C corridor, T treasury, B bedroom, H chapel, S stockpile, P prison, L library,\n"
         "       $ shop, V cave, K kitchen, A arsenal; s. start, e. exit, .! enemy, . rock\n"
         "Passages: - | two-way, > < ^ v one-way (v: a drop from above), x locked, # block\n";
  return out.str();
}

uint64_t FloorDump::Hash(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  // Reading bytes as unsigned keeps those above 127 from being sign-extended before the xor. The
  // product wraps at 64 bits, which is well defined for unsigned numbers.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace cryptmoor
