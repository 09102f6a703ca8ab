// Feeds arbitrary bytes to the stage reader. The first byte picks how: bit 0
// as the player reads (a small project, indices repaired against it) or as
// the data tool does (nothing known of the project); bit 1 with a common
// palette of three entries per list bound or none; bit 2 with the tool's
// audit of repairs. Whatever loads must write bytes that load again and
// write the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_io.h"
#include "defs/read_context.h"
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
  defs::ReadContext context(fuzz::ContextFor(mode));
  context.palettes.Bind(defs::kCommonPalette, CommonOrNone<defs::BlockData>(mode & 2));
  context.palettes.Bind(defs::kCommonPalette, CommonOrNone<defs::CharaData>(mode & 2));
  context.palettes.Bind(defs::kCommonPalette, CommonOrNone<defs::ItemData>(mode & 2));
  std::vector<std::string> notes;
  if (mode & 4) context.notes = &notes;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  fuzz::CheckRoundTrip<defs::StageData>(bytes, context, defs::ReadStageBytes);
  return 0;
}
