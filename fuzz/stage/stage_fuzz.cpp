// Feeds arbitrary bytes to the stage reader. The first byte picks how: bit 0
// as the player reads (a small project, indices repaired against it) or as
// the data tool does (nothing known of the project); bit 1 with a common
// palette of three entries per list bound or none; bit 2 with the tool's
// audit of repairs. Whatever loads must write bytes that load again and
// write the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_io.h"
#include "defs/palette_link.h"
#include "defs/stage_audit.h"
#include "defs/stage_file.h"
#include "common/fuzz_project.h"

namespace {

template <class T>
const std::vector<T>* CommonOrNone(bool bound) {
  static const std::vector<T> common(3);
  return bound ? &common : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  flow::ScopedFlowReadContext scope(fuzz::ContextFor(mode));
  defs::ScopedPalette<defs::BlockData> blocks(defs::kCommonPalette, CommonOrNone<defs::BlockData>(mode & 2));
  defs::ScopedPalette<defs::CharaData> charas(defs::kCommonPalette, CommonOrNone<defs::CharaData>(mode & 2));
  defs::ScopedPalette<defs::ItemData> items(defs::kCommonPalette, CommonOrNone<defs::ItemData>(mode & 2));
  std::vector<std::string> notes;
  std::optional<defs::ScopedStageAudit> audit;
  if (mode & 4) audit.emplace(notes);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  fuzz::CheckRoundTrip<defs::StageData>(bytes, defs::ReadStageBytes);
  return 0;
}
