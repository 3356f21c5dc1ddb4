#pragma once
// The run's statistics collector as it is saved: it keeps its statistics record.
#include <memory>
#include "core/data/EventsData.h"
#include "core/IData.h"

namespace cryptmoor {

struct EventsTrackerData : IData {
  std::shared_ptr<EventsData> eventsData;
};

}  // namespace cryptmoor
