#include "core/content/SoundEntityInfo.h"

namespace cryptmoor {

void SoundEntityInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("name", id, true);
  reader.Read("clips", clips);
  reader.Read("volumeScale", volumeScale);
  reader.Read("randomizePitch", randomizePitch);
  reader.ReadEnum("type", type, true);
  reader.Read("isLooping", isLooping);
  reader.Read("isResumable", isResumable);
  if (volumeScale < 0.0f) reader.ErrorAt("volumeScale", "must not be negative");
  // sounds.json belongs to the audio layer, which may add members of its own; only what other content
  // refers to is checked here.
}

}  // namespace cryptmoor
