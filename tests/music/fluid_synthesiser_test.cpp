// The General MIDI synthesiser: a note sounds with the SoundFont, and
// without it the music is silent and nothing fails.

#include "music/fluid_synthesiser.h"
#include "music_fixture.h"

namespace {

std::vector<float> PlayNote(music::FluidSynthesiser& synth) {
  synth.ChannelMessage(0xC0, 0, 0);     // piano
  synth.ChannelMessage(0x90, 60, 100);  // middle C
  std::vector<float> out(2 * 22050, 0.0f);
  synth.Render(out.data(), 22050);
  return out;
}

TEST(FluidSynthesiser, ANoteSoundsWithTheGeneralMidiSoundFont) {
  if (!std::filesystem::exists(music::kGeneralMidiSoundFont)) GTEST_SKIP() << "fluid-soundfont-gm is not installed";
  music::FluidSynthesiser synth;
  ASSERT_TRUE(synth.has_sound_font());
  const auto out = PlayNote(synth);
  EXPECT_GT(music_test::Peak(out), 0.01f);
  EXPECT_LT(music_test::Peak(out), 1.0f);

  synth.Reset();  // the note stops; only the reverberation's echo is left, and fades
  std::vector<float> after(2 * 22050, 0.0f);
  synth.Render(after.data(), 22050);
  EXPECT_LT(music_test::Peak(std::vector<float>(after.end() - 2 * 4410, after.end())), music_test::Peak(out) / 20);
}

TEST(FluidSynthesiser, RenderAddsToWhatIsInTheBuffer) {
  if (!std::filesystem::exists(music::kGeneralMidiSoundFont)) GTEST_SKIP() << "fluid-soundfont-gm is not installed";
  music::FluidSynthesiser synth;
  std::vector<float> out(2 * 64, 0.5f);
  synth.Render(out.data(), 64);  // nothing playing: the buffer keeps its content
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f);
}

TEST(FluidSynthesiser, WithoutTheSoundFontTheMusicIsSilentAndTheReportSaysWhy) {
  music_test::GameFolder folder;
  music::FluidSynthesiser synth(folder.root() / "no.sf2");
  EXPECT_FALSE(synth.has_sound_font());
  EXPECT_LT(music_test::Peak(PlayNote(synth)), 1e-6f);
  EXPECT_NE(folder.TakeReportLog().find("MIDI music is silent"), std::string::npos);
}

}  // namespace
