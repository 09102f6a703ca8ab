#pragma once
// Helpers for writing sounds as notes.

#include <cmath>
#include <initializer_list>

#include "q4assets/sounds/synth.h"

namespace assets {

// The pitch of a note counted in semitones from A4 (440 Hz).
inline double Semitone(int n) { return 440.0 * std::pow(2.0, n / 12.0); }

inline Voice Tone(Wave wave, double start, double length, double fromHz, double toHz, double volume = 0.5) {
  Voice v;
  v.wave = wave;
  v.start = start;
  v.length = length;
  v.fromHz = fromHz;
  v.toHz = toHz;
  v.volume = volume;
  return v;
}

// Notes one after the other, each `step` seconds long.
inline void Arpeggio(Sound& s, Wave wave, double start, double step, std::initializer_list<int> semitones,
                     double volume = 0.5, double duty = 0.5) {
  double t = start;
  for (int n : semitones) {
    Voice v = Tone(wave, t, step, Semitone(n), Semitone(n), volume);
    v.duty = duty;
    v.release = step / 3;
    s.voices.push_back(v);
    t += step;
  }
}

}  // namespace assets
