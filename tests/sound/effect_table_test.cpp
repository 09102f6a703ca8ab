// The sound-effect table: its layout (system sounds, then the database from
// entry 1 at 17), the copies an effect plays on, the volume steps of the
// option "SE", and what a file that cannot be played leaves behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "platform/log.h"
#include "platform/text.h"
#include "sound/effect_table.h"
#include "sound_test/wav_bytes.h"

namespace {

using namespace sound_test;
using sound::EffectTable;
using sound::Mixer;

// A table over files held in memory.
struct TableFixture {
  // Looked up by name at the moment the table asks for a file, so a test can add files after the
  // fixture is built, as long as it does so before loading.
  std::map<std::string, std::string> files;
  // Must stay above the table, which is constructed with it: members are built in declaration
  // order and destroyed in reverse, so the mixer outlives the table.
  Mixer mixer;
  EffectTable table{mixer, [this](const std::string& name) -> std::optional<std::string> {
                      auto it = files.find(name);
                      if (it == files.end()) return std::nullopt;
                      return it->second;
                    }};

  // The first left sample of the next mixed frame.
  float NextLeft() {
    // One stereo frame is two floats, and the right one is dropped. Each call moves every playing
    // voice on by a frame, so the number of calls before an expectation decides which sample it
    // sees.
    float out[2];
    mixer.Mix(out, 1);
    return out[0];
  }
};

TEST(EffectTableTest, SystemSoundsComeFirstThenTheDatabaseFromEntryOne) {
  std::vector<std::string> system(17);
  for (int i = 0; i < 17; ++i) system[static_cast<size_t>(i)] = "sys" + std::to_string(i);
  std::vector<data::SoundData> database(4);
  for (int k = 0; k < 4; ++k) database[static_cast<size_t>(k)].file = "db" + std::to_string(k);
  std::vector<std::string> names = sound::EffectNames(system, database);
  // Database entry 0 is left out, so 17 + 4 - 1 = 20 names remain and entry k stands at index 16 +
  // k: "db1" at 17, "db3" at 19.
  EXPECT_EQ(names, (std::vector<std::string>{"sys0", "sys1", "sys2", "sys3", "sys4", "sys5", "sys6", "sys7", "sys8",
                                             "sys9", "sys10", "sys11", "sys12", "sys13", "sys14", "sys15", "sys16",
                                             "db1", "db2", "db3"}));
}

TEST(EffectTableTest, WithOneCopyASecondPlayRestartsTheSameCopy) {
  TableFixture f;
  f.files["a.wav"] = Wav16(1, 44100, {100, 200, 300, 400});
  f.table.SetNames({"a.wav"});
  f.table.LoadAll(0);
  ASSERT_EQ(f.table.CopyCount(0), 1u);
  ASSERT_TRUE(f.table.Play(0));
  // Two frames use up 100 and 200. Without a restart the next sample would be 300, and with a
  // second voice on top it would be 300 + 100.
  f.NextLeft();
  f.NextLeft();
  bool wasPlaying = false;
  ASSERT_TRUE(f.table.Play(0, &wasPlaying));
  EXPECT_TRUE(wasPlaying);
  // One sound from its beginning, not two overlapping.
  EXPECT_FLOAT_EQ(f.NextLeft(), 100 / 32768.0f);
  EXPECT_FLOAT_EQ(f.NextLeft(), 200 / 32768.0f);
}

TEST(EffectTableTest, WithTwoCopiesTheEffectOverlapsItself) {
  TableFixture f;
  f.files["a.wav"] = Wav16(1, 44100, {100, 200, 300, 400});
  f.table.SetNames({"a.wav"});
  ASSERT_TRUE(f.table.Load(0, 2, 0));
  ASSERT_TRUE(f.table.Play(0));
  f.NextLeft();
  f.NextLeft();
  ASSERT_TRUE(f.table.Play(0));
  // The first copy goes on with its third sample while the second copy begins with its first.
  EXPECT_FLOAT_EQ(f.NextLeft(), (300 + 100) / 32768.0f);
  // Without this play the next frame would hold 400 from the first copy and 200 from the second;
  // the restart turns the 400 back into 100.
  ASSERT_TRUE(f.table.Play(0));  // back to the first copy, which restarts
  EXPECT_FLOAT_EQ(f.NextLeft(), (100 + 200) / 32768.0f);
}

TEST(EffectTableTest, TheOptionSeStepsSetEveryCopy) {
  // Hundredths of a decibel, indexed by the option's value 0 to 10. Values outside that range take
  // the nearest end.
  const int steps[] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
  for (int option = 0; option <= 10; ++option) EXPECT_EQ(sound::SeVolumeStep(option), steps[option]);
  EXPECT_EQ(sound::SeVolumeStep(-1), -10000);
  EXPECT_EQ(sound::SeVolumeStep(11), 0);

  TableFixture f;
  f.files["a.wav"] = Wav16(1, 44100, {10000, 10000});
  f.table.SetNames({"a.wav"});
  // Step 4 is -800, a gain of 10^(-800 / 2000) = 0.398107.
  f.table.LoadAll(sound::SeVolumeStep(4));  // -8 dB
  f.table.Play(0);
  EXPECT_NEAR(f.NextLeft(), 10000 / 32768.0f * 0.398107f, 1e-6f);
  // Silence is a gain of exactly zero, not merely a small one, so the sample below is compared
  // without a tolerance.
  f.table.SetAllVolumes(sound::SeVolumeStep(0));  // the option screen turns it down to silence
  f.table.Play(0);
  EXPECT_EQ(f.NextLeft(), 0.0f);
  f.table.SetAllVolumes(sound::SeVolumeStep(10));
  f.table.Play(0);
  EXPECT_FLOAT_EQ(f.NextLeft(), 10000 / 32768.0f);
}

TEST(EffectTableTest, AVolumeIsKeptWithinSilenceAndFull) {
  TableFixture f;
  f.files["a.wav"] = Wav16(1, 44100, {1});
  f.table.SetNames({"a.wav"});
  f.table.LoadAll(0);
  // With false the volume is set, with true it is added to the current one, and the result after
  // clamping is returned: -300, then -300 - 500 = -800, then -800 + 5000 = 4200, which is held at
  // 0.
  EXPECT_EQ(f.table.SetVolume(0, 0, -300, false), -300);
  EXPECT_EQ(f.table.SetVolume(0, 0, -500, true), -800);
  EXPECT_EQ(f.table.SetVolume(0, 0, 5000, true), 0);
  EXPECT_EQ(f.table.SetVolume(0, 0, -2147483647, true), -10000);
  // The volume now stands at -10000, so the plain sum would be -2147493647, below the smallest
  // 32-bit int. The call above started from 0 and still fitted.
  EXPECT_EQ(f.table.SetVolume(0, 0, -2147483647, true), -10000);  // no overflow on the way
}

TEST(EffectTableTest, AFileThatCannotBePlayedLeavesItsEntrySilentAndIsReported) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time from sharing one report file.
  const fs::path report = fs::temp_directory_path() / ("q4_effects_" + std::to_string(getpid()) + ".txt");
  ASSERT_TRUE(platform::OpenReportLog(report.string()));
  TableFixture f;
  f.files["good.wav"] = Wav16(1, 44100, {500});
  // Format tag 3 is floating point; the four data bytes make one whole 32-bit sample, so the
  // format is the reason for the refusal.
  f.files["float.wav"] = Riff(Chunk("fmt ", FormatBody(3, 1, 44100, 32)) + Chunk("data", "abcd"));
  // Three ways to end up without a copy: no such file, a file the reader refuses, and no name at
  // all. The playable file comes last to show that none of them stops the loading.
  f.table.SetNames({"missing.wav", "float.wav", "", "good.wav"});
  f.table.LoadAll(0);
  EXPECT_EQ(f.table.CopyCount(0), 0u);
  EXPECT_EQ(f.table.CopyCount(1), 0u);
  EXPECT_EQ(f.table.CopyCount(2), 0u);
  EXPECT_EQ(f.table.CopyCount(3), 1u);  // loading went on
  EXPECT_FALSE(f.table.Play(1));
  EXPECT_FALSE(f.table.Play(2));
  // An index past the table's end is refused like an entry without copies; the table itself does
  // not fall back to entry 0.
  EXPECT_FALSE(f.table.Play(99));
  EXPECT_EQ(f.NextLeft(), 0.0f);
  EXPECT_TRUE(f.table.Play(3));
  EXPECT_FLOAT_EQ(f.NextLeft(), 500 / 32768.0f);

  // The report log has not been closed, so its lines must already have reached the file by now.
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  // A refused file gives two messages, the reader's reason and then the general one. A missing
  // file gives only the general one, and the empty name gives none.
  EXPECT_EQ(text.str(),  // the report log is written in UTF-8
            "missing.wav の読み込みに失敗しました！\n"
            "float.wav の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。\n"
            "float.wav の読み込みに失敗しました！\n");
  fs::remove(report);
}

}  // namespace
