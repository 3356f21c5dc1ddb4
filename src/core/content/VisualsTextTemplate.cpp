/*
 * Fills a floating text's name, font size and three colours from JSON, leaving the template as it
 * was when ExpectObject fails.
 */
#include "core/content/VisualsTextTemplate.h"

namespace cryptmoor {

void VisualsTextTemplate::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("name", name, true);
  reader.Read("fontSize", fontSize);
  reader.Read("regularColor", regularColor);
  reader.Read("positiveColor", positiveColor);
  reader.Read("negativeColor", negativeColor);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
