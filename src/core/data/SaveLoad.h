#pragma once
// The save, records and statistics files in the per-user data folder. Every write replaces its file
// atomically; every read distrusts the file and answers none, with the reason logged, when it is damaged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/data/EventsData.h"
#include "core/data/GameData.h"
#include "core/data/RecordsData.h"

namespace cryptmoor {

class SaveLoad {
 public:
  static constexpr const char* GAME_FILE = "/game.dat";
  static constexpr const char* DAILY_FILE = "/daily.dat";
  static constexpr const char* RECORDS_FOLDER = "/records/";
  // Files larger than this are not ours and are refused before they are read into memory.
  static constexpr size_t MAX_FILE_BYTES = 32u << 20;

  static bool SaveExists();
  // False, with the reason logged, when the file could not be written; the old file is then untouched.
  static bool Save(const GameData& savedGame, bool isDailyChallenge);
  static std::shared_ptr<GameData> Load(bool isDailyChallenge);
  static void Delete(bool isDailyChallenge);

  static bool RecordExists(Difficulty difficulty);
  static bool Save(const RecordsData& recordsData);
  static std::shared_ptr<RecordsData> LoadRecords(Difficulty difficulty);

  // Writes the statistics under a new name and answers that name with its ".dat" ending (empty on failure).
  static std::string Save(const EventsData& eventsData);
  // The same with the current time's second (0 to 59) given, for tests that need two saves in one second.
  static std::string Save(const EventsData& eventsData, int32_t currentSecond);
  static std::shared_ptr<EventsData> LoadEvents(const std::string& fileName);
  static void DeleteEventsData(const std::string& fileName);

  static std::filesystem::path SaveFile(bool isDailyChallenge);
  static std::filesystem::path RecordsFolder();
  static std::filesystem::path RecordsFile(Difficulty difficulty);
  // Statistics file names come from records files, which a player can edit: only a plain name inside the
  // records folder is accepted, so a crafted record cannot make us read or delete any other file.
  static bool IsValidEventsFileName(const std::string& fileName);
  // The names Save(eventsData) makes: decimal digits and ".dat".
  static bool IsEventsFileName(const std::string& fileName);
  // The statistics files now in the records folder, by name.
  static std::vector<std::string> EventsFileNames();

  // Removes the temporary files that writes interrupted by a crash left in the data and records folders
  // (only the game's own: temporaries of its save, records and statistics files). Answers how many.
  static int RemoveStaleTemporaryFiles();
};

}  // namespace cryptmoor
