// Plays a few frames of a small stage whose characters, palettes and items
// carry flows made from the fuzzer's bytes. The flows go through the
// player's reader first (written, then read back with a small project), so
// the engine sees what a stored file could give it: any stored value of any
// command, condition, movement or attack record. Nothing may crash, hang or
// read outside its lists.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/fuzz_project.h"
#include "data/record_io.h"
#include "defs/stage_data.h"
#include "flow/cmd_types.h"
#include "flow/flow_enums.h"
#include "flow/flow_record.h"
#include "play/flow/flow_runtime.h"
#include "play/simulation.h"
#include "play/world.h"

namespace {

constexpr int kFrames = 24;
constexpr int kMostFlows = 3;
constexpr int kMostCommands = 6;

// Sets every stored number of `record` from the fuzzer's bytes: half of the
// time a small value (the ones that select kinds and indices), otherwise
// any value of the field's width.
void FillNumbers(data::DataRecord& record, FuzzedDataProvider& p) {
  for (const data::FieldRef& field : record.Fields()) {
    if (!field.ptr) continue;
    for (int32_t i = 0; i < field.count; ++i) {
      uint8_t bytes[8] = {};
      if (p.ConsumeBool()) {
        const int64_t small = p.ConsumeIntegralInRange<int64_t>(-2, 40);
        std::memcpy(bytes, &small, sizeof small);  // little-endian: the low bytes hold the value
        if (small < 0) std::memset(bytes + 1, 0xff, 7);
      } else {
        for (uint8_t& b : bytes) b = p.ConsumeIntegral<uint8_t>();
      }
      if (field.kind == data::NumberKind::Float) {
        const double value = static_cast<double>(p.ConsumeIntegralInRange<int32_t>(-1000, 1000)) / 8;
        std::memcpy(bytes, &value, sizeof value);
      }
      std::memcpy(static_cast<uint8_t*>(field.ptr) + static_cast<size_t>(i) * field.width, bytes, field.width);
    }
  }
}

flow::cFlowCmd MakeCommand(FuzzedDataProvider& p, bool item, int depth);

flow::cFlow MakeFlow(FuzzedDataProvider& p, int depth) {
  flow::cFlow f;
  FillNumbers(f, p);
  if (p.ConsumeBool()) f.trigger = p.ConsumeIntegralInRange<int8_t>(0, 40);
  const int conds = p.ConsumeIntegralInRange(0, 2);
  for (int i = 0; i < conds; ++i) {
    f.conds.emplace_back();
    FillNumbers(f.conds.back(), p);
  }
  const int cmds = p.ConsumeIntegralInRange(1, kMostCommands);
  for (int i = 0; i < cmds; ++i) f.cmds.push_back(MakeCommand(p, false, depth));
  return f;
}

flow::cFlowCmd MakeCommand(FuzzedDataProvider& p, bool item, int depth) {
  flow::cFlowCmd c;
  FillNumbers(c, p);
  c.listKind = item ? 1 : 0;
  // Mostly types of the numbering, sometimes any stored value.
  c.type = p.ConsumeBool() ? p.ConsumeIntegralInRange<int8_t>(0, item ? 25 : flow::kCmdTypeCount - 1)
                           : p.ConsumeIntegral<int8_t>();
  if (p.ConsumeProbability<float>() < 0.7f) c.time = p.ConsumeIntegralInRange<int16_t>(0, 20);
  const int32_t kept = flow::ParamCountOf(c.listKind, c.type);
  c.param.resize(static_cast<size_t>(kept > 0 ? kept : p.ConsumeIntegralInRange(0, 4)));
  for (int32_t& v : c.param) {
    v = p.ConsumeBool() ? p.ConsumeIntegralInRange<int32_t>(-2, 20) : p.ConsumeIntegral<int32_t>();
  }
  if (p.ConsumeBool()) {
    c.move = std::make_unique<flow::cEdMove>();
    FillNumbers(*c.move, p);
  }
  if (p.ConsumeBool()) {
    c.shot = std::make_unique<flow::cEdShot>();
    FillNumbers(*c.shot, p);
  }
  if (p.ConsumeProbability<float>() < 0.2f) {
    c.condList = std::make_unique<flow::cCondList>();
    FillNumbers(*c.condList, p);
  }
  if (depth < 1 && p.ConsumeProbability<float>() < 0.15f) c.flows.push_back(MakeFlow(p, depth + 1));
  return c;
}

// A record as the player reads it from a file: written, then read back
// with the small project (indices repaired, test-only flows dropped).
template <class Record>
bool AsStored(Record& record) {
  const flow::FlowReadContext context = fuzz::ContextFor(1);
  const std::string bytes = data::SaveDataToBytes(record, &context);
  Record read;
  if (!data::LoadDataFromBytes(read, bytes, &context).ok()) return false;
  record = std::move(read);
  return true;
}

std::vector<flow::cFlow> MakeFlows(FuzzedDataProvider& p) {
  std::vector<flow::cFlow> flows;
  const int count = p.ConsumeIntegralInRange(0, kMostFlows);
  for (int i = 0; i < count; ++i) {
    flow::cFlow f = MakeFlow(p, 0);
    if (AsStored(f)) flows.push_back(std::move(f));
  }
  return flows;
}

std::vector<flow::cFlowCmd> MakeItemCommands(FuzzedDataProvider& p) {
  std::vector<flow::cFlowCmd> cmds;
  const int count = p.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < count; ++i) {
    flow::cFlowCmd c = MakeCommand(p, true, 0);
    if (AsStored(c)) cmds.push_back(std::move(c));
  }
  return cmds;
}

