/*
 * Fills a floor description from JSON. Problems are reported through the reader and reading goes
 * on, so one pass can show several of them; only a value that is not an object ends it at once.
 * The range checks come after the reads and look at the members themselves. Whether the room
 * probabilities add up to 100 is not checked here but in ValidateStats.
 */
#include "level/LevelDescription.h"

namespace cryptmoor {

std::vector<RoomProbability> LevelDescription::ReadRoomProbabilities(const JsonReader& reader) {
  std::vector<RoomProbability> list;
  if (!reader.ExpectArray()) return list;
  for (size_t i = 0; i < reader.Size(); ++i) {
    JsonReader element = reader.Element(i);
    RoomProbability entry;
    if (element.ExpectObject()) {
      element.ReadEnum("roomType", entry.roomType, true);
      element.Read("probability", entry.probability, true);
      element.ReportUnknownFields();
    }
    // Added even when the element was not an object, so the list keeps one entry per JSON element,
    // in the same order.
    list.push_back(entry);
  }
  return list;
}

void LevelDescription::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.ReadEnum("startRoomType", startRoomType);
  reader.ReadEnum("exitRoomType", exitRoomType);
  if (reader.Has("baseRoomProbabilities")) {
    baseRoomProbabilities = ReadRoomProbabilities(reader.Child("baseRoomProbabilities"));
  } else {
    // Only reported: the list keeps what it held before.
    reader.ErrorAt("baseRoomProbabilities", "required field is missing");
  }
  reader.Read("dimensionX", dimensionX, true);
  reader.Read("dimensionY", dimensionY, true);
  reader.Read("additionalMainPath", additionalMainPath);
  reader.Read("additionalPathsNum", additionalPathsNum);
  reader.Read("shortPathsNum", shortPathsNum);
  reader.Read("blockConnectionsNum", blockConnectionsNum);
  reader.Read("generatedRoomsPercentage", generatedRoomsPercentage);
  reader.Read("overloadRoomProbabilities", overloadRoomProbabilities);
  if (reader.Has("pregeneratedRoomProbabilities")) {
    pregeneratedRoomProbabilities = ReadRoomProbabilities(reader.Child("pregeneratedRoomProbabilities"));
  }
  reader.ReadList("structProbabilities", structProbabilities, [](const JsonReader& element) {
    LevelStructProbability entry;
    if (!element.ExpectObject()) return entry;
    element.Read("probability", entry.probability);
    element.Read("minQuantity", entry.minQuantity);
    element.Read("maxQuantity", entry.maxQuantity);
    element.Read("levelStructInfo", entry.levelStructId, true);
    element.Read("isOnMainPath", entry.isOnMainPath);
    element.Read("isOnAdditionalPath", entry.isOnAdditionalPath);
    element.Read("isOnShortPaths", entry.isOnShortPaths);
    element.Read("isOnGeneratedStructs", entry.isOnGeneratedStructs);
    // The entry is still returned with its values as read; equal bounds are allowed and mean a
    // fixed quantity.
    if (entry.maxQuantity < entry.minQuantity) element.Error("maxQuantity is below minQuantity");
    element.ReportUnknownFields();
    return entry;
  });
  reader.Read("spawnCavesInBigLevels", spawnCavesInBigLevels);
  reader.Read("previousRoomQuantities", previousRoomQuantities);
  reader.Read("currentRoomQuantity", currentRoomQuantity);
  reader.Read("medianRoomQuantity", medianRoomQuantity);
  if (dimensionX < 1 || dimensionY < 1) reader.Error("dimensionX and dimensionY must be at least 1");
  // Both ends are allowed. CalculateStats takes 100 minus this as the share of the other rooms,
  // which would turn negative above 100.
  if (generatedRoomsPercentage < 0 || generatedRoomsPercentage > 100) {
    reader.ErrorAt("generatedRoomsPercentage", "must be 0 to 100");
  }
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
