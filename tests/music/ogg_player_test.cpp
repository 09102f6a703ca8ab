// The Ogg Vorbis player on small files made here: open, play once or loop,
// stop, release, and the conversion to stereo at the output rate.

#include <cmath>

#include "music/midi_synth.h"
#include "music/ogg_player.h"
#include "music_fixture.h"
#include "q4assets/music/ogg_writer.h"

namespace {

using music::OggPlayer;

// A sine of `seconds` at `rate`, mono, at half scale.
std::vector<float> Sine(double seconds, int rate, double hz = 440) {
  // The length is cut to whole samples: 0.5 seconds at 22050 Hz gives 11025.
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2 * M_PI * hz * i / rate);
  return samples;
}

// The number of frames until the output falls silent for good.
int SoundingFrames(OggPlayer& player, int maxFrames) {
  std::vector<float> out(static_cast<size_t>(maxFrames) * 2, 0.0f);
  // Renders in blocks of 500 frames, with a shorter last one if maxFrames is not a multiple, so
  // the player has to keep its position between calls.
  for (int at = 0; at < maxFrames; at += 500) player.Render(out.data() + at * 2, std::min(500, maxFrames - at));
  // Keeps the last frame with sound on either side, plus one to make it a count. Zero crossings
  // inside a sine therefore do not end it early, and complete silence gives 0.
  int last = 0;
  for (int i = 0; i < maxFrames; ++i)
    if (out[i * 2] != 0.0f || out[i * 2 + 1] != 0.0f) last = i + 1;
  return last;
}

class OggPlayerTest : public testing::Test {
 protected:
  std::filesystem::path MakeOgg(const std::string& name, double seconds, int rate) {
    return folder_.Write(name, assets::EncodeOggVorbis(Sine(seconds, rate), 1, rate));
  }
  music_test::GameFolder folder_;
  OggPlayer player_;
};

// The length in output frames must not depend on the file's rate: 11025 samples at 22050 Hz and
// 24000 at 48000 Hz both come out as about 22050 frames. A loop count of 0 means a single pass.
TEST_F(OggPlayerTest, AFileAtAnotherRatePlaysOnceForItsLengthAtTheOutputRate) {
  struct Row {
    int rate;
  };
  for (Row row : {Row{22050}, Row{44100}, Row{48000}}) {
    SCOPED_TRACE(row.rate);
    ASSERT_TRUE(player_.Open(MakeOgg("once.ogg", 0.5, row.rate)));
    player_.SetLoopCount(0);
    player_.Start();
    const int frames = SoundingFrames(player_, 44100);
    EXPECT_NEAR(frames, 22050, 200);  // half a second, give or take the resampler's edge
    // The player notices the end by itself, without a call to Stop.
    EXPECT_FALSE(player_.playing());
  }
}

TEST_F(OggPlayerTest, MonoComesOutOnBothSidesAtTheLevelItWasWritten) {
  ASSERT_TRUE(player_.Open(MakeOgg("level.ogg", 0.5, 44100)));
  player_.Start();
  std::vector<float> out(2 * 10000, 0.0f);
  player_.Render(out.data(), 10000);
  EXPECT_NEAR(music_test::Peak(out), 0.5f, 0.05f);
  // The two sides must be identical, not just close. ASSERT ends the test at the first frame that
  // differs instead of reporting thousands.
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(out[i * 2], out[i * 2 + 1]) << i;
}

TEST_F(OggPlayerTest, LoopingPlaysOnAndALoopCountAddsThatManyPasses) {
  const auto path = MakeOgg("loop.ogg", 0.25, 44100);
  ASSERT_TRUE(player_.Open(path));
  player_.SetLoopCount(OggPlayer::kLoopForever);
  player_.Start();
  // One pass is 11025 frames, so sound in the very last of 100000 frames means the file has gone
  // round about nine times.
  EXPECT_EQ(SoundingFrames(player_, 100000), 100000);
  EXPECT_TRUE(player_.playing());

  player_.Stop();
  player_.SetLoopCount(2);
  player_.Start();
  // The count is of repeats after the first pass: 2 gives three passes, 3 * 11025 = 33075 frames.
  EXPECT_NEAR(SoundingFrames(player_, 100000), 3 * 11025, 300);
}

TEST_F(OggPlayerTest, StopIsSilentAndStartPlaysFromTheBeginning) {
  ASSERT_TRUE(player_.Open(MakeOgg("stop.ogg", 0.5, 44100)));
  player_.Start();
  // Plays 15000 of about 22050 frames. Had Start resumed from there, only some 7050 would be left
  // to count below.
  SoundingFrames(player_, 15000);
  player_.Stop();
  EXPECT_EQ(SoundingFrames(player_, 1000), 0);
  player_.Start();
  EXPECT_NEAR(SoundingFrames(player_, 44100), 22050, 200);
}

TEST_F(OggPlayerTest, FilesThatAreNotOggVorbisDoNotOpenAndNothingPlays) {
  const std::string ogg = assets::EncodeOggVorbis(Sine(0.2, 44100), 1, 44100);
  const std::vector<std::pair<const char*, std::string>> files = {
      {"empty", ""}, {"text", "not music at all"}, {"cut after its headers", ogg.substr(0, 60)}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(player_.Open(folder_.Write("bad.ogg", bytes)));
    // Start after a failed Open must be harmless and silent, so a caller that ignores the result
    // gets no noise.
    player_.Start();
    EXPECT_EQ(SoundingFrames(player_, 1000), 0);
  }
  EXPECT_FALSE(player_.Open(folder_.root() / "missing.ogg"));
}

TEST_F(OggPlayerTest, ReleaseForgetsTheFile) {
  ASSERT_TRUE(player_.Open(MakeOgg("release.ogg", 0.5, 44100)));
  player_.Release();
  // With the file released, Start has nothing to play and the output stays at zero.
  player_.Start();
  EXPECT_EQ(SoundingFrames(player_, 1000), 0);
}

}  // namespace
