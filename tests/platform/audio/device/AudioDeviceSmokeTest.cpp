/*
 * Plays real sound, or OpenAL's null output on a machine without any, to show that the device path
 * works from end to end. The test first drives backend voices directly, one per channel, then
 * hands the backend to an engine and plays through sources and the mixer. Whatever SFML writes to
 * its error stream is caught along the way and must be empty at the end.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/SfmlAudioBackend.h"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace cryptmoor::platform {
namespace {

// No sound card and no sound server: OpenAL's null output still runs the whole device path.
bool NoSoundOutput() {
  if (std::filesystem::exists("/dev/snd")) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A PulseAudio socket counts as output even without /dev/snd, as in a container; with the
  // variable unset there is no socket to look for.
  return !(runtime && std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native"));
}

class AudioDeviceSmoke : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The last argument 0 leaves a driver already chosen in the environment alone. This has to
    // happen before the first device is opened, hence in the suite's set-up.
    if (NoSoundOutput()) setenv("ALSOFT_DRIVERS", "null", 0);
  }
  void SetUp() override { previous = sf::err().rdbuf(deviceErrors.rdbuf()); }
  // sf::err() is global, so its old buffer must be put back before deviceErrors is destroyed with
  // the fixture.
  void TearDown() override { sf::err().rdbuf(previous); }

  std::ostringstream deviceErrors;
  std::streambuf* previous = nullptr;
};

TEST_F(AudioDeviceSmoke, PlaysAClipThroughEveryChannel) {
  auto backend = SfmlAudioBackend::TryOpen();
  ASSERT_NE(backend, nullptr) << "no sound device, not even the null output";

  const std::filesystem::path flare = "/usr/share/games/flare/mods/fantasycore/";
  std::unique_ptr<AudioClip> effect = AudioClip::Open(flare / "soundfx/level_up.ogg");
  std::unique_ptr<AudioClip> music = AudioClip::Open(flare / "music/title_theme.ogg");
  std::unique_ptr<AudioClip> tone = AudioClip::Tone("tone", 0.5, 440.0f);
  // Generated tones replace whichever file cannot be opened, so the test does not need the sound
  // package. The music tone lasts 2.0 s, which leaves room for the start at 1.0 below.
  if (!effect) effect = AudioClip::Tone("effect", 0.5, 660.0f);
  if (!music) music = AudioClip::Tone("music", 2.0, 220.0f);

  // Straight on the backend: every channel gives a voice the device reports as playing.
  for (AudioChannel channel : ALL_AUDIO_CHANNELS) {
    const AudioClip& clip = channel == AudioChannel::Music ? *music : *effect;
    auto voice = backend->CreateVoice(clip, channel, channel != AudioChannel::Music);
    ASSERT_NE(voice, nullptr) << ChannelName(channel);
    voice->SetGain(0.5f);
    voice->SetPitch(1.05f);
    voice->SetLoop(channel == AudioChannel::Ambient);
    voice->Start(0.1);
    EXPECT_TRUE(voice->DeviceSounding()) << ChannelName(channel);
    voice->Stop();
  }
  EXPECT_EQ(backend->Preload(*tone), true);

  // And through sources and the mixer, including the low-pass glide on the filtered channels.
  AudioEngine engine(std::move(backend));
  // Declared after the engine, so the sources are destroyed before it.
  AudioSource ui(engine, AudioChannel::UI), sfx(engine, AudioChannel::SFX);
  AudioSource ambient(engine, AudioChannel::Ambient), musicSource(engine, AudioChannel::Music);
  ui.PlayOneShot(*tone);
  sfx.PlayOneShot(*effect);
  ambient.SetClip(effect.get());
  ambient.SetLoop(true);
  ambient.Play();
  musicSource.SetClip(music.get());
  musicSource.SetTime(1.0);
  musicSource.Play();
  engine.Mixer().TransitionTo(AudioMixer::Snapshot::LowPass, 0.1f);
  // 12 ticks are 0.2 s, enough for the 0.1 s glide to run to its end.
  for (int i = 0; i < 12; ++i) engine.Update(1.0 / 60.0);
  engine.SetFloat("MusicVolume", AudioMixer::OFF_DB);
  EXPECT_TRUE(musicSource.IsPlaying());
  EXPECT_TRUE(ambient.IsPlaying());

  EXPECT_EQ(deviceErrors.str(), "") << "the device complained";
}

}  // namespace
}  // namespace cryptmoor::platform
