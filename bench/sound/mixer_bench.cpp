// Mixing 16 sound effects at once for one second of output, pulled in the
// audio device's 1024-frame blocks. "core_share" is the time one second of
// output takes: the share of one core the mixer needs (target with the music
// included: 0.05 or less).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sound/mixer.h"

namespace {

constexpr int kEffects = 16;
constexpr int kBlockFrames = 1024;

std::shared_ptr<const sound::PcmClip> Tone(int frequency, int seconds) {
  auto clip = std::make_shared<sound::PcmClip>();
  const size_t frames = static_cast<size_t>(seconds) * sound::kMixRate;
  clip->samples.resize(frames * sound::kMixChannels);
  for (size_t i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(2000 * std::sin(2 * M_PI * frequency * static_cast<double>(i) / sound::kMixRate));
    clip->samples[2 * i] = s;
    clip->samples[2 * i + 1] = s;
  }
  return clip;
}

void SixteenEffectsForOneSecond(benchmark::State& state) {
  sound::Mixer mixer;
  std::vector<int> voices;
  for (int i = 0; i < kEffects; ++i) {
    voices.push_back(mixer.AddVoice(Tone(200 + 50 * i, 2)));
    mixer.SetGain(voices.back(), sound::GainOfVolume(-300));
  }
  std::vector<float> out(kBlockFrames * sound::kMixChannels);
  for (auto _ : state) {
    for (int v : voices) mixer.Restart(v);
    for (int done = 0; done < sound::kMixRate; done += kBlockFrames) {
      mixer.Mix(out.data(), kBlockFrames);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["core_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SixteenEffectsForOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
