// Playing a song in time: events reach the synthesiser at the output frame
// their tick falls on under the tempo map; loop, stop and pause.

#include <memory>

#include "music/midi_stream.h"
#include "music_fixture.h"

namespace {

using music::Feeder;
using music::MidiStream;
using music_test::Bytes;
using music_test::kEnd;
using music_test::MidiFile;
using music_test::Received;
using music_test::RecordingSynth;

music::MidiSong Song(const std::string& file) {
  auto result = music::ConvertMidi(file);
  EXPECT_EQ(result.refusal, music::MidiRefusal::None);
  return result.song;
}

// Renders `frames` frames in blocks of `block` (an odd size, so that events
// fall inside blocks).
std::vector<float> Play(MidiStream& stream, int frames, int block = 1000) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  for (int at = 0; at < frames; at += block) stream.Render(out.data() + at * 2, std::min(block, frames - at));
  return out;
}

// Division 480. A note at tick 0, a second at 480 (half a second at the
// initial 120 beats a minute), there the tempo doubles (250000 µs a quarter
// note) and a third note comes at 960: a quarter of a second later.
std::string TempoSong() {
  const std::string conductor = Bytes({0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}) + kEnd;
  const std::string notes = Bytes({0x00, 0x90, 0x3C, 0x40,  //
                                   0x83, 0x60, 0x90, 0x3E, 0x40,  //
                                   0x83, 0x60, 0x90, 0x40, 0x40,  //
                                   0x83, 0x60, 0x80, 0x40, 0x00}) +
                            kEnd;
  return MidiFile(1, 480, {conductor, notes});
}

TEST(MidiStream, EventsArriveAtTheFrameOfTheirTickUnderTheTempoMap) {
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(TempoSong()), synth, Feeder::None);
  stream.Play(false);
  Play(stream, 44101);
  // 0.5 s → 22050; then 480 ticks at 250000 µs → 0.25 s → 33075; then 44100.
  EXPECT_EQ(synth->received, (std::vector<Received>{{0, 0x90, 0x3C}, {22050, 0x90, 0x3E}, {33075, 0x90, 0x40},
                                                    {44100, 0x80, 0x40}}));
}

TEST(MidiStream, SmpteDivisionCountsTicksPerVideoFrame) {
  // 25 frames a second, 40 ticks a frame: 1000 ticks a second; 500 ticks is half a second.
  const std::string track = Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x74, 0x80, 0x3C, 0x00}) + kEnd;
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(MidiFile(0, 0xE728, {track})), synth, Feeder::None);
  stream.Play(false);
  Play(stream, 30000);
  EXPECT_EQ(synth->received, (std::vector<Received>{{0, 0x90, 0x3C}, {22050, 0x80, 0x3C}}));
}

TEST(MidiStream, ALoopingSongStartsAgainFromItsFirstEventAtItsEnd) {
  // One note at tick 0 and the end at tick 480: the song lasts 22050 frames.
  const std::string track = Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0xFF, 0x2F, 0x00});
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(MidiFile(0, 480, {track})), synth, Feeder::None);
  stream.Play(true);
  Play(stream, 50000);
  EXPECT_EQ(synth->received, (std::vector<Received>{{0, 0x90, 0x3C}, {22050, 0x90, 0x3C}, {44100, 0x90, 0x3C}}));
  EXPECT_EQ(stream.state(), MidiStream::State::Playing);
  EXPECT_EQ(synth->releases, 2);  // the notes are let go at each end
}

TEST(MidiStream, ASongThatDoesNotLoopStopsAtItsEndAndIsSilentAfter) {
  const std::string track = Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0xFF, 0x2F, 0x00});
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(MidiFile(0, 480, {track})), synth, Feeder::None);
  stream.Play(false);
  const auto out = Play(stream, 50000);
  EXPECT_EQ(synth->received, (std::vector<Received>{{0, 0x90, 0x3C}}));
  EXPECT_EQ(stream.state(), MidiStream::State::Stopped);
  EXPECT_GT(out[2 * 21999], 0.0f);   // rendered while playing (its block too)
  EXPECT_EQ(out[2 * 49999], 0.0f);  // nothing after the end
}

TEST(MidiStream, ALoopingSongInWhichNoTimePassesStopsInsteadOfSpinning) {
  const std::string track = Bytes({0x00, 0x90, 0x3C, 0x40}) + kEnd;
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(MidiFile(0, 480, {track})), synth, Feeder::None);
  stream.Play(true);
  Play(stream, 2000);
  EXPECT_EQ(stream.state(), MidiStream::State::Stopped);
}

TEST(MidiStream, PauseKeepsThePlaceAndStopGoesBackToTheFirstEvent) {
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(TempoSong()), synth, Feeder::None);
  stream.Play(false);
  Play(stream, 11025);
  stream.Pause();
  const auto paused = Play(stream, 5000);
  EXPECT_EQ(music_test::Peak(paused), 0.0f);
  stream.Play(false);
  Play(stream, 11026);  // through song frame 22050: the second note
  ASSERT_EQ(synth->received.size(), 2u);
  EXPECT_EQ(synth->received[1].data1, 0x3E);

  stream.Stop();
  EXPECT_EQ(stream.state(), MidiStream::State::Stopped);
  synth->received.clear();
  stream.Play(false);
  Play(stream, 100);
  EXPECT_EQ(synth->received.size(), 1u);
  EXPECT_EQ(synth->received[0].data1, 0x3C);
}

TEST(MidiStream, SysExReachesTheSynthesiser) {
  const std::string track = Bytes({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}) + kEnd;
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(MidiFile(0, 480, {track})), synth, Feeder::None);
  stream.Play(false);
  Play(stream, 10);
  EXPECT_EQ(synth->sysex, (std::vector<std::string>{Bytes({0x7E, 0x7F, 0x09, 0x01, 0xF7})}));
}

TEST(MidiStream, TheFeederKeepsSamplesReadyAheadOfTheAudioCallback) {
  auto synth = std::make_shared<RecordingSynth>();
  MidiStream stream(Song(TempoSong()), synth, Feeder::Thread);
  stream.Play(true);
  // The feeder fills ahead on its own; wait (bounded) until it has.
  std::vector<float> out(2 * 512, 0.0f);
  for (int tries = 0; tries < 2000 && music_test::Peak(out) == 0.0f; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stream.Render(out.data(), 512);
  }
  EXPECT_EQ(music_test::Peak(out), 0.25f);
  stream.Pause();
  EXPECT_EQ(stream.state(), MidiStream::State::Paused);
}

}  // namespace
