// Parameter layouts of older files brought to the current one. The rules are
// keyed by the stored command type number as it stands when the rule runs
// (the renumbering of 734 moves every later rule onto the new numbers), in
// the flow numbering; an item command follows the rule of its type + 15.

#include <algorithm>
#include <iterator>

#include "flow/cmd_types.h"
#include "flow/flow_record.h"

namespace flow {

void ResizeParams(std::vector<int32_t>& values, size_t n) { values.resize(n, 0); }

namespace {

// The parameters with at least n values: a rule that reads a position a
// short list lacks reads it as 0 (the normalisation that follows pads every
// list of these types to at least that length anyway).
std::vector<int32_t>& AtLeast(cFlowCmd& c, size_t n) {
  if (c.param.size() < n) ResizeParams(c.param, n);
  return c.param;
}

// Resize to n, then insert `value` at `at`: the values from `at` move up by
// one and the last is dropped.
void ResizeAndInsert(cFlowCmd& c, size_t n, size_t at, int32_t value) {
  ResizeParams(c.param, n);
  c.param.insert(c.param.begin() + static_cast<std::ptrdiff_t>(at), value);
  c.param.pop_back();
}

void RaiseUpTo(int32_t& value, int32_t limit) {
  if (value < limit) ++value;
}
void RaiseUpTo(int16_t& value, int16_t limit) {
  if (value < limit) ++value;
}

// "ステータスの操作": the statuses from `above` + 1 moved up by one (not for
// the system, subject 2 in the old numbering).
void ShiftStatusParams(cFlowCmd& c, int32_t above) {
  auto& p = AtLeast(c, 14);
  if (p[0] == 0 && p[3] != 2 && p[4] > above) ++p[4];
  if (p[6] == 2 && p[12] != 2 && p[13] > above) ++p[13];
}

struct Rule {
  uint32_t olderThan;
  int flowType;  // -1: any type (the rule tests the type itself)
  void (*apply)(cFlowCmd& c);
};

const Rule kRules[] = {
    {145, kCmdStageClear, [](cFlowCmd& c) { ResizeParams(c.param, 9); }},
    {166, kCmdSound, [](cFlowCmd& c) { ResizeParams(c.param, 2), c.param[1] = 1; }},
    {168, kCmdStatus, [](cFlowCmd& c) { ShiftStatusParams(c, 9); }},
    {189, kCmdSetTarget, [](cFlowCmd& c) { ResizeAndInsert(c, 16, 2, 0); }},
    {194, kCmdScreenEffect, [](cFlowCmd& c) { ResizeAndInsert(c, 15, 6, 1); }},
    {195, kCmdEffect, [](cFlowCmd& c) { ResizeAndInsert(c, 3, 1, 0); }},
    {195, kCmdCharaEffect, [](cFlowCmd& c) { ResizeAndInsert(c, 3, 1, 0); }},
    {203, kCmdSummonChara, [](cFlowCmd& c) { c.param.clear(); }},
    {203, kCmdSummonItem, [](cFlowCmd& c) { c.param.clear(); }},
    {203, kCmdFlowControl, [](cFlowCmd& c) { ResizeParams(c.param, 4); }},
    {203, kCmdStatus, [](cFlowCmd& c) { ShiftStatusParams(c, 4); }},
    {210, kCmdStatus2,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 2);
       if (p[0] != 2 && p[1] > 5) ++p[1];
     }},
    {219, kCmdTakeItem,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 2);
       if (p[0] == 3) RaiseUpTo(p[1], 119);
     }},
    {220, kCmdShot,
     [](cFlowCmd& c) {
       if (c.shot) RaiseUpTo(c.shot->graphic, int16_t{119});
     }},
    {514, kCmdChargeMove,
     [](cFlowCmd& c) {
       if (!c.move) return;
       c.move->angle = 0;
       c.move->anglePerClone = 0;
       c.move->mirrorAngle = 1;
     }},
    {545, kCmdMessage, [](cFlowCmd& c) { ResizeParams(c.param, 18), c.param[10] = 1; }},
    {545, kCmdScreenEffect, [](cFlowCmd& c) { ResizeParams(c.param, 15), c.param[11] = 0; }},
    {546, kCmdMessage,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 11);
       p[10] = p[0] == 0 || p[0] == 7 ? 1 : 0;
     }},
    {547, kCmdMessage,
     [](cFlowCmd& c) {
       ResizeParams(c.param, 18);
       c.param[11] = 0, c.param[12] = 0, c.param[13] = 0, c.param[14] = 1, c.param[15] = 0;
     }},
    {547, kCmdScreenEffect, [](cFlowCmd& c) { ResizeParams(c.param, 15), c.param[12] = 0, c.param[13] = 0; }},
    {556, kCmdMessage, [](cFlowCmd& c) { ResizeParams(c.param, 18), c.param[16] = 1; }},
    {722, kCmdStageClear,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 1);
       if (p[0] > 1) ++p[0];
     }},
    {723, kCmdMessage, [](cFlowCmd& c) { ResizeParams(c.param, 18), c.param[17] = 0; }},
    {723, kCmdScreenEffect, [](cFlowCmd& c) { ResizeParams(c.param, 15), c.param[14] = 0; }},
    {726, kCmdCode, [](cFlowCmd& c) { ResizeParams(c.param, 5), c.param[0] = 11; }},
    {727, kCmdCode,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 2);
       if (p[0] != 11) return;
       for (int32_t n : {1, 2, 3, 13, 14, 15, 16}) {
         if (p[1] > n) ++p[1];
       }
     }},
    {734, -1,
     [](cFlowCmd& c) {
       // "消滅" was inserted as 24.
       const int flowType = c.listKind == 0 ? c.type : (c.type == 0 ? 0 : c.type + kItemTypeOffset);
       if (flowType < kCmdVanish) return;
       ++c.type;
       if (flowType + 1 == kCmdArrange) {
         auto& p = AtLeast(c, 1);
         if (p[0] > 23) ++p[0];
       }
     }},
    {747, kCmdSetTarget,
     [](cFlowCmd& c) { ResizeParams(c.param, 16), c.param[10] = 0, c.param[11] = 1, c.param[14] = 0; }},
    {760, kCmdFlowControl, [](cFlowCmd& c) { ResizeParams(c.param, 4), c.param[3] = 0; }},
    {764, kCmdFlowControl, [](cFlowCmd& c) { c.condList = std::make_unique<cCondList>(); }},
    {767, kCmdTurn,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 1);
       if (p[0] > 3) p[0] += 6;
     }},
    {767, kCmdWarp,
     [](cFlowCmd& c) {
       // The warp targets 2 to 4 were inserted after target 1.
       if (c.move && c.move->mode > 1) c.move->mode = static_cast<int8_t>(c.move->mode + 3);
     }},
    {767, kCmdSetTarget, [](cFlowCmd& c) { ResizeAndInsert(c, 16, 0, 0); }},
    {767, kCmdStatus,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 13);
       if (p[0] == 0 && p[3] > 1) p[3] += 3;
       if (p[6] == 2 && p[12] > 1) p[12] += 3;
     }},
    {767, kCmdStatus2,
     [](cFlowCmd& c) {
       auto& p = AtLeast(c, 1);
       if (p[0] > 1) p[0] += 3;
     }},
};

}  // namespace

void UpgradeCommand(cFlowCmd& cmd, uint32_t fileVersion) {
  for (const Rule& rule : kRules) {
    if (fileVersion >= rule.olderThan) continue;
    if (rule.flowType >= 0 && cmd.FlowType() != rule.flowType) continue;
    rule.apply(cmd);
  }
}

}  // namespace flow
