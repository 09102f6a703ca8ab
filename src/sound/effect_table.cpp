/*
 * Maps effect numbers to mixer voices. SetNames sizes the table, LoadAll or Load then reads and
 * decodes each file and registers its copies with the mixer, and Play and the volume methods work
 * on those copies by voice number. An entry that has not been loaded has no copies, which is how
 * Play recognises it.
 */
#include "sound/effect_table.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/log.h"
#include "platform/text.h"
#include "sound/wav_reader.h"

namespace sound {

namespace {
constexpr std::array<int, 11> kSeVolumeSteps = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
constexpr int kLowestVolume = -10000;

void ReportLoadFailure(const std::string& nameCp932) {
  platform::ReportAndTrace("%s%s", nameCp932.c_str(), platform::Sjis(" の読み込みに失敗しました！").c_str());
}
}  // namespace

// Step 5 gives -500, while 12 is held to the last step and gives 0.
int SeVolumeStep(int seVolume) {
  const int last = static_cast<int>(kSeVolumeSteps.size()) - 1;
  return kSeVolumeSteps[static_cast<size_t>(std::clamp(seVolume, 0, last))];
}

std::vector<std::string> EffectNames(const std::vector<std::string>& systemSounds,
                                     const std::vector<data::SoundData>& databaseSounds) {
  // Database entry 0 is left out, hence the minus one. Three database entries make 16 + 3 = 19
  // names: 0 to 16 for the system, then entries 1 and 2 at 17 and 18.
  const size_t size = kSystemSoundCount - 1 + databaseSounds.size();
  std::vector<std::string> names(size);
  for (size_t i = 0; i < size && i < kSystemSoundCount && i < systemSounds.size(); ++i) names[i] = systemSounds[i];
  for (size_t k = 1; k < databaseSounds.size(); ++k) names[k + kSystemSoundCount - 1] = databaseSounds[k].file;
  return names;
}

EffectTable::EffectTable(Mixer& mixer, FileReader readFile) : mixer_(mixer), readFile_(std::move(readFile)) {}

void EffectTable::SetNames(std::vector<std::string> namesCp932) {
  // Clearing first makes resize build fresh entries, so no copies or loaded flags carry over from
  // the old names.
  entries_.clear();
  entries_.resize(namesCp932.size());
  for (size_t i = 0; i < namesCp932.size(); ++i) entries_[i].fileName = std::move(namesCp932[i]);
}

void EffectTable::LoadAll(int volume) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // A failed load leaves `loaded` false, so a later call tries that file again.
    if (e.loaded || e.fileName.empty()) continue;
    Load(i, e.copies, volume != 0 ? volume : e.volume);
  }
}

bool EffectTable::Load(size_t entry, int copies, int volume) {
  // An index outside the table throws here, whereas Play returns false for one.
  Entry& e = entries_.at(entry);
  std::optional<std::string> bytes = readFile_(e.fileName);
  if (!bytes) {
    ReportLoadFailure(e.fileName);
    return false;
  }
  WavResult wav = ReadWav(*bytes);
  if (!wav.ok()) {
    if (wav.failure == WavFailure::BadPcmLayout)
      platform::Trace("%s%s", e.fileName.c_str(), platform::Sjis("生成失敗！").c_str());
    const std::string text = WavFailureText(wav.failure, e.fileName);
    if (!text.empty()) platform::ReportAndTrace("%s", text.c_str());
    ReportLoadFailure(e.fileName);
    return false;
  }
  // The copies share the samples, as duplicated sound buffers do.
  auto clip = std::make_shared<const PcmClip>(std::move(wav.clip));
  // The entry is changed only after reading and decoding have succeeded, so a failed reload keeps
  // the copies it had.
  e.voices.clear();
  for (int c = 0; c < std::max(copies, 1); ++c) e.voices.push_back(Copy{mixer_.AddVoice(clip), 0});
  e.nextCopy = 0;
  e.loaded = true;
  if (volume != 0) {
    for (size_t c = 0; c < e.voices.size(); ++c) SetVolume(entry, c, volume, false);
  }
  return true;
}

// Copies are used in turn: with three, the fourth call restarts the first, cutting it off if it
// still sounds.
bool EffectTable::Play(size_t entry, bool* wasPlaying) {
  if (entry >= entries_.size()) return false;
  Entry& e = entries_[entry];
  // Also keeps the modulo below from dividing by zero when there are no copies.
  if (e.nextCopy >= e.voices.size()) return false;
  const int voice = e.voices[e.nextCopy].voice;
  // Must be asked before Restart, which marks the voice as playing.
  if (wasPlaying) *wasPlaying = mixer_.Playing(voice);
  mixer_.Restart(voice);
  e.nextCopy = (e.nextCopy + 1) % e.voices.size();
  return true;
}

int EffectTable::SetVolume(size_t entry, size_t copy, int volume, bool relative) {
  Copy& c = entries_.at(entry).voices.at(copy);
  // The sum is formed in a wider type so that it cannot overflow before clamping: -9500 with -1000
  // added gives -10500, kept at -10000.
  const long long wanted = relative ? static_cast<long long>(c.volume) + volume : volume;
  c.volume = static_cast<int>(std::clamp<long long>(wanted, kLowestVolume, 0));
  mixer_.SetGain(c.voice, GainOfVolume(c.volume));
  return c.volume;
}

void EffectTable::SetAllVolumes(int volume) {
  for (size_t e = 0; e < entries_.size(); ++e)
    for (size_t c = 0; c < entries_[e].voices.size(); ++c) SetVolume(e, c, volume, false);
}

}  // namespace sound
