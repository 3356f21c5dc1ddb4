/*
 * Maps each kind of saved record to its file under the data folder and converts it with
 * SnapshotGraph. Saves go through WriteRecord and loads through ReadRecord, which log failures and
 * return false or null. Statistics files are the special case: Save chooses the name and returns
 * it, and the caller must keep it to load or delete the file later. Nothing is cached, so each
 * call works on the disk.
 */
#include "core/data/SaveLoad.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <system_error>

#include "core/EnumNames.h"
#include "core/data/SnapshotGraph.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Random.h"

namespace cryptmoor {

namespace fs = std::filesystem;

namespace {

fs::path InDataDir(const std::string& relative) {
  // Joins the two strings as they stand, without adding a separator, so one must already be part
  // of either string.
  return fs::path(platform::DataDir().string() + relative);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // With the error code overload a failed query does not throw but counts as absent, as does a
  // folder of that name.
  return fs::is_regular_file(path, ec);
}

template <class R>
bool WriteRecord(const fs::path& path, const R& record) {
  std::vector<uint8_t> bytes;
  try {
    // The whole record is encoded in memory before the file is touched, so an exception here
    // leaves an existing save as it was.
    bytes = SnapshotGraph::Encode(record);
  } catch (const std::exception& e) {
    spdlog::error("Cannot save {}: {}", path.string(), e.what());
    return false;
  }
  std::string error;
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::WriteFileAtomically(path, data, &error)) {
    spdlog::error("Cannot save {}: {}", path.string(), error);
    return false;
  }
  return true;
}

template <class R, class Decode>
std::shared_ptr<R> ReadRecord(const fs::path& path, Decode decode) {
  // A missing file is a normal case and gives null without a log line, unlike the failures below.
  if (!Exists(path)) return nullptr;
  std::string error;
  const auto bytes = platform::ReadWholeFile(path, SaveLoad::MAX_FILE_BYTES, &error);
  if (!bytes) {
    spdlog::error("Cannot read {}: {}", path.string(), error);
    return nullptr;
  }
  // The span only points into bytes, which must live until decode returns.
  const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  std::shared_ptr<R> record = decode(span, error);
  if (!record) spdlog::error("Cannot read {}: {}", path.string(), error);
  return record;
}

void Remove(const fs::path& path) {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so deleting twice is harmless and logs
  // nothing.
  fs::remove(path, ec);
  if (ec) spdlog::error("Cannot delete {}: {}", path.string(), ec.message());
}

bool EnsureRecordsFolder() {
  std::error_code ec;
  fs::create_directories(SaveLoad::RecordsFolder(), ec);
  if (ec) spdlog::error("Cannot create {}: {}", SaveLoad::RecordsFolder().string(), ec.message());
  // The error code decides, because create_directories also returns false when the folder already
  // exists.
  return !ec;
}

}  // namespace

fs::path SaveLoad::SaveFile(bool isDailyChallenge) {
  return InDataDir(isDailyChallenge ? DAILY_FILE : GAME_FILE);
}

fs::path SaveLoad::RecordsFolder() {
  return InDataDir(RECORDS_FOLDER);
}

fs::path SaveLoad::RecordsFile(Difficulty difficulty) {
  // The letters in the suffix keep IsEventsFileName from taking this file for a run's statistics
  // in the same folder.
  return InDataDir(std::string(RECORDS_FOLDER) + std::string(EnumName(difficulty)) + "_records.dat");
}

// Allows 1 to 128 ASCII letters, digits, underscores, hyphens and dots. As no separator passes, a
// name joined to the records folder stays inside it; a leading dot and names like a..b are refused
// as well.
bool SaveLoad::IsValidEventsFileName(const std::string& fileName) {
  if (fileName.empty() || fileName.size() > 128 || fileName.front() == '.') return false;
  for (char c : fileName) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                       c == '-' || c == '.';
    if (!plain) return false;
  }
  return fileName.find("..") == std::string::npos;
}

