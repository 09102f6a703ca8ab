// The mixer: what comes out is the sum of the playing voices, each scaled by
// its gain, plus the music; voices end with their clip and restart from its
// beginning.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sound/mixer.h"

namespace {

using sound::Mixer;
using sound::PcmClip;

// Samples are interleaved left, right, so a clip of n frames needs 2n values.
std::shared_ptr<const PcmClip> Clip(std::vector<int16_t> samples) {
  auto clip = std::make_shared<PcmClip>();
  clip->samples = std::move(samples);
  return clip;
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
  // Two floats per frame.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);  // the mixer must overwrite it
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(MixerTest, TwoOverlappingVoicesAddUpScaledByTheirGains) {
  Mixer mixer;
  const std::vector<int16_t> a = {1000, -2000, 3000, -4000, 5000, -6000};  // 3 frames
  const std::vector<int16_t> b = {800, 800, -1600, 1600};                   // 2 frames
  const int first = mixer.AddVoice(Clip(a));
  const int second = mixer.AddVoice(Clip(b));
  mixer.SetGain(second, 0.5f);
  mixer.Restart(first);
  // The second voice has been added and given a gain but not started, so only the first is heard,
  // at the gain of 1 it was added with.
  EXPECT_EQ(MixFrames(mixer, 1), (std::vector<float>{1000 / 32768.0f, -2000 / 32768.0f}));
  mixer.Restart(second);  // starts one frame later
  std::vector<float> out = MixFrames(mixer, 4);
  // The first voice is already at its second frame when the second voice begins: 3000 + 0.5 * 800
  // = 3400 on the left, -4000 + 400 = -3600 on the right. Both run out after two frames, and the
  // rest of the buffer must be zero.
  const std::vector<float> expected = {
      (3000 + 0.5f * 800) / 32768.0f, (-4000 + 0.5f * 800) / 32768.0f,
      (5000 - 0.5f * 1600) / 32768.0f, (-6000 + 0.5f * 1600) / 32768.0f,
      0.0f, 0.0f, 0.0f, 0.0f,  // both ended
  };
  ASSERT_EQ(out.size(), expected.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << "sample " << i;
  EXPECT_FALSE(mixer.Playing(first));
  EXPECT_FALSE(mixer.Playing(second));
}

TEST(MixerTest, RestartRewindsAPlayingVoiceAndStopSilencesIt) {
  Mixer mixer;
  const int voice = mixer.AddVoice(Clip({100, 100, 200, 200, 300, 300}));
  EXPECT_EQ(MixFrames(mixer, 1), (std::vector<float>{0.0f, 0.0f}));  // added stopped
  mixer.Restart(voice);
  // Leaves the voice before its last frame, so without the rewind the next sample would be 300.
  MixFrames(mixer, 2);
  mixer.Restart(voice);
  EXPECT_EQ(MixFrames(mixer, 1), (std::vector<float>{100 / 32768.0f, 100 / 32768.0f}));
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.Playing(voice));
  EXPECT_EQ(MixFrames(mixer, 1), (std::vector<float>{0.0f, 0.0f}));
}

TEST(MixerTest, TheMusicIsAddedAndTheSumIsKeptWithinFullScale) {
  Mixer mixer;
  const int voice = mixer.AddVoice(Clip({30000, -30000, 1000, 1000}));
  int musicFrames = 0;
  // The source adds to what is in the buffer instead of assigning. MixFrames fills it with 99, so
  // the mixer must have cleared it before this is called.
  mixer.SetMusicSource([&](float* out, int frames) {
    musicFrames += frames;
    for (int i = 0; i < frames * 2; ++i) out[i] += 0.25f;
  });
  mixer.Restart(voice);
  std::vector<float> out = MixFrames(mixer, 3);
  // The source is asked for all three frames although the clip has only two.
  EXPECT_EQ(musicFrames, 3);
  // The sum 1.1655 is cut to full scale; the other sums stay inside it and pass unchanged.
  EXPECT_EQ(out[0], 1.0f);  // 0.9155 + 0.25
  EXPECT_NEAR(out[1], -30000 / 32768.0f + 0.25f, 1e-6f);
  EXPECT_NEAR(out[2], 1000 / 32768.0f + 0.25f, 1e-6f);
  EXPECT_EQ(out[4], 0.25f);  // the voice ended, the music goes on
}

TEST(MixerTest, VolumesInHundredthsOfADecibelBecomeLinearGains) {
  struct Row {
    int volume;
    float gain;
  };
  // The gain is 10^(volume / 2000), so -2000 gives 0.1. From -10000 down it is exactly 0 instead
  // of 0.00001, and above 0 it stays at 1.
  const Row rows[] = {{0, 1.0f},          {-600, 0.501187f}, {-2000, 0.1f}, {-6000, 0.001f},
                      {-9999, 1.0012e-5f}, {-10000, 0.0f},   {-20000, 0.0f}, {500, 1.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.volume);
    // The tolerance is a fraction of the expected gain, since the gains span five orders of
    // magnitude. For an expected 0 it is 0 too, so silence must match exactly.
    EXPECT_NEAR(sound::GainOfVolume(row.volume), row.gain, row.gain * 1e-4f);
  }
}

}  // namespace
