#pragma once
// One tutorial hint.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct TutorialSlideInfo {
  std::string id;  // its text is "TUTORIAL_SLIDE_" + id in upper case
  bool mirrorPosition = false;
  ScreenType screen = ScreenType::GameLevel;
  int32_t slideNumber = 0;
  bool executedByEvent = false;
  TutorialEvent startEvent = TutorialEvent::None;
  bool hasNoExit = false;
  TutorialEvent exitEvent = TutorialEvent::None;
  int32_t actionNumberToComplete = 1;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
