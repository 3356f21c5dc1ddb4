#pragma once
// Snapshots filled with plausible values in every field, always the same: for tools that need a
// file to look at, for benchmarks, and as the seed of the file fuzzer.
#include <cstdint>
#include <memory>

#include "core/data/EventsData.h"
#include "core/data/GameData.h"
#include "core/data/RecordsData.h"

namespace cryptmoor {

class SampleSnapshots {
 public:
  // A run on its last floor after visiting `floors` floors (at least 1), each with 20 rooms, items, enemies
  // and a shop; a hero with statuses, skills and all six slots filled; two consoles of 3 lines each.
  static std::shared_ptr<GameData> Run(int32_t floors);
  static std::shared_ptr<EventsData> Statistics();
  static std::shared_ptr<RecordsData> Records(Difficulty difficulty, int32_t entries);
};

}  // namespace cryptmoor
