/*
 * Loads a passage template from JSON and checks the size of its sprite list.
 */
#include "level/ConnectionTemplate.h"

namespace cryptmoor {

void ConnectionTemplate::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("name", name, true);
  reader.Read("connectionSprites", connectionSprites, true);
  reader.Read("blockSprite", blockSprite);
  reader.Read("lockSprite", lockSprite);
  // The size is checked just when the field is present, so an absent list draws no count error.
  if (reader.Has("connectionSprites") && connectionSprites.size() != 6) {
    reader.ErrorAt("connectionSprites", "needs exactly 6 sprites, found " + std::to_string(connectionSprites.size()));
  }
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
