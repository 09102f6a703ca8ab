#include "q4assets/music/themes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assets {
namespace {

// General MIDI drum keys.
constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49;

struct Chord {
  int root;   // the bass note
  int pad[3]; // the chord's notes around middle C
};

const Chord kC{36, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {57, 60, 64}}, kEm{40, {59, 64, 67}},
    kF{41, {57, 60, 65}}, kE{40, {56, 59, 64}}, kDm{38, {57, 62, 65}};

// Held chords, one a bar.
void Pad(MidiPart& part, uint32_t tick, const std::vector<Chord>& chords, int velocity) {
  for (const Chord& c : chords) {
    for (int key : c.pad) part.notes.push_back({tick, Bars(1), key, velocity});
    tick += Bars(1);
  }
}

// A bass line, one chord a bar: the root and its fifth in quarter notes, or
// the root in driving eighths.
void Bass(MidiPart& part, uint32_t tick, const std::vector<Chord>& chords, bool eighths, int velocity) {
  for (const Chord& c : chords) {
    for (int step = 0; step < (eighths ? 8 : 4); ++step) {
      const uint32_t length = eighths ? kDivision / 2 : kDivision;
      const int key = eighths ? c.root + (step == 7 ? 12 : 0) : c.root + (step % 2 ? 7 : 0);
      part.notes.push_back({tick, length - 20, key, velocity - (step % 2 ? 12 : 0)});
      tick += length;
    }
  }
}

// A rock beat: kick on one and three, snare on two and four, hats in eighths
// (or sixteenths), a crash at the start of every fourth bar.
void Drums(MidiPart& part, uint32_t tick, int bars, bool busy, int velocity) {
  for (int bar = 0; bar < bars; ++bar) {
    const uint32_t start = tick + Bars(bar);
    if (bar % 4 == 0) part.notes.push_back({start, kDivision, kCrash, velocity});
    const int hats = busy ? 16 : 8;
    for (int h = 0; h < hats; ++h) {
      const uint32_t at = start + h * Bars(1) / hats;
      part.notes.push_back({at, 60, (h == hats - 1 && bar % 2) ? kOpenHat : kClosedHat, velocity - (h % 2 ? 30 : 10)});
    }
    for (int beat = 0; beat < 4; ++beat) {
      const uint32_t at = start + beat * kDivision;
      part.notes.push_back({at, 120, beat % 2 ? kSnare : kKick, velocity});
      if (busy && beat % 2 == 1) part.notes.push_back({at + kDivision / 2, 120, kKick, velocity - 20});
    }
  }
}

MidiPart Part(const char* name, int channel, int program, int volume, int pan = 64) {
  MidiPart p;
  p.name = name;
  p.channel = channel;
  p.program = program;
  p.volume = volume;
  p.pan = pan;
  return p;
}

}  // namespace

// A calm piece for the title: piano over strings, a ritardando into its last bar.
Theme TitleTheme() {
  MidiPart piano = Part("Piano", 0, 0, 127, 56);
  MidiPart strings = Part("Strings", 1, 48, 80, 72);
  MidiPart bass = Part("Bass", 2, 32, 95);
  MidiPart drums = Part("Drums", 9, 0, 70);
  const std::vector<Chord> chords = {kC, kG, kAm, kEm, kF, kC, kG, kC};
  uint32_t t = piano.Play(0, "E5/4 G5/4 C6/4 B5/8 A5/8 G5/2 E5/4 D5/4 C5/4 E5/4 A5/4 G5/8 F5/8 E5/2. -/4", 115);
  piano.Play(t, "F5/4 A5/4 C6/4 A5/4 G5/4 E5/4 C5/4 E5/4 D5/4 F5/4 E5/4 D5/4 C5/1", 115);
  Pad(strings, 0, chords, 70);
  Bass(bass, 0, chords, false, 90);
  Drums(drums, Bars(4), 3, false, 60);
  return {"Title", {{0, 96}, {Bars(7), 84}}, {piano, strings, bass, drums}, Bars(8)};
}

