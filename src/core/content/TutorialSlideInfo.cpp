/*
 * Fills one tutorial hint from a JSON object, then checks the one rule that spans two fields.
 */
#include "core/content/TutorialSlideInfo.h"

namespace cryptmoor {

void TutorialSlideInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("id", id, true);
  reader.Read("mirrorPosition", mirrorPosition);
  reader.ReadEnum("screen", screen);
  reader.Read("slideNumber", slideNumber);
  reader.Read("executedByEvent", executedByEvent);
  reader.ReadEnum("startEvent", startEvent);
  reader.Read("hasNoExit", hasNoExit);
  reader.ReadEnum("exitEvent", exitEvent);
  reader.Read("actionNumberToComplete", actionNumberToComplete);
  // Both fields must be read before this check; a hint with executedByEvent false may leave
  // startEvent at None.
  if (executedByEvent && startEvent == TutorialEvent::None) {
    reader.ErrorAt("startEvent", "an event hint needs a start event");
  }
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
