#pragma once
// Where voices come from: the sound device, or the silent backend of headless runs and tests. Both sit
// under the same sources and mixer, so the game's sound logic is one and the same on either.
#include "platform/audio/AudioChannel.h"

#include <memory>
#include <string_view>

namespace cryptmoor::platform {

class AudioClip;
class AudioVoice;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;
  // A voice for one playback of `clip` on `channel`; null when the clip cannot be played (logged).
  virtual std::unique_ptr<AudioVoice> CreateVoice(const AudioClip& clip, AudioChannel channel, bool oneShot) = 0;
  // The mixer's low-pass cutoff of a channel, in Hz.
  virtual void SetChannelCutoff(AudioChannel channel, float hertz) = 0;
  // Called once per tick after the sources were updated; `now` is the engine's virtual time in seconds.
  virtual void Update(double now) { (void)now; }
};

}  // namespace cryptmoor::platform
