// Feeds arbitrary bytes to the System.dat loader, at every data version the
// header names. Whatever loads must hold every entry the system reads, and
// must write and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/system_data.h"
#include "data/system_data_load.h"

namespace {

// Sizes are lower bounds, so a file with longer lists passes. Lists that run in parallel share one
// count, as the mode lives, their flags and the mode rankings do.
void CheckSizes(const data::SystemData& s) {
  using S = data::SystemData;
  const bool ok = s.carryFlags.size() >= S::kCarryFlagCount && s.carryFlags2.size() >= S::kCarryFlagCount &&
                  s.statusWindowItems.size() >= S::kStatusItemCount && s.modeLives.size() >= S::kModeCount &&
                  s.modeLivesFlags.size() >= S::kModeCount && s.modeRankings.size() >= S::kModeCount &&
                  s.messages.size() >= S::kMessageCount && s.systemSounds.size() >= S::kSystemSoundCount &&
                  s.screenMusic.size() >= S::kScreenMusicCount &&
                  s.screenMusicFlags.size() >= S::kScreenMusicCount && s.titleMenu.size() >= S::kTitleMenuCount &&
                  s.mapMenu.size() >= S::kMapMenuCount && s.optionMenu.size() >= S::kOptionMenuCount &&
                  s.rankingModeTexts.size() >= S::kRankingModeCount && s.configKeys.size() >= S::kConfigKeyCount;
  if (!ok) std::abort();
  // Each ranking holds a genre list of its own, which the size of the outer list says nothing
  // about.
  for (const data::ModeRanking& r : s.modeRankings) {
    if (r.genreFlags.size() < S::kGenreCount) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  data::SystemData system;
  if (!data::LoadSystemDataFromBytes(system, input).ok()) return 0;
  // Checked before the keys are built and the data is written, so a short list aborts here and not
  // at some later use.
  CheckSizes(system);
  (void)data::SystemIniKeys(system);
  // This output, not the input, is the reference for the second pass: it must load again and give
  // identical bytes, while the fuzzer's input may differ from it.
  const std::string written = data::SaveDataToBytes(system);
  data::SystemData again;
  if (!data::LoadSystemDataFromBytes(again, written).ok()) std::abort();
  if (data::SaveDataToBytes(again) != written) std::abort();
  return 0;
}
