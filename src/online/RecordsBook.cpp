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
    if (SaveLoad::RecordExists(difficulty)) {
      slot = SaveLoad::LoadRecords(difficulty);
      if (!slot) KeepDamaged(difficulty);
    }
    if (!slot) slot = std::make_shared<RecordsData>();
    // A file claiming another difficulty is still this difficulty's file.
    slot->difficulty = difficulty;
    std::erase(slot->data, nullptr);
  }
  return *slot;
}

void RecordsBook::KeepDamaged(Difficulty difficulty) {
  const std::filesystem::path kept = SaveLoad::KeepDamagedRecords(difficulty);
  if (kept.empty()) {
    spdlog::error("The hall of fame in {} cannot be read or moved aside; new records are not saved over it",
                  SaveLoad::RecordsFile(difficulty).string());
    unmovable.at(static_cast<size_t>(difficulty)) = true;
    return;
  }
  spdlog::error("The hall of fame in {} cannot be read; it is kept as {} and a new list starts",
                SaveLoad::RecordsFile(difficulty).string(), kept.string());
  damaged.at(static_cast<size_t>(difficulty)) = kept;
}

const std::filesystem::path& RecordsBook::DamagedFile(Difficulty difficulty) {
  Records(difficulty);
  return damaged.at(static_cast<size_t>(difficulty));
}

bool RecordsBook::SaveRecord(std::shared_ptr<EventsDataContainer> entry, Difficulty difficulty) {
  RecordsData& records = Records(difficulty);
  Add(records, std::move(entry));
  if (unmovable.at(static_cast<size_t>(difficulty))) return false;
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
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return Less(*a, *b); });
  std::reverse(list.begin(), list.end());
  while (list.size() > static_cast<size_t>(RecordsData::MAX_RECORDS_SIZE)) {
    list.back()->DeleteData();
    list.pop_back();
  }
}

void RecordsBook::RemoveData(RecordsData& records, const EventsDataContainer* entry) {
  std::erase_if(records.data, [&](const auto& e) { return e.get() == entry; });
}

int RecordsBook::RemoveLeftovers(std::chrono::seconds minAge) {
  int removed = SaveLoad::RemoveStaleTemporaryFiles();
  // A kept damaged list may name any statistics file, like an unreadable one.
  if (const auto kept = SaveLoad::DamagedRecordsFiles(); !kept.empty()) {
    spdlog::info("Keeping every statistics file: {} may name them", kept.front().string());
    return removed;
  }
  std::set<std::string> named;
  for (Difficulty difficulty : {Difficulty::Casual, Difficulty::Regular, Difficulty::Extreme}) {
    if (!SaveLoad::RecordExists(difficulty)) continue;
    auto records = SaveLoad::LoadRecords(difficulty);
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
    if (named.count(name) || ec || written > cutoff) continue;
    spdlog::info("Removing {}: no hall-of-fame entry names it", name);
    SaveLoad::DeleteEventsData(name);
    ++removed;
  }
  return removed;
}

}  // namespace cryptmoor
