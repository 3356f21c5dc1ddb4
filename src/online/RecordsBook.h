#pragma once
// The local hall of fame: each difficulty's best runs, loaded from its records file on first use and then
// kept in memory while the program runs.
#include "core/Enums.h"
#include "core/data/EventsDataContainer.h"
#include "core/data/RecordsData.h"

#include <array>
#include <chrono>
#include <memory>

namespace cryptmoor {

class RecordsBook {
 public:
  // The difficulty's records; a missing or unreadable file gives an empty list.
  RecordsData& Records(Difficulty difficulty);
  // Adds the entry to that difficulty's records and writes the records file.
  bool SaveRecord(std::shared_ptr<EventsDataContainer> entry, Difficulty difficulty);

  // Ascending by score, then by date.
  static bool Less(const EventsDataContainer& a, const EventsDataContainer& b);
  // Appends, puts the best first and keeps MAX_RECORDS_SIZE; dropped entries lose their statistics file.
  static void Add(RecordsData& records, std::shared_ptr<EventsDataContainer> entry);
  static void RemoveData(RecordsData& records, const EventsDataContainer* entry);

  // At start-up: removes what runs killed mid-write left behind, that is stale temporary files and the
  // statistics files that no hall-of-fame entry names (written at a run's end, before its entry). Nothing
  // is removed while a records file cannot be read, as its entries might name any of them; files younger
  // than `minAge` may belong to another running copy of the game and stay. Answers how many were removed.
  static int RemoveLeftovers(std::chrono::seconds minAge = std::chrono::seconds(60));

 private:
  std::array<std::shared_ptr<RecordsData>, 3> cache;
};

}  // namespace cryptmoor
