// "ステージクリア", "ゲームウエイト" and "アイテムの取得".

#include "play/commands/stage_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/at.h"
#include "defs/common_palette.h"
#include "platform/log.h"
#include "platform/text.h"
#include "play/commands/command_param.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

// Frames of a game wait per unit of its parameter.
constexpr int32_t kFramesPerWaitUnit = 6;

struct NextPart {
  int32_t number = 0;
  std::string file;
};

NextPart NextPartOf(const flow::cFlowCmd& d, int32_t partNumber) {
  switch (ParamOf(d, 0)) {
    case kNextStage:
      return {partNumber + 1, {}};
    case kPartByNumber:
      return {ParamOf(d, 1), {}};
    case kPartByPath:
      if (d.text.empty()) {
        platform::ReportError("%s", (platform::Sjis("ステージファイル ") + d.text +
                                     platform::Sjis(" が不正です。\nステージファイルとして認識できません。"))
                                        .c_str());
        return {partNumber, {}};
      }
      return {partNumber, d.text + "."};
    default:  // kWorldClear
      return {0, {}};
  }
}

// A world-map cell inside a map `size` cells long; kept as given while the
// map's size is not known.
int32_t MapCell(int32_t cell, int32_t size) { return size > 0 ? std::clamp(cell, 0, size - 1) : cell; }

}  // namespace

void RunStageClear(FlowRuntime& rt, Character&, CmdState& cmd) {
  GameWorld& w = rt.world();
  const flow::cFlowCmd& d = *cmd.def;
  StageProgress none;
  StageProgress& p = w.progress != nullptr ? *w.progress : none;
  NextPart next = NextPartOf(d, p.partNumber);
  p.nextPartNumber = next.number;
  p.nextPartFile = std::move(next.file);
  if (ParamOf(d, 2) != 0) {
    p.mapX = MapCell(ParamOf(d, 3), p.mapWidth);
    p.mapY = MapCell(ParamOf(d, 4), p.mapHeight);
    p.mapFacing = 0;
  }
  p.nextStartOn = ParamOf(d, 5) != 0 ? 1 : 0;
  if (p.nextStartOn != 0) {
    p.nextStartX = ParamOf(d, 6);
    p.nextStartY = ParamOf(d, 7);
    const int32_t facing = ParamOf(d, 8);
    const Character* hero = w.Hero1();
    p.nextStartFacing = facing == 2 ? (hero != nullptr ? hero->facing : 0) : (facing == 1 ? 1 : 0);
  }
  w.counters.stageResult = 1;
}

void RunGameWait(FlowRuntime& rt, Character&, CmdState& cmd) {
  GameWorld& w = rt.world();
  const int32_t frames = ParamOf(*cmd.def, 0) * kFramesPerWaitUnit;
  if (w.holder != nullptr) w.holder->HoldForFrames(frames);
}

void RunTakeItem(FlowRuntime& rt, Character&, CmdState& cmd) {
  GameWorld& w = rt.world();
  const flow::cFlowCmd& d = *cmd.def;
  const int32_t table = ParamOf(d, 0);
  Character* hero = w.Hero1();
  if ((table != 0 && table != 1) || hero == nullptr) {
    w.counters.stageResult = 0;
    return;
  }
  const std::vector<defs::ItemData>& items = table == 0 ? defs::GameCommonPalette().items : w.stage.itemPalette;
  const int32_t index = ParamOf(d, 1);
  if (items.empty()) {
    // No entry to fall back on: reported as any bad index, and nothing runs.
    data::ReportBadIndex('V', index, 0, sizeof(defs::ItemData));
    w.counters.stageResult = 0;
    return;
  }
  // A copy: the commands may place items and change the lists.
  std::vector<flow::cFlowCmd> commands = data::At(items, index).commands;
  w.counters.stageResult = rt.RunItemCommands(*hero, commands);
}

}  // namespace play
