// Feeds arbitrary bytes to the flow reader: a data file holding one flow,
// read as the data tool does (nothing repaired or dropped) when the first
// byte is even, as the player does (a small project, test-only flows
// dropped, notes emptied) when it is odd. Whatever loads must write and read
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/record_io.h"
#include "flow/flow_record.h"
#include "flow/read_context.h"

namespace {

flow::ProjectLists SmallProject() {
  flow::ProjectLists lists;
  lists.animations = 3;
  lists.animeSets = 2;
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
  flow::cFlow flow;
  if (!data::LoadDataFromBytes(flow, bytes).ok()) return 0;
  const std::string written = data::SaveDataToBytes(flow);
  flow::cFlow again;
  if (!data::LoadDataFromBytes(again, written).ok()) std::abort();
  if (data::SaveDataToBytes(again) != written) std::abort();
  return 0;
}
