#pragma once
// The sound-effect table: entries 0–16 are the 17 system sounds of the system
// settings, entry k + 16 is entry k (k ≥ 1) of the sound database. Each entry
// is loaded once into one or more copies (mixer voices) so that an effect can
// overlap itself; playing an entry restarts its next copy.
//
//   sound::EffectTable table(mixer, ReadGameFile);
//   table.SetNames(sound::EffectNames(system.systemSounds, databases.sounds));
//   table.LoadAll(sound::SeVolumeStep(options.seVolume));
//   table.Play(17);                    // window thread

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/media_data.h"
#include "sound/mixer.h"

namespace sound {

inline constexpr int kSystemSoundCount = 17;

// The volume of the option "SE" (0–10) in hundredths of a decibel; values
// outside the range take the nearest step.
int SeVolumeStep(int seVolume);

// The table's file names: the system sounds, then the database's from entry 1.
std::vector<std::string> EffectNames(const std::vector<std::string>& systemSounds,
                                     const std::vector<data::SoundData>& databaseSounds);

class EffectTable {
 public:
  // Reads a file of the game by its stored name; nullopt when it cannot.
  using FileReader = std::function<std::optional<std::string>(const std::string& storedNameCp932)>;

  EffectTable(Mixer& mixer, FileReader readFile);

  // Sizes the table to `names` (every entry unloaded, one copy, volume 0).
  void SetNames(std::vector<std::string> namesCp932);
  // Loads every entry not loaded yet with `volume` (hundredths of a decibel),
  // or the entry's own volume when `volume` is 0. A file that cannot be read
  // leaves its entry silent and is reported; loading goes on.
  void LoadAll(int volume);
  bool Load(size_t entry, int copies, int volume);

  // Restarts the entry's next copy; false when the entry has none (nothing
  // loaded). `wasPlaying` tells whether that copy was still sounding.
  bool Play(size_t entry, bool* wasPlaying = nullptr);
  // Sets one copy's volume, or adds to it when `relative`; the result is
  // kept within -10000…0 and returned.
  int SetVolume(size_t entry, size_t copy, int volume, bool relative);
  // Every copy of every entry.
  void SetAllVolumes(int volume);

  size_t Size() const { return entries_.size(); }
  const std::string& FileName(size_t entry) const { return entries_[entry].fileName; }
  size_t CopyCount(size_t entry) const { return entries_[entry].voices.size(); }
  // The mixer voice of a copy (tests and the log look at it).
  int VoiceOf(size_t entry, size_t copy) const { return entries_[entry].voices[copy].voice; }
  // The size of one entry, for the report of a bad index.
  static constexpr size_t EntryBytes();

 private:
  struct Copy {
    int voice = 0;
    int volume = 0;
  };
  struct Entry {
    std::string fileName;
    int copies = 1;
    int volume = 0;
    bool loaded = false;
    std::vector<Copy> voices;
    size_t nextCopy = 0;
  };

  Mixer& mixer_;
  FileReader readFile_;
  std::vector<Entry> entries_;
};

constexpr size_t EffectTable::EntryBytes() { return sizeof(Entry); }

}  // namespace sound
