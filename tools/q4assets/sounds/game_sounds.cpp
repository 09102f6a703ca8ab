// The sound database's effects: jump, attack, damage, defeat, explosion,
// shot, landing, door, healing, power-up, item and coin.
#include "q4assets/sounds/notes.h"
#include "q4assets/sounds/sound_registry.h"

namespace assets {
namespace {

const RegisterSound kJump("wave\\Jump.wav", [] {
  Sound s;
  // The sweep is exponential, so halfway through its 0.22 s the pitch is about 520 Hz, not 600.
  // With a single voice the volume cancels out when the mix is scaled, and the sound's gain alone
  // sets the loudness.
  Voice v = Tone(Wave::Square, 0, 0.22, 300, 900, 0.5);
  v.duty = 0.25;
  v.release = 0.08;
  s.voices.push_back(v);
  s.gain = 0.6;
  return s;
});

const RegisterSound kAttack("wave\\Attack.wav", [] {  // a sword swish
  Sound s;
  // For noise the two frequencies are the rate of new random values, so the hiss gets duller as it
  // falls. It rises for 0.03 s, holds until 0.06 s and fades for the remaining 0.1 s.
  Voice air = Tone(Wave::Noise, 0, 0.16, 9000, 2500, 0.6);
  air.attack = 0.03;
  air.release = 0.1;
  s.voices.push_back(air);
  s.voices.push_back(Tone(Wave::Triangle, 0, 0.12, 900, 500, 0.3));
  return s;
});

const RegisterSound kDamage("wave\\Damage.wav", [] {
  Sound s;
  Voice v = Tone(Wave::Square, 0, 0.3, 600, 120, 0.5);
  // The wobble is a fraction of the swept pitch: near the 600 Hz start it spans about 510 to 690
  // Hz, and it narrows as the pitch drops.
  v.vibratoHz = 30;
  v.vibratoDepth = 0.15;
  s.voices.push_back(v);
  s.voices.push_back(Tone(Wave::Noise, 0, 0.08, 4000, 4000, 0.3));
  return s;
});

const RegisterSound kDefeat("wave\\Defeat.wav", [] {  // an enemy squashed
  Sound s;
  s.voices.push_back(Tone(Wave::Square, 0, 0.09, 220, 110, 0.5));
  Voice pop = Tone(Wave::Noise, 0.02, 0.25, 3000, 600, 0.5);
  pop.release = 0.2;
  s.voices.push_back(pop);
  // This chirp ends at 0.28 s, just after the pop at 0.27 s, and so sets the length of the sound.
  s.voices.push_back(Tone(Wave::Triangle, 0.08, 0.2, 880, 1760, 0.3));
  return s;
});

const RegisterSound kExplosion("wave\\Explosion.wav", [] {
  Sound s;
  Voice boom = Tone(Wave::Noise, 0, 1.0, 2500, 150, 0.8);
  // The level falls to half by 0.155 s, holds until 0.3 s, then fades over the last 0.7 s.
  boom.decay = 0.15;
  boom.sustain = 0.5;
  boom.release = 0.7;
  s.voices.push_back(boom);
  Voice thump = Tone(Wave::Triangle, 0, 0.4, 120, 35, 0.7);
  thump.release = 0.3;
  s.voices.push_back(thump);
  return s;
});

const RegisterSound kShot("wave\\Shot.wav", [] {
  Sound s;
  Voice v = Tone(Wave::Square, 0, 0.15, 1400, 300, 0.45);
  v.duty = 0.125;
  s.voices.push_back(v);
  s.voices.push_back(Tone(Wave::Noise, 0, 0.05, 8000, 8000, 0.2));
  return s;
});

const RegisterSound kLand("wave\\Land.wav", [] {
  Sound s;
  s.voices.push_back(Tone(Wave::Noise, 0, 0.07, 1200, 400, 0.5));
  s.voices.push_back(Tone(Wave::Triangle, 0, 0.08, 160, 80, 0.5));
  return s;
});

const RegisterSound kDoor("wave\\Door.wav", [] {  // a creak and a knock
  Sound s;
  Voice creak = Tone(Wave::Square, 0, 0.35, 180, 260, 0.25);
  creak.duty = 0.1;
  creak.vibratoHz = 40;
  creak.vibratoDepth = 0.2;
  s.voices.push_back(creak);
  // Both voices of the knock start at 0.35 s, exactly when the creak ends; a new creak length
  // means moving both.
  s.voices.push_back(Tone(Wave::Triangle, 0.35, 0.12, 110, 70, 0.6));
  s.voices.push_back(Tone(Wave::Noise, 0.35, 0.06, 900, 500, 0.4));
  return s;
});

const RegisterSound kHeal("wave\\Heal.wav", [] {
  Sound s;
  Arpeggio(s, Wave::Triangle, 0, 0.07, {0, 4, 7, 12, 16, 19, 24}, 0.5);
  return s;
});

const RegisterSound kPowerUp("wave\\PowerUp.wav", [] {
  Sound s;
  // Nine notes of 0.05 s end at 0.45 s, which is where the next voice starts. The three-note
  // pattern climbs an octave each time (-5, 7, 19), and 31 is the next step, so a changed note
  // count or step needs a new start time below.
  Arpeggio(s, Wave::Square, 0, 0.05, {-5, -1, 2, 7, 11, 14, 19, 23, 26}, 0.4, 0.25);
  Voice shine = Tone(Wave::Square, 0.45, 0.25, Semitone(31), Semitone(31), 0.3);
  shine.vibratoHz = 12;
  shine.vibratoDepth = 0.02;
  shine.release = 0.2;
  s.voices.push_back(shine);
  return s;
});

const RegisterSound kItem("wave\\Item.wav", [] {
  Sound s;
  Arpeggio(s, Wave::Square, 0, 0.06, {7, 12, 19}, 0.4, 0.5);
  s.gain = 0.6;
  return s;
});

const RegisterSound kCoin("wave\\Coin.wav", [] {
  Sound s;
  Voice low = Tone(Wave::Square, 0, 0.06, Semitone(14), Semitone(14), 0.4);
  low.duty = 0.25;
  s.voices.push_back(low);
  // Starts as the low note ends, five semitones higher. It drops to half level by 0.105 s of its
  // own time and fades from 0.15 s to its end.
  Voice high = Tone(Wave::Square, 0.06, 0.3, Semitone(19), Semitone(19), 0.4);
  high.duty = 0.25;
  high.decay = 0.1;
  high.sustain = 0.5;
  high.release = 0.15;
  s.voices.push_back(high);
  return s;
});

}  // namespace
}  // namespace assets
