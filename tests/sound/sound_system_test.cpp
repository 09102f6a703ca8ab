// The sound system as the window thread and the game thread use it: requests
// play the table's entries and are written to the sound log with the frame
// that asked; a bad index plays entry 0 and asks the program to close; the
// null device mixes a frame's time per frame played; the audio thread may mix
// while the window thread starts effects.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "platform/close_request.h"
#include "sound/sound_system.h"
#include "sound/wav_reader.h"
#include "sound_test/wav_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace sound_test;

// The sound system over two files in memory, with a frame counter the test sets by hand. The 1000
// frames of "a.wav" outlast one played frame but not two.
struct SystemFixture {
  std::map<std::string, std::string> files = {
      {"a.wav", Wav16(1, 44100, std::vector<int16_t>(1000, 3000))},
      {"b.wav", Wav16(1, 22050, {100, 200})},
  };
  // Read through the callback at each request, so a test changes it just before the request it
  // should be logged with.
  long long frame = 0;
  sound::SoundSystem system{[this] { return frame; },
                            [this](const std::string& name) -> std::optional<std::string> {
                              auto it = files.find(name);
                              if (it == files.end()) return std::nullopt;
                              return it->second;
                            }};
  fs::path logPath = fs::temp_directory_path() / ("q4_sound_log_" + std::to_string(getpid()) + ".txt");

  ~SystemFixture() { fs::remove(logPath); }

  // Closing comes first so that everything written is in the file before it is read. Since the log
  // is closed afterwards, call this once, after the last request.
  std::string Log() {
    system.log().Close();
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST(SoundSystemTest, RequestsPlayAndAreLoggedWithTheFrameThatAsked) {
  SystemFixture f;
  // True selects the null device: no time passes in the mix until FramePlayed is called or a test
  // mixes by itself.
  f.system.OpenDevice(true);
  f.system.OpenLog(f.logPath.string());
  // The second argument is the option's value; 10 is full volume.
  f.system.LoadEffects({"a.wav", "b.wav", "missing.wav"}, 10);
  f.frame = 12;
  f.system.PlayRequest(0);
  f.frame = 13;
  f.system.PlayRequest(1);
  // Index 2 lies inside the table, so this is not the bad-index case and entry 0 is not played
  // instead.
  f.system.PlayRequest(2);  // nothing loaded: nothing heard, nothing logged
  f.frame = 14;
  f.system.PlayRequest(0);  // still sounding: stopped and started again
  EXPECT_EQ(f.Log(),
            "12\tstart\tse\t0\ta.wav\n"
            "13\tstart\tse\t1\tb.wav\n"
            "14\tstop\tse\t0\ta.wav\n"
            "14\tstart\tse\t0\ta.wav\n");
}

TEST(SoundSystemTest, AnIndexOutsideTheTablePlaysEntryZeroAndClosesTheProgram) {
  // 3 is the first index past the three names. The low 32 bits of 1 << 40 are all zero, so an
  // index narrowed to int before the range check would pass for a valid 0 and no close would be
  // requested.
  for (long long index : {3LL, -1LL, 1LL << 40}) {
    SCOPED_TRACE(index);
    SystemFixture f;
    f.system.OpenDevice(true);
    f.system.OpenLog(f.logPath.string());
    f.system.LoadEffects({"a.wav", "b.wav", "missing.wav"}, 10);
    // The count is shared by the whole process, so requests from earlier rounds or tests must be
    // cleared first.
    platform::ResetCloseRequestCount();
    f.system.PlayRequest(index);
    EXPECT_EQ(platform::CloseRequestCount(), 1);
    EXPECT_EQ(f.Log(), "0\tstart\tse\t0\ta.wav\n");
  }
}

TEST(SoundSystemTest, TheNullDeviceMixesOneSixtiethOfASecondPerFrame) {
  SystemFixture f;
  f.system.OpenDevice(true);
  // Has to come before the first FramePlayed, or the recording would lack the start of the effect.
  f.system.RecordMix();
  f.system.LoadEffects({"a.wav"}, 10);
  f.system.PlayRequest(0);
  const int voice = f.system.effects().VoiceOf(0, 0);
  // 44100 / 60 = 735, which leaves 265 frames for the next call.
  f.system.FramePlayed();  // 735 of the 1000 frames
  EXPECT_TRUE(f.system.mixer().Playing(voice));
  f.system.FramePlayed();
  EXPECT_FALSE(f.system.mixer().Playing(voice));
  // With the two above this makes 60 calls, 60 * 735 = 44100 frames.
  for (int i = 0; i < 58; ++i) f.system.FramePlayed();

  const fs::path wav = fs::temp_directory_path() / ("q4_sound_mix_" + std::to_string(getpid()) + ".wav");
  ASSERT_TRUE(f.system.WriteRecording(wav));
  std::ifstream in(wav, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  fs::remove(wav);
  sound::WavResult mix = sound::ReadWav(bytes.str());
  ASSERT_TRUE(mix.ok());
  ASSERT_EQ(mix.clip.FrameCount(), 44100u);  // 60 frames: exactly one second
  // Index 999 * 2 + 1 is the right sample of the effect's last frame and 1000 * 2 the left sample
  // of the first silent one. The value 3000 must survive the way through float and back unchanged.
  EXPECT_EQ(mix.clip.samples[0], 3000);
  EXPECT_EQ(mix.clip.samples[999 * 2 + 1], 3000);
  EXPECT_EQ(mix.clip.samples[1000 * 2], 0);
}

TEST(SoundSystemTest, TheOptionSeChangesTheVolumeOfEffectsAlreadyLoaded) {
  SystemFixture f;
  f.system.OpenDevice(true);
  f.system.LoadEffects({"a.wav"}, 10);
  // Step 6 is -300, a gain of 10^(-300 / 2000) = 0.707946, in place of the full volume given at
  // loading.
  f.system.SetSeVolume(6);  // -3 dB
  f.system.PlayRequest(0);
  float out[2];
  f.system.mixer().Mix(out, 1);
  EXPECT_NEAR(out[0], 3000 / 32768.0f * 0.707946f, 1e-6f);
}

// Nothing is compared here: the test passes when the three threads get through without a crash or
// a deadlock.
TEST(SoundSystemTest, TheAudioThreadMixesWhileEffectsStartAndTheVolumeChanges) {
  SystemFixture f;
  f.system.OpenDevice(true);
  f.system.LoadEffects({"a.wav", "b.wav"}, 7);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> out(256 * 2);
    while (!done) f.system.mixer().Mix(out.data(), 256);
  });
  std::thread optionScreen([&] {
    // Runs through the option's values 0 to 10 again and again.
    for (int i = 0; !done; ++i) f.system.SetSeVolume(i % 11);
  });
  for (int i = 0; i < 2000; ++i) f.system.PlayRequest(i % 2);
  // Must be set before the joins, because both threads loop until they see it.
  done = true;
  audio.join();
  optionScreen.join();
  // Comes after the joins, so no other thread uses the mixer while the system closes.
  f.system.Close();
}

}  // namespace
