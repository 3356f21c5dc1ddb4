/*
 * Loads hand-made structures from nested JSON and works out the bounds of a variation from its
 * rooms. Reading goes from the structure to its variations and then to their rooms and
 * connections. The bounds are computed on first use, so the rooms must be complete before anything
 * asks for them.
 */
#include "level/LevelStructInfo.h"

#include <algorithm>

namespace cryptmoor {

namespace {
// Serves both inner and exit connections. Only the two cells are required; an absent flag keeps
// its default, so a plain entry is an open two-way passage.
LevelStructInfo::StructConnection ReadConnection(const JsonReader& reader) {
  LevelStructInfo::StructConnection connection;
  if (!reader.ExpectObject()) return connection;
  reader.Read("from", connection.from, true);
  reader.Read("to", connection.to, true);
  reader.Read("isBilateral", connection.isBilateral);
  reader.Read("isLocked", connection.isLocked);
  reader.Read("isLockable", connection.isLockable);
  reader.Read("isBlock", connection.isBlock);
  reader.ReportUnknownFields();
  return connection;
}
}  // namespace

// Zero by zero marks a size not yet computed. Rooms at (0, 0) and (2, 1) give 3 by 2, which is
// then kept even if the rooms change later.
Vector2 LevelStructInfo::LevelStruct::Size() const {
  if (size.x == 0.0f && size.y == 0.0f) {
    int32_t width = 0;
    int32_t height = 0;
    for (const auto& room : rooms) {
      width = std::max(width, room.location.x + 1);
      height = std::max(height, room.location.y + 1);
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
  }
  return size;
}

void LevelStructInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("id", id, true);
  reader.Read("isInline", isInline);
  reader.Read("allowInlineStructsOnTop", allowInlineStructsOnTop);
  reader.Read("allowAlignStructsOnTop", allowAlignStructsOnTop);
  reader.ReadList(
      "structVariations", structVariations,
      [](const JsonReader& element) {
        LevelStruct variation;
        if (!element.ExpectObject()) return variation;
        element.ReadList(
            "rooms", variation.rooms,
            [](const JsonReader& roomReader) {
              StructRoom room;
              if (!roomReader.ExpectObject()) return room;
              roomReader.Read("location", room.location, true);
              roomReader.ReadEnum("type", room.type, true);
              roomReader.Read("items", room.items);
              roomReader.ReportUnknownFields();
              return room;
            },
            true);
        element.ReadList("connections", variation.connections, ReadConnection);
        element.ReadList("exitConnections", variation.exitConnections, ReadConnection);
        element.Read("isMirroredHorizontal", variation.isMirroredHorizontal);
        element.Read("isMirroredVertical", variation.isMirroredVertical);
        // An empty list gets its own message, since later steps take the first room as the
        // alignment cell.
        if (variation.rooms.empty() && element.Has("rooms"))
          element.ErrorAt("rooms", "a variation needs at least one room");
        element.ReportUnknownFields();
        return variation;
      },
      true);
  if (structVariations.empty() && reader.Has("structVariations")) {
    reader.ErrorAt("structVariations", "a structure needs at least one variation");
  }
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
