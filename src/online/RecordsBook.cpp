/*
 * Loads each difficulty's run list on demand, inserts finished runs in ranked order and writes the
 * list back. Add keeps the list bounded and deletes the statistics of runs that drop out, while
 * RemoveLeftovers clears files that no list refers to. The latter reads the records from disk and
 * does not touch the cache.
 */
#include "online/RecordsBook.h"

#include "core/data/SaveLoad.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace cryptmoor {

RecordsData& RecordsBook::Records(Difficulty difficulty) {
  auto& slot = cache.at(static_cast<size_t>(difficulty));
  if (!slot) {
    slot = SaveLoad::RecordExists(difficulty) ? SaveLoad::LoadRecords(difficulty) : nullptr;
    if (!slot) slot = std::make_shared<RecordsData>();
    // A file claiming another difficulty is still this difficulty's file.
    slot->difficulty = difficulty;
    // Add dereferences each entry while sorting, so null ones must be gone before the list is
    // used.
    std::erase(slot->data, nullptr);
  }
  return *slot;
}

bool RecordsBook::SaveRecord(std::shared_ptr<EventsDataContainer> entry, Difficulty difficulty) {
  RecordsData& records = Records(difficulty);
  Add(records, std::move(entry));
  // The result covers only the file: the cached list holds the entry even when writing fails.
  return SaveLoad::Save(records);
}

bool RecordsBook::Less(const EventsDataContainer& a, const EventsDataContainer& b) {
  if (a.score != b.score) return a.score < b.score;
  return a.date < b.date;
}

void RecordsBook::Add(RecordsData& records, std::shared_ptr<EventsDataContainer> entry) {
  if (!entry) return;
  auto& list = records.data;
  list.push_back(std::move(entry));
  // Sorting ascending and then reversing puts the best score first and, among equal scores, the
  // latest date. The new entry can itself be the one trimmed below if it ranks last in a full
  // list.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return Less(*a, *b); });
  std::reverse(list.begin(), list.end());
  while (list.size() > static_cast<size_t>(RecordsData::MAX_RECORDS_SIZE)) {
    list.back()->DeleteData();
    list.pop_back();
  }
}

void RecordsBook::RemoveData(RecordsData& records, const EventsDataContainer* entry) {
  // Matches by pointer identity, so an equal copy removes nothing; the records file is not
  // rewritten here.
  std::erase_if(records.data, [&](const auto& e) { return e.get() == entry; });
}

int RecordsBook::RemoveLeftovers(std::chrono::seconds minAge) {
  int removed = SaveLoad::RemoveStaleTemporaryFiles();
  std::set<std::string> named;
  for (Difficulty difficulty : {Difficulty::Casual, Difficulty::Regular, Difficulty::Extreme}) {
    if (!SaveLoad::RecordExists(difficulty)) continue;
    auto records = SaveLoad::LoadRecords(difficulty);
    // Unlike Records, this must not treat an unreadable file as empty, because all the statistics
    // it names would then look unused.
    if (!records) {
      spdlog::warn("Keeping every statistics file: {} cannot be read", SaveLoad::RecordsFile(difficulty).string());
      return removed;
    }
    for (const auto& entry : records->data) {
      if (entry) named.insert(entry->eventsDataName);
    }
  }
  const auto cutoff = std::filesystem::file_time_type::clock::now() - minAge;
  for (const std::string& name : SaveLoad::EventsFileNames()) {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(SaveLoad::RecordsFolder() / name, ec);
    // A file whose age cannot be read is kept, as is one too recent to judge.
    if (named.count(name) || ec || written > cutoff) continue;
    spdlog::info("Removing {}: no hall-of-fame entry names it", name);
    SaveLoad::DeleteEventsData(name);
    ++removed;
  }
  return removed;
}

}  // namespace cryptmoor
