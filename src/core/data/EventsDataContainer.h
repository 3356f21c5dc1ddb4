#pragma once
// One hall-of-fame entry. Its full statistics live in their own file, read on first use.
#include <cstdint>
#include <memory>
#include <string>
#include "core/Enums.h"
#include "core/data/EventsData.h"
#include "core/IData.h"
#include "core/data/PlayerData.h"
#include "platform/nrbf/DateTime.h"

namespace cryptmoor {

struct EventsDataContainer : IData {
  platform::nrbf::DateTime date;           // UTC end of the run
  std::string eventsDataName;              // file name of the run's statistics in the records folder
  std::shared_ptr<PlayerData> playerData;  // the hero at the end, marked as a dummy
  HeroType character = HeroType::Warrior;
  Difficulty difficulty = Difficulty::Regular;
  bool isDailyChallenge = false;
  int32_t score = 0;

  // The statistics from their file, loaded once; none when the file cannot be read.
  std::shared_ptr<EventsData> Data();
  void DeleteData();

 private:
  std::shared_ptr<EventsData> data;
  bool dataLoaded = false;
};

}  // namespace cryptmoor
