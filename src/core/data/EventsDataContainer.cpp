/*
 * Reads an entry's statistics on first use and keeps the result, even a null from a failed read,
 * which is not retried.
 */
#include "core/data/EventsDataContainer.h"

#include "core/data/SaveLoad.h"

namespace cryptmoor {

std::shared_ptr<EventsData> EventsDataContainer::Data() {
  if (!dataLoaded) {
    data = SaveLoad::LoadEvents(eventsDataName);
    dataLoaded = true;
  }
  return data;
}

void EventsDataContainer::DeleteData() {
  SaveLoad::DeleteEventsData(eventsDataName);
  data.reset();
  // Stays true so that Data() returns null instead of looking for the deleted file.
  dataLoaded = true;
}

}  // namespace cryptmoor
