/*
 * Turns a list of voices into 16-bit samples. Render passes one shared mix to AddVoice for each
 * voice, which adds its waveform, shaped by Envelope, at the voice's start time, so voices may
 * overlap and come in any order. The loudest sample is known only once all voices are in, so the
 * scaling to the sound's gain comes last.
 */
#include "q4assets/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

double Envelope(const Voice& v, double t) {
  if (t < v.attack) return t / v.attack;
  double level = v.sustain;
  if (t < v.attack + v.decay) level = 1.0 - (1.0 - v.sustain) * (t - v.attack) / v.decay;
  const double releaseStart = v.length - v.release;
  // The fade multiplies the level reached so far, so it may overlap the decay: halfway through, a
  // sustain of 0.5 gives 0.25.
  if (t > releaseStart && v.release > 0) level *= std::max(0.0, (v.length - t) / v.release);
  return level;
}

void AddVoice(const Voice& v, std::vector<double>& mix) {
  const int first = static_cast<int>(v.start * kSampleRate);
  const int count = static_cast<int>(v.length * kSampleRate);
  double phase = 0;
  uint32_t noise = 0x1234567u;  // a fixed seed: every build writes the same file
  double held = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Equal times give equal pitch ratios; fromHz must not be 0, as it is a divisor.
    double hz = v.fromHz * std::pow(v.toHz / v.fromHz, t / v.length);
    if (v.vibratoDepth > 0) hz *= 1.0 + v.vibratoDepth * std::sin(2 * M_PI * v.vibratoHz * t);
    const double before = phase;
    // Adding up the phase step by step keeps the wave continuous while the pitch changes.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    double sample = 0;
    switch (v.wave) {
      case Wave::Square: sample = phase < v.duty ? 1.0 : -1.0; break;
      case Wave::Triangle: sample = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
      case Wave::Noise:
        // A phase below the previous one means it wrapped round; the test for the first sample
        // replaces the initial silence with a real value.
        if (phase < before || i == 0) {  // a new noise value once per period
          noise ^= noise << 13;
          noise ^= noise >> 17;
          noise ^= noise << 5;
          held = static_cast<double>(noise & 0xFFFF) / 32767.5 - 1.0;
        }
        sample = held;
        break;
    }
    const size_t at = static_cast<size_t>(first + i);
    // New samples start at zero, so gaps between voices stay silent.
    if (at >= mix.size()) mix.resize(at + 1, 0.0);
    mix[at] += sample * v.volume * Envelope(v, t);
  }
}

}  // namespace

std::vector<int16_t> Render(const Sound& sound) {
  std::vector<double> mix;
  for (const Voice& v : sound.voices) AddVoice(v, mix);
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  // A silent mix gets scale 0 instead of a division by zero. A gain of up to 1 keeps the peak
  // within 16 bits: 0.8 gives about 26214.
  const double scale = peak > 0 ? sound.gain / peak : 0;
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::lround(mix[i] * scale * 32767));
  return out;
}

}  // namespace assets