// The stage: a square lead over a driving bass, faster in its second half.
Theme StageTheme() {
  MidiPart lead = Part("Lead", 0, 80, 95, 60);
  MidiPart bass = Part("Bass", 1, 38, 105);
  MidiPart pad = Part("Pad", 2, 50, 60, 80);
  MidiPart drums = Part("Drums", 9, 0, 95);
  const char* phraseA = "A4/8 C5/8 E5/8 A5/8 G5/4 E5/4 F5/8 E5/8 D5/8 C5/8 D5/4 A4/4 "
                        "C5/8 D5/8 E5/8 G5/8 C6/4 B5/4 B5/8 A5/8 G5/8 D5/8 G5/2";
  const char* phraseB = "A5/8. G5/16 E5/8 C5/8 A4/4 C5/4 F5/8 A5/8 C6/8 A5/8 F5/4 E5/4 "
                        "D5/8 E5/8 G5/8 B5/8 D6/4 B5/4 G#5/8 B5/8 E6/8 B5/8 G#5/2";
  const std::vector<Chord> chords = {kAm, kF, kC, kG, kAm, kF, kG, kE};
  for (int half = 0; half < 2; ++half) {
    const uint32_t start = Bars(8 * half);
    lead.Play(lead.Play(start, phraseA, 100 + 10 * half), phraseB, 100 + 10 * half);
    Bass(bass, start, chords, true, 100);
    Pad(pad, start, chords, 55);
    Drums(drums, start, 8, half == 1, 100);
  }
  return {"Stage", {{0, 140}, {Bars(8), 150}}, {lead, bass, pad, drums}, Bars(16)};
}

// The boss: a low guitar riff, a saw lead from the fifth bar, a faster second half.
Theme BossTheme() {
  MidiPart guitar = Part("Guitar", 0, 30, 90, 48);
  MidiPart bass = Part("Bass", 1, 33, 105);
  MidiPart lead = Part("Lead", 2, 81, 90, 80);
  MidiPart strings = Part("Strings", 3, 48, 75);
  MidiPart drums = Part("Drums", 9, 0, 100);
  const char* riff = "E3/8 E3/8 G3/8 E3/8 A#3/8 A3/8 G3/8 F#3/8";
  for (int bar = 0; bar < 8; ++bar) {
    const int lift = bar % 4 == 3 ? 3 : 0;  // every fourth bar a minor third higher
    guitar.Play(Bars(bar), riff, 110, lift);
    bass.Play(Bars(bar), riff, 110, lift - 12);
    for (int key : {52, 55, 59}) strings.notes.push_back({Bars(bar), kDivision / 2, key + lift, 90});
    for (int key : {52, 55, 59}) strings.notes.push_back({Bars(bar) + 3 * kDivision, kDivision / 2, key + 1 + lift, 90});
  }
  lead.Play(Bars(4), "B5/4 C6/4 B5/4 A5/8 G5/8 F#5/2 E5/2 G5/4 A5/4 B5/4 D6/4 C6/2 B5/2", 105);
  Drums(drums, 0, 8, true, 110);
  return {"Boss", {{0, 168}, {Bars(4), 176}}, {guitar, bass, lead, strings, drums}, Bars(8)};
}

