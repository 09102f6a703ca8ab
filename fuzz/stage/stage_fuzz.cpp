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

template <class T>
const std::vector<T>* CommonOrNone(bool bound) {
  static const std::vector<T> common(3);
  return bound ? &common : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const flow::ProjectLists lists = SmallProject();
  const uint8_t mode = data[0];
  const flow::FlowReadContext context =
      (mode & 1) ? flow::PlayerReadContext(&lists, false, 0) : flow::FlowReadContext{};
  flow::ScopedFlowReadContext scope(context);
  defs::ScopedPalette<defs::BlockData> blocks(defs::kCommonPalette, CommonOrNone<defs::BlockData>(mode & 2));
  defs::ScopedPalette<defs::CharaData> charas(defs::kCommonPalette, CommonOrNone<defs::CharaData>(mode & 2));
  defs::ScopedPalette<defs::ItemData> items(defs::kCommonPalette, CommonOrNone<defs::ItemData>(mode & 2));
  std::vector<std::string> notes;
  std::optional<defs::ScopedStageAudit> audit;
  if (mode & 4) audit.emplace(notes);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  defs::StageData stage;
  if (!defs::ReadStageBytes(stage, bytes).ok()) return 0;
  const std::string written = data::SaveDataToBytes(stage);
  defs::StageData again;
  if (!defs::ReadStageBytes(again, written).ok()) std::abort();
  if (data::SaveDataToBytes(again) != written) std::abort();
  return 0;
}
