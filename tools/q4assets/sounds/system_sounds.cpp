// The 17 system sounds, in the order of their numbers: 0 cursor, 1 decide,
// 2 cancel, 3 refusal, 4 world map cancel and pause, 5 save, 6 ranking genre,
// 7 spare, 8 the hero dies, 9 a character dies, 10 spare, 11 message,
// 12 key wait ended, 13 time warning, 14 stage end, 15 spare, 16 ranking entry.
#include "q4assets/sounds/notes.h"
#include "q4assets/sounds/sound_registry.h"

namespace assets {
namespace {

// One steady square tone that holds for the first half and fades over the second. Its gain, not
// the 0.4 volume, decides the final loudness, because a lone voice is scaled to the gain.
Sound Blip(double hz, double length, double duty) {
  Sound s;
  Voice v = Tone(Wave::Square, 0, length, hz, hz, 0.4);
  v.duty = duty;
  v.release = length / 2;
  s.voices.push_back(v);
  s.gain = 0.45;
  return s;
}

// The sound lasts the step times the number of notes, so four notes of 0.08 s take 0.32 s.
Sound Notes(Wave wave, double step, std::initializer_list<int> semitones, double duty = 0.5) {
  Sound s;
  Arpeggio(s, wave, 0, step, semitones, 0.4, duty);
  s.gain = 0.55;
  return s;
}

const RegisterSound kCursor("wave\\sys_cursor.wav", [] { return Blip(Semitone(15), 0.04, 0.25); });
const RegisterSound kDecide("wave\\sys_decide.wav", [] { return Notes(Wave::Square, 0.05, {12, 19}, 0.25); });
const RegisterSound kCancel("wave\\sys_cancel.wav", [] { return Notes(Wave::Square, 0.05, {7, 0}, 0.25); });
const RegisterSound kRefuse("wave\\sys_refuse.wav", [] {
  Sound s = Notes(Wave::Square, 0.08, {-13, -13}, 0.5);
  // Moves the second note from 0.08 s to 0.11 s; the short silence separates two notes of the same
  // pitch. The index needs at least two notes in the list above.
  s.voices[1].start += 0.03;
  return s;
});
const RegisterSound kMapCancel("wave\\sys_map_cancel.wav", [] { return Notes(Wave::Triangle, 0.06, {12, 5, 0}); });
const RegisterSound kSave("wave\\sys_save.wav", [] { return Notes(Wave::Triangle, 0.08, {0, 4, 7, 12}); });
const RegisterSound kGenre("wave\\sys_genre.wav", [] { return Notes(Wave::Square, 0.04, {10, 14}, 0.125); });
const RegisterSound kSpare7("wave\\sys_07.wav", [] { return Blip(Semitone(3), 0.06, 0.5); });
const RegisterSound kHeroDies("wave\\sys_08.wav", [] {  // a falling, wobbling tune
  Sound s;
  Arpeggio(s, Wave::Square, 0, 0.12, {7, 6, 5, 4, 3, 2, 1, -12}, 0.4, 0.5);
  for (Voice& v : s.voices) {
    v.vibratoHz = 8;
    v.vibratoDepth = 0.03;
  }
  // The last note starts at 0.84 s, after seven steps of 0.12 s. Lengthening it delays no other
  // note because it is last, and the tune now ends at 1.24 s, fading over the final 0.3 s.
  s.voices.back().length = 0.4;
  s.voices.back().release = 0.3;
  return s;
});
const RegisterSound kCharaDies("wave\\sys_09.wav", [] {
  Sound s;
  s.voices.push_back(Tone(Wave::Square, 0, 0.18, 700, 90, 0.4));
  // Starts inside the falling tone and outlasts it, ending at 0.25 s against 0.18 s, so the sound
  // finishes on noise.
  Voice puff = Tone(Wave::Noise, 0.05, 0.2, 2500, 500, 0.4);
  puff.release = 0.15;
  s.voices.push_back(puff);
  return s;
});
const RegisterSound kSpare10("wave\\sys_10.wav", [] { return Blip(Semitone(8), 0.06, 0.5); });
const RegisterSound kMessage("wave\\sys_message.wav", [] { return Blip(Semitone(24), 0.03, 0.5); });
const RegisterSound kKeyWait("wave\\sys_12.wav", [] { return Notes(Wave::Triangle, 0.05, {19, 24}); });
const RegisterSound kTimeWarning("wave\\sys_13.wav", [] {
  Sound s = Blip(Semitone(20), 0.08, 0.5);
  // Copies the finished beep with its duty and release, so only the start differs. The first ends
  // at 0.08 s and the second begins at 0.12 s, leaving a gap of 0.04 s. Appending a vector's own
  // element is allowed even when the vector has to grow.
  s.voices.push_back(s.voices[0]);
  s.voices[1].start = 0.12;
  return s;
});
const RegisterSound kStageEnd("wave\\sys_14.wav", [] {  // a short fanfare
  Sound s;
  Arpeggio(s, Wave::Square, 0, 0.1, {0, 4, 7}, 0.4, 0.25);
  // Three steps of 0.1 s put the held note at 0.3 s; it rings until 0.9 s.
  Voice last = Tone(Wave::Square, 0.3, 0.6, Semitone(12), Semitone(12), 0.4);
  last.duty = 0.25;
  last.vibratoHz = 6;
  last.vibratoDepth = 0.01;
  last.release = 0.3;
  s.voices.push_back(last);
  // The bass plays the same tune two octaves lower (0, 4, 7 become -24, -20, -17) in the same
  // steps, and its held note below is likewise 24 semitones under the melody's. Changes to the
  // timing must be made in both parts.
  Arpeggio(s, Wave::Triangle, 0, 0.1, {-24, -20, -17}, 0.5);
  s.voices.push_back(Tone(Wave::Triangle, 0.3, 0.6, Semitone(-12), Semitone(-12), 0.5));
  // The last voice is now the bass note, which gets the melody's fade so that both die away
  // together from 0.6 s.
  s.voices.back().release = 0.3;
  return s;
});
const RegisterSound kSpare15("wave\\sys_15.wav", [] { return Blip(Semitone(-2), 0.08, 0.25); });
const RegisterSound kRanking("wave\\sys_ranking.wav", [] { return Notes(Wave::Square, 0.07, {12, 16, 19, 24, 19, 24}, 0.25); });

}  // namespace
}  // namespace assets
