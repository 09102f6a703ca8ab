// Feeds arbitrary bytes to the common palette reader, as the data tool reads
// it (nothing repaired against the project) when the first byte is even and
// as the player does (a small project) when it is odd. Whatever loads must
// write bytes that load again and write the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/record_io.h"
#include "defs/common_palette.h"
#include "flow/read_context.h"

namespace {

flow::ProjectLists SmallProject() {
  flow::ProjectLists lists;
  lists.animations = 3;
  lists.animeSets = 2;
  lists.charaBitmaps = 2;
  lists.effects = 4;
  lists.charaEffects = 2;
  lists.screenEffects = 2;
  lists.pictures = 5;
  lists.sounds = 20;
  lists.music = 3;
  lists.swordTimes = {6, 40000};
  return lists;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const flow::ProjectLists lists = SmallProject();
  const flow::FlowReadContext context =
      (data[0] & 1) ? flow::PlayerReadContext(&lists, false, 0) : flow::FlowReadContext{};
  flow::ScopedFlowReadContext scope(context);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  defs::CommonPalette palette;
  if (!defs::LoadCommonPaletteFromBytes(palette, bytes).ok()) return 0;
  const std::string written = data::SaveDataToBytes(palette);
  defs::CommonPalette again;
  if (!defs::LoadCommonPaletteFromBytes(again, written).ok()) std::abort();
  if (data::SaveDataToBytes(again) != written) std::abort();
  return 0;
}