// Narrower than IsValidEventsFileName: 42.dat passes, while .dat alone and 42_a.dat do not.
bool SaveLoad::IsEventsFileName(const std::string& fileName) {
  constexpr std::string_view EXTENSION = ".dat";
  if (fileName.size() <= EXTENSION.size() || !fileName.ends_with(EXTENSION)) return false;
  return std::all_of(fileName.begin(), fileName.end() - EXTENSION.size(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> SaveLoad::EventsFileNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // If the folder cannot be opened, ec is set and the loop has no entries, so the result is empty.
  // The order of the names is unspecified.
  for (const auto& entry : fs::directory_iterator(RecordsFolder(), ec)) {
    std::string name = entry.path().filename().string();
    std::error_code fileError;
    if (IsEventsFileName(name) && entry.is_regular_file(fileError)) names.push_back(std::move(name));
  }
  return names;
}

int SaveLoad::RemoveStaleTemporaryFiles() {
  const std::string game = fs::path(GAME_FILE).filename().string();
  const std::string daily = fs::path(DAILY_FILE).filename().string();
  int removed = platform::RemoveStaleTemporaries(
      platform::DataDir(), [&](const std::string& name) { return name == game || name == daily; });
  removed += platform::RemoveStaleTemporaries(RecordsFolder(), [](const std::string& name) {
    if (IsEventsFileName(name)) return true;
    // A new difficulty must be added to this list, or its records file will not be matched here.
    for (Difficulty difficulty : {Difficulty::Casual, Difficulty::Regular, Difficulty::Extreme}) {
      if (name == RecordsFile(difficulty).filename().string()) return true;
    }
    return false;
  });
  return removed;
}

bool SaveLoad::SaveExists() {
  // Looks only at the regular game; a saved daily challenge does not count.
  return Exists(SaveFile(false));
}

bool SaveLoad::Save(const GameData& savedGame, bool isDailyChallenge) {
  return WriteRecord(SaveFile(isDailyChallenge), savedGame);
}

std::shared_ptr<GameData> SaveLoad::Load(bool isDailyChallenge) {
  return ReadRecord<GameData>(SaveFile(isDailyChallenge), SnapshotGraph::DecodeGameData);
}

void SaveLoad::Delete(bool isDailyChallenge) {
  if (Exists(SaveFile(isDailyChallenge))) Remove(SaveFile(isDailyChallenge));
}

bool SaveLoad::RecordExists(Difficulty difficulty) {
  return Exists(RecordsFile(difficulty));
}

bool SaveLoad::Save(const RecordsData& recordsData) {
  if (!EnsureRecordsFolder()) return false;
  return WriteRecord(RecordsFile(recordsData.difficulty), recordsData);
}

std::shared_ptr<RecordsData> SaveLoad::LoadRecords(Difficulty difficulty) {
  return ReadRecord<RecordsData>(RecordsFile(difficulty), SnapshotGraph::DecodeRecordsData);
}

std::string SaveLoad::Save(const EventsData& eventsData) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Only the second within the minute is used, 0 to 59, so name clashes are expected and the
  // overload below resolves them.
  const auto second = std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60;
  return Save(eventsData, static_cast<int32_t>(second));
}

std::string SaveLoad::Save(const EventsData& eventsData, int32_t currentSecond) {
  if (!EnsureRecordsFolder()) return {};
  // If 42.dat is taken, the name grows by drawn digits, for example to 427.dat. The second is also
  // the seed, so later clashes in second 42 follow the same chain further.
  std::string name = std::to_string(currentSecond);
  // Another file from the same second gets digits added until its name is free. They come from a
  // generator of their own: which names are taken must never shift the draws of a run.
  platform::Random digits(currentSecond);
  while (Exists(InDataDir(RECORDS_FOLDER + name + ".dat"))) name += std::to_string(digits.Range(0, 10));
  const fs::path path = InDataDir(RECORDS_FOLDER + name + ".dat");
  spdlog::info("Saving run statistics to {}", path.string());
  if (!WriteRecord(path, eventsData)) return {};
  // Returned without the folder, the form LoadEvents and DeleteEventsData take; an empty string
  // means nothing was saved.
  return name + ".dat";
}

std::shared_ptr<EventsData> SaveLoad::LoadEvents(const std::string& fileName) {
  // The name becomes part of a path, so it is checked before any file access.
  if (!IsValidEventsFileName(fileName)) {
    spdlog::error("Refusing statistics file name \"{}\": not a plain file name", fileName);
    return nullptr;
  }
  return ReadRecord<EventsData>(InDataDir(RECORDS_FOLDER + fileName), SnapshotGraph::DecodeEventsData);
}

void SaveLoad::DeleteEventsData(const std::string& fileName) {
  if (!IsValidEventsFileName(fileName)) {
    spdlog::error("Refusing to delete statistics file \"{}\": not a plain file name", fileName);
    return;
  }
  Remove(InDataDir(RECORDS_FOLDER + fileName));
}

}  // namespace cryptmoor