// The world map: a light walking tune on a music box and a marimba.
Theme MapTheme() {
  MidiPart bell = Part("Music box", 0, 10, 127, 52);
  MidiPart marimba = Part("Marimba", 1, 12, 90, 76);
  MidiPart bass = Part("Bass", 2, 32, 90);
  const std::vector<Chord> chords = {kF, kC, kDm, kC, kF, kC, kG, kC};
  bell.Play(0, "A5/8 C6/8 A5/8 F5/8 C6/4 A5/4 G5/8 E5/8 C5/8 E5/8 G5/2 "
               "F5/8 A5/8 D6/8 A5/8 F5/4 D5/4 E5/8 G5/8 C6/8 G5/8 E5/2 "
               "A5/8 C6/8 A5/8 F5/8 C6/4 A5/4 G5/8 E5/8 C5/8 E5/8 G5/2 "
               "B5/8 D6/8 B5/8 G5/8 D5/4 F5/4 E5/2 C5/2",
            120);
  for (int bar = 0; bar < 8; ++bar)
    for (int beat = 0; beat < 4; ++beat)
      for (int key : chords[bar].pad)
        if (beat % 2 == 1) marimba.notes.push_back({Bars(bar) + beat * kDivision, kDivision / 2, key, 70});
  Bass(bass, 0, chords, false, 85);
  return {"Map", {{0, 112}, {Bars(6), 104}}, {bell, marimba, bass}, Bars(8)};
}

}  // namespace assets

namespace assets {

// A short fanfare for a cleared stage; it does not loop.
Theme ClearTheme() {
  MidiPart brass = Part("Brass", 0, 61, 110);
  MidiPart bass = Part("Bass", 1, 32, 95);
  MidiPart drums = Part("Drums", 9, 0, 90);
  brass.Play(0, "C5/8 E5/8 G5/8 C6/8 -/8 G5/8 C6/4 D6/8 D6/8 D6/8 E6/8 -/8 D6/8 E6/4 G6/1", 110);
  bass.Play(0, "C3/4 G2/4 C3/4 G2/4 D3/4 A2/4 D3/4 A2/4 C3/1", 100);
  drums.notes.push_back({0, kDivision, kCrash, 100});
  drums.notes.push_back({Bars(2), kDivision, kCrash, 110});
  return {"Clear", {{0, 132}, {Bars(2), 116}}, {brass, bass, drums}, Bars(3)};
}

double SecondsAt(const Theme& theme, uint32_t tick) {
  double seconds = 0;
  uint32_t from = 0;
  double bpm = 120;
  for (const TempoChange& t : theme.tempos) {
    if (t.tick > tick) break;
    seconds += (t.tick - from) * 60.0 / (bpm * kDivision);
    from = t.tick;
    bpm = t.beatsPerMinute;
  }
  return seconds + (tick - from) * 60.0 / (bpm * kDivision);
}

Sound ThemeAsSound(const Theme& theme) {
  Sound sound;
  for (size_t p = 0; p < theme.parts.size(); ++p) {
    const MidiPart& part = theme.parts[p];
    if (part.channel != 9 && p > 1) continue;  // the chords stay in the MIDI version
    for (const MidiNote& n : part.notes) {
      const double start = SecondsAt(theme, n.tick);
      const double length = SecondsAt(theme, n.tick + n.length) - start;
      const double hz = 440.0 * std::pow(2.0, (n.key - 69) / 12.0);
      Voice v;
      v.start = start;
      v.length = length;
      v.volume = n.velocity / 127.0 * 0.5;
      if (part.channel == 9) {
        v.wave = n.key == kKick ? Wave::Triangle : Wave::Noise;
        v.fromHz = n.key == kKick ? 160 : n.key == kSnare ? 5000 : 11000;
        v.toHz = n.key == kKick ? 45 : v.fromHz;
        v.length = n.key == kKick ? 0.12 : n.key == kSnare ? 0.14 : n.key == kCrash ? 0.6 : 0.04;
        v.release = v.length * 0.8;
        v.volume *= n.key == kClosedHat || n.key == kOpenHat ? 0.35 : 0.9;
      } else {
        v.wave = p == 0 ? Wave::Square : Wave::Triangle;
        v.duty = 0.25;
        v.fromHz = v.toHz = hz;
        v.decay = 0.08;
        v.sustain = 0.7;
        v.release = std::min(0.05, length / 3);
        if (p == 0) v.volume *= 0.6;
      }
      sound.voices.push_back(v);
    }
  }
  sound.gain = 0.45;  // about as loud as the MIDI themes
  return sound;
}

}  // namespace assets
