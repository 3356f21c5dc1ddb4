#pragma once
// The generation parameters of one variation of a floor.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/RoomProbability.h"
#include "level/LevelStat.h"

namespace cryptmoor {

class CardGame;
class LevelGenerator;
class LevelStructInfo;

namespace platform {
class Random;
}

class LevelDescription {
 public:
  static constexpr int32_t MAX_STORED_ROOM_QUANTITIES = 100;

  struct LevelStructProbability {
    int32_t probability = 0;
    int32_t minQuantity = 0;
    int32_t maxQuantity = 0;
    std::string levelStructId;                         // as written in content
    const LevelStructInfo* levelStructInfo = nullptr;  // resolved by the content loader
    bool isOnMainPath = false;
    bool isOnAdditionalPath = false;
    bool isOnShortPaths = false;
    bool isOnGeneratedStructs = false;
  };

  RoomType startRoomType = RoomType::Unknown;
  RoomType exitRoomType = RoomType::Unknown;
  std::vector<RoomProbability> baseRoomProbabilities;
  int32_t dimensionX = 0;
  int32_t dimensionY = 0;
  bool additionalMainPath = false;
  int32_t additionalPathsNum = 0;
  int32_t shortPathsNum = 0;
  int32_t blockConnectionsNum = 0;
  int32_t generatedRoomsPercentage = 0;
  bool overloadRoomProbabilities = false;
  std::vector<RoomProbability> pregeneratedRoomProbabilities;
  std::vector<LevelStructProbability> structProbabilities;
  bool spawnCavesInBigLevels = false;
  std::vector<int32_t> previousRoomQuantities;
  int32_t currentRoomQuantity = 0;
  int32_t medianRoomQuantity = 0;

  void Read(const JsonReader& reader);
  static std::vector<RoomProbability> ReadRoomProbabilities(const JsonReader& reader);

  // The start and exit room types; a field left Unknown draws a type on every reading (LevelBalance.cpp).
  // The given type, or one drawn from the base shares (never a start or exit type).
  RoomType StartRoomType(platform::Random& random) const;
  RoomType ExitRoomType(platform::Random& random) const;
  // True when the probability lists add up to exactly 100; logs the failing list otherwise.
  bool ValidateStats(int32_t levelNum) const;
  // Balancing aids: sample the room count of `samples` test floors, and estimate what a floor offers.
  // Generates `samples` floors with seeds drawn from the generator's own services.
  void UpdateLevelStats(LevelGenerator& generator, int32_t levelNumber, int32_t samples = MAX_STORED_ROOM_QUANTITIES);
  // None when ValidateStats fails. Card prices follow the running game's inflation for the floor.
  // Card values at the game's inflation.
  std::optional<LevelStat> CalculateStats(int32_t levelNum, const AttackerStat& playerStat,
                                          const CardGame& game) const;
};

}  // namespace cryptmoor