defs::Placed<defs::CharaData> PlacedChara(FuzzedDataProvider& p, bool hero, int16_t column) {
  defs::Placed<defs::CharaData> c;
  c.control = hero ? 0 : 1;
  c.graphic = 1;
  c.faction = hero ? 0 : p.ConsumeIntegralInRange<int8_t>(0, 7);
  c.column = column;
  c.row = 6;
  c.heldItem = -1;
  c.flows = MakeFlows(p);
  return c;
}

defs::StageData MakeStage(FuzzedDataProvider& p) {
  defs::StageData stage;
  stage.width = 32;
  stage.height = 12;
  stage.speedLevel = p.ConsumeIntegralInRange(1, 12);
  stage.gravity = 0.4;
  stage.DeriveValues();
  for (int column = 0; column < stage.width; ++column) {
    for (int row = 9; row < stage.height; ++row) {
      defs::Placed<defs::BlockData> block;
      block.column = static_cast<int16_t>(column);
      block.row = static_cast<int16_t>(row);
      block.graphic = 1;
      block.kind = row == 9 ? p.ConsumeIntegralInRange<int8_t>(0, 3) : 1;
      stage.blocks.push_back(block);
    }
  }
  stage.charas.push_back(PlacedChara(p, true, 3));
  const int others = p.ConsumeIntegralInRange(1, 4);
  for (int i = 0; i < others; ++i) stage.charas.push_back(PlacedChara(p, false, static_cast<int16_t>(8 + 5 * i)));
  // What the summons and the item commands find in the stage's palettes.
  for (auto& def : stage.charaPalette) def.flows = MakeFlows(p);
  for (auto& def : stage.itemPalette) def.commands = MakeItemCommands(p);
  defs::Placed<defs::ItemData> item;
  item.column = 5;
  item.row = 8;
  item.graphic = 1;
  item.commands = MakeItemCommands(p);
  stage.items.push_back(item);
  return stage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider p(data, size);
  const uint32_t seed = p.ConsumeIntegral<uint32_t>();
  const defs::StageData stage = MakeStage(p);
  play::GameWorld world;
  play::FlowRuntime flows(world);
  play::Simulation sim(world, flows);
  sim.SetStage(stage, seed);
  for (int frame = 0; frame < kFrames; ++frame) {
    const input::InputWords words{p.ConsumeIntegral<uint16_t>(), p.ConsumeIntegral<uint16_t>()};
    if (sim.PlayFrame(words) == play::FrameEnd::Cleared) break;
  }
  return 0;
}
