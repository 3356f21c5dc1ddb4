#pragma once
// A sound as content: its clips, channel and flags.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct SoundEntityInfo {
  std::string id;                  // written as "name" in sounds.json
  std::vector<std::string> clips;  // clip names; the audio layer maps them to files
  float volumeScale = 1.0f;
  bool randomizePitch = false;
  SoundType type = SoundType::SFX;
  bool isLooping = false;
  bool isResumable = false;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
