#pragma once
// A difficulty's hall of fame, best entry first.
#include <cstdint>
#include <memory>
#include <vector>
#include "core/Enums.h"
#include "core/data/EventsDataContainer.h"
#include "core/IData.h"

namespace cryptmoor {

struct RecordsData : IData {
  static constexpr int32_t MAX_RECORDS_SIZE = 5;

  std::vector<std::shared_ptr<EventsDataContainer>> data;
  Difficulty difficulty = Difficulty::Regular;
};

}  // namespace cryptmoor
