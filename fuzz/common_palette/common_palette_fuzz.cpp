// Feeds arbitrary bytes to the common palette reader, as the data tool reads
// it (nothing repaired against the project) when the first byte is even and
// as the player does (a small project) when it is odd. Whatever loads must
// write bytes that load again and write the same bytes.
#include <cstddef>
#include <cstdint>

#include "common/fuzz_project.h"
#include "defs/common_palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const flow::FlowReadContext context = fuzz::ContextFor(data[0]);
  fuzz::CheckRoundTrip<defs::CommonPalette>(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
                                            context, defs::LoadCommonPaletteFromBytes);
  return 0;
}
