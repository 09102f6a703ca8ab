#pragma once
// A small synthesiser for the sound effects: square, triangle and noise
// voices with an attack-decay-release envelope and a pitch sweep, mixed into
// 16-bit mono samples.

#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Noise };

struct Voice {
  Wave wave = Wave::Square;
  double start = 0;       // seconds after the sound's start
  double length = 0.1;    // seconds, release included
  double fromHz = 440;    // pitch at the start (for noise: how often the noise changes)
  double toHz = 440;      // pitch at the end; the sweep is exponential
  double volume = 0.5;    // 0..1
  double attack = 0.005;  // seconds to full volume
  double decay = 0.0;     // seconds from full volume down to `sustain`
  double sustain = 1.0;   // level held after the decay, 0..1
  double release = 0.03;  // seconds of fade at the end
  double duty = 0.5;      // square: the high part of a period
  double vibratoHz = 0;   // pitch wobble rate and depth (fraction of the pitch)
  double vibratoDepth = 0;
};

struct Sound {
  std::vector<Voice> voices;
  double gain = 0.8;  // the mix is scaled so that its loudest sample is at this level
};

// Renders the sound at kSampleRate; the samples end with the last voice.
std::vector<int16_t> Render(const Sound& sound);

}  // namespace assets
