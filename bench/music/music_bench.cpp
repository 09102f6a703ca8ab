// The cost of the music: one second of the default stage theme rendered by
// the MIDI synthesiser (in the feeder's blocks), and one second of the stage
// theme's Ogg Vorbis file decoded and resampled. The counter
// "core_share" is the part of one core that playing the music takes.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "music/fluid_synthesiser.h"
#include "music/midi_stream.h"
#include "music/ogg_player.h"

namespace {

const std::filesystem::path kGame = Q4_BINARY_DIR;

void ReportCoreShare(benchmark::State& state) {
  // Each iteration is one second of music: seconds of work per iteration is
  // the share of one core.
  state.counters["core_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MidiStageThemeOneSecond(benchmark::State& state) {
  music::MidiSong song = music::LoadMidiSong(kGame / "bgm" / "Stage.mid", "bgm\\Stage.mid");
  auto synth = std::make_shared<music::FluidSynthesiser>();
  if (song.empty() || !synth->has_sound_font()) {
    state.SkipWithError("the stage theme or the SoundFont is missing");
    return;
  }
  music::MidiStream stream(std::move(song), synth, music::Feeder::None);
  stream.Play(true);
  std::vector<float> block(2 * music::MidiStream::kBlockFrames);
  for (auto _ : state) {
    for (int frames = 0; frames < music::kOutputRate; frames += music::MidiStream::kBlockFrames) {
      std::fill(block.begin(), block.end(), 0.0f);
      stream.Render(block.data(), music::MidiStream::kBlockFrames);
      benchmark::DoNotOptimize(block.data());
    }
  }
  ReportCoreShare(state);
}
BENCHMARK(BM_MidiStageThemeOneSecond)->Unit(benchmark::kMillisecond);

void BM_OggStageThemeOneSecond(benchmark::State& state) {
  music::OggPlayer player;
  if (!player.Open(kGame / "bgm" / "Stage1.ogg")) {
    state.SkipWithError("the stage theme's Ogg file is missing");
    return;
  }
  player.SetLoopCount(music::OggPlayer::kLoopForever);
  player.Start();
  std::vector<float> block(2 * 1024);
  for (auto _ : state) {
    for (int frames = 0; frames < music::kOutputRate; frames += 1024) {
      std::fill(block.begin(), block.end(), 0.0f);
      player.Render(block.data(), 1024);
      benchmark::DoNotOptimize(block.data());
    }
  }
  ReportCoreShare(state);
}
BENCHMARK(BM_OggStageThemeOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
