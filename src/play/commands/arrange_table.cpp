/*
 * Finds the field of a command that an arrangement's position number stands for, together with the
 * range its value has to keep. ArrangeFieldOf sorts the command type into moves, shots and
 * summons, or plain parameters, builds that type's list of targets and lets Pick choose from it. A
 * position is simply an index into that list, so the order of the push_back calls and table
 * entries is the numbering itself. Targets point into the command, which the caller then reads and
 * changes through Get and Set.
 */
#include "play/commands/arrange_table.h"

#include <array>
#include <optional>
#include <vector>

namespace play {
namespace {

using flow::cEdMove;
using flow::cEdShot;
using flow::StatusRange;

constexpr StatusRange kDots{-640, 640};
constexpr StatusRange kAngle{-7200, 7200};
constexpr StatusRange kFaction{0, 7};
constexpr StatusRange kSpeed{-200, 200};
constexpr StatusRange kPower{-999999, 999999};
constexpr StatusRange kImpact{-20, 20};
constexpr StatusRange kCount{1, 127};
constexpr StatusRange kSummonLife{1, 9999};
constexpr StatusRange kScreenDots{-999, 999};
constexpr StatusRange kStageBlocks{0, 511};
constexpr StatusRange kScale{1, 1000};

// The overload taken follows the field's declared type and sets just the pointer of that width.
// Get and Set rely on the other two staying null.
ArrangeTarget Field(int32_t& v, StatusRange r) { return {&v, nullptr, nullptr, r}; }
ArrangeTarget Field(int16_t& v, StatusRange r) { return {nullptr, &v, nullptr, r}; }
ArrangeTarget Field(int8_t& v, StatusRange r) { return {nullptr, nullptr, &v, r}; }

// The ranges of a formation's own parameters ("フォーメーション固有1" to 3),
// by formation; a formation without the parameter has none.
std::optional<StatusRange> FormationRange(int formation, int i) {
  using Row = std::array<std::optional<StatusRange>, 3>;
  // The row is the formation number and the column the parameter, so rows must keep the order of
  // the formation numbers. Formation 3, parameter 1 gives 1 to 50.
  static const std::array<Row, 6> kRanges = {{
      {StatusRange{0, 40}, std::nullopt, std::nullopt},            // "直進A"
      {StatusRange{0, 40}, std::nullopt, std::nullopt},            // "直進B"
      {StatusRange{0, 180}, std::nullopt, std::nullopt},           // "拡散"
      {StatusRange{0, 40}, StatusRange{1, 50}, StatusRange{0, 40}},  // "落雷"
      {std::nullopt, std::nullopt, std::nullopt},                  // "爆発"
      {StatusRange{0, 40}, std::nullopt, std::nullopt},            // "包囲"
  }};
  // An unknown formation is treated like one without parameters. Only the formation is checked; i
  // must be 0 to 2, as the loop in AddFormationParams ensures.
  if (formation < 0 || formation >= static_cast<int>(kRanges.size())) return std::nullopt;
  return kRanges[static_cast<size_t>(formation)][static_cast<size_t>(i)];
}

// The ranges of a shot movement type's own parameters ("移動タイプ固有1" to 3).
std::optional<StatusRange> MoveTypeRange(int moveType, int i) {
  using Row = std::array<std::optional<StatusRange>, 3>;
  constexpr StatusRange kTurn{0, 40};
  constexpr StatusRange kHomingEnd{0, 999};
  // Indexed by the movement type's number like the formation table. Types 5 and 7 have equal rows
  // but need one each, or the types after them would read the wrong ranges.
  static const std::array<Row, 10> kRanges = {{
      {std::nullopt, std::nullopt, std::nullopt},         // "直進"
      {kTurn, std::nullopt, std::nullopt},                // "主人公を狙う"
      {kTurn, kFaction, std::nullopt},                    // "近いキャラを狙う"
      {kTurn, std::nullopt, std::nullopt},                // "ターゲットを狙う"
      {kTurn, kHomingEnd, std::nullopt},                  // "主人公へ誘導"
      {kTurn, kHomingEnd, kFaction},                      // "近いキャラへ誘導" (target dies: stop)
      {kTurn, kHomingEnd, std::nullopt},                  // "ターゲットへ誘導"
      {kTurn, kHomingEnd, kFaction},                      // "近いキャラへ誘導" (target dies: change)
      {StatusRange{0, 100}, StatusRange{0, 100}, StatusRange{0, 359}},  // "ウェーブ"
      {kTurn, std::nullopt, std::nullopt},                // "落下"
  }};
  if (moveType < 0 || moveType >= static_cast<int>(kRanges.size())) return std::nullopt;
  return kRanges[static_cast<size_t>(moveType)][static_cast<size_t>(i)];
}

// A target whose pointers are all unset: the position exists for the type
// but this command has no such field.
ArrangeTarget Absent() { return {}; }

// Adds three entries whatever the formation is. An unused parameter becomes an absent target
// instead of being left out, so that the positions after it stay the same for every formation.
void AddFormationParams(std::vector<ArrangeTarget>& out, cEdShot& s) {
  for (int i = 0; i < 3; ++i) {
    const auto range = FormationRange(s.formation, i);
    out.push_back(range ? Field(s.formationParam[static_cast<size_t>(i)], *range) : Absent());
  }
}

// Each axis gives its Bl value and then its Dot value. These are positions 0 to 3 of a linear or
// charge move, but 2 to 5 of a homing move, where two radius values come first.
void AddMoveTargets(std::vector<ArrangeTarget>& out, cEdMove& m) {
  out.push_back(Field(m.targetXBl, kDots));
  out.push_back(Field(m.targetXDot, kDots));
  out.push_back(Field(m.targetYBl, kDots));
  out.push_back(Field(m.targetYDot, kDots));
}

std::vector<ArrangeTarget> MovePositions(int type, cEdMove& m) {
  std::vector<ArrangeTarget> out;
  switch (type) {
    case flow::kCmdLinearMove:
    case flow::kCmdChargeMove:
      AddMoveTargets(out, m);
      out.push_back(Field(m.angle, kAngle));
      out.push_back(Field(m.anglePerClone, kAngle));
      break;
    case flow::kCmdHomingMove:
      out.push_back(Field(m.radius, {0, 10}));
      out.push_back(Field(m.radiusPerClone, {0, 10}));
      AddMoveTargets(out, m);
      break;
    case flow::kCmdWarp:
      out.push_back(Field(m.distance, {0, 64}));
      out.push_back(Field(m.distancePerClone, {-40, 40}));
      // Not AddMoveTargets, because a warp numbers both Bl values before both Dot values: position
      // 3 is targetYBl here and targetXDot in a homing move.
      out.push_back(Field(m.targetXBl, kDots));
      out.push_back(Field(m.targetYBl, kDots));
      out.push_back(Field(m.targetXDot, kDots));
      out.push_back(Field(m.targetYDot, kDots));
      break;
    default: break;
  }
  return out;
}

// Inserting or removing an entry renumbers all positions after it and so changes what stored
// arrangements refer to. For a shot, graphic and z are 0 and 1, the formation's parameters 2 to 4,
// and count is 5.
std::vector<ArrangeTarget> ShotPositions(int type, cEdShot& s) {
  std::vector<ArrangeTarget> out;
  switch (type) {
    case flow::kCmdShot:
      out.push_back(Field(s.graphic, {1, 120}));
      out.push_back(Field(s.z, {0, 7}));
      AddFormationParams(out, s);
      out.push_back(Field(s.count, kCount));
      out.push_back(Field(s.clones, {0, 20}));
      out.push_back(Field(s.angle, kAngle));
      out.push_back(Field(s.anglePerClone, kAngle));
      out.push_back(Field(s.spread, {0, 180}));
      out.push_back(Field(s.offsetX, kDots));
      out.push_back(Field(s.offsetXPerClone, kDots));
      out.push_back(Field(s.offsetY, kDots));
      out.push_back(Field(s.offsetYPerClone, kDots));
      out.push_back(Field(s.faction, kFaction));
      for (int i = 0; i < 3; ++i) {
        // The range is chosen by the command's movement type at the time of the lookup. As with
        // formations, a parameter the type lacks still takes its place, so speed is position 18
        // for every type.
        const auto range = MoveTypeRange(s.moveType, i);
        out.push_back(range ? Field(s.moveParam[static_cast<size_t>(i)], *range) : Absent());
      }
      out.push_back(Field(s.speed, kSpeed));
      out.push_back(Field(s.speedPerClone, kSpeed));
      out.push_back(Field(s.accel, kSpeed));
      out.push_back(Field(s.accelPerClone, kSpeed));
      out.push_back(Field(s.range, {0, 64}));
      out.push_back(Field(s.rangePerClone, {-40, 40}));
      out.push_back(Field(s.life, {1, 999}));
      out.push_back(Field(s.lifePerClone, {-99, 99}));
      out.push_back(Field(s.vanish, {1, 9}));
      out.push_back(Field(s.power, kPower));
      out.push_back(Field(s.impact, kImpact));
      break;
    case flow::kCmdSword:
      out.push_back(Field(s.faction, kFaction));
      out.push_back(Field(s.z, {0, 7}));
      out.push_back(Field(s.power, kPower));
      out.push_back(Field(s.impact, kImpact));
      break;
    case flow::kCmdSummonBlock:
    case flow::kCmdSummonChara:
    case flow::kCmdSummonItem:
      // Summons share one list with optional entries in front, so the same field has different
      // positions: count is 3 for a block, 4 for an item and 5 for a character. The range field is
      // held to 1 to 9999 here, not to a shot's 0 to 64.
      if (type != flow::kCmdSummonBlock) out.push_back(Field(s.range, kSummonLife));
      if (type == flow::kCmdSummonChara) out.push_back(Field(s.faction, kFaction));
      AddFormationParams(out, s);
      out.push_back(Field(s.count, kCount));
      out.push_back(Field(s.offsetX, kDots));
      out.push_back(Field(s.offsetY, kDots));
      break;
    default: break;
  }
  return out;
}

// One arrangeable plain parameter: its index in the command's parameter list and the range of its
// value.
struct ParamPosition {
  size_t index;
  StatusRange range;
};

// The types whose arrangeable values are plain parameters.
std::vector<ParamPosition> ParamPositions(int type) {
  // The place in the list is the position, the first number the parameter it leads to. For a
  // message, position 0 is parameter 13 and position 1 is parameter 1. A type that gets an empty
  // list counts as not arrangeable.
  switch (type) {
    case flow::kCmdStageClear:
      return {{1, {1, 99}}, {3, {0, 999}}, {4, {0, 999}}, {6, {0, 999}}, {7, {0, 999}}};
    case flow::kCmdMessage:
      return {{13, {0, 999}}, {1, {0, 20}}, {2, {0, 15}}, {3, kScreenDots}, {4, kScreenDots}};
    case flow::kCmdSetTarget: return {{2, kFaction}, {10, {0, 99}}, {13, kPower}};
    case flow::kCmdStatus: return {{8, kPower}, {9, kPower}};
    case flow::kCmdVanish: return {{1, kFaction}};
    case flow::kCmdGraphic: return {{1, {1, 119}}, {2, kScreenDots}};
    case flow::kCmdEffect:
      return {{2, kStageBlocks}, {3, kStageBlocks}, {4, kScreenDots}, {5, kScreenDots}, {6, kScale}};
    case flow::kCmdPicture:
      return {{0, {0, 999}}, {2, kStageBlocks}, {3, kStageBlocks}, {4, kScreenDots}, {5, kScreenDots}, {7, kScale}};
    case flow::kCmdScreenColour: return {{0, {0, 255}}, {1, {0, 255}}, {2, {0, 255}}, {3, {0, 100}}};
    case flow::kCmdBackground: return {{0, {1, 8}}};
    default: return {};
  }
}

bool IsMoveType(int type) {
  return type == flow::kCmdLinearMove || type == flow::kCmdChargeMove || type == flow::kCmdHomingMove ||
         type == flow::kCmdWarp;
}

// Takes the whole span of type numbers from shot to item summon. A number in it without a case in
// ShotPositions gets an empty list, and so NotFound.
bool IsShotType(int type) { return type >= flow::kCmdShot && type <= flow::kCmdSummonItem; }

ArrangeResult Pick(const std::vector<ArrangeTarget>& positions, int32_t position) {
  // The negative test has to come before the cast, which would turn -1 into a huge index.
  if (position < 0 || static_cast<size_t>(position) >= positions.size()) return {ArrangeLookup::NotFound, {}};
  const ArrangeTarget& t = positions[static_cast<size_t>(position)];
  // An absent target looks to the caller just like a position past the end, so a Found result has
  // a pointer set.
  if (t.i32 == nullptr && t.i16 == nullptr && t.i8 == nullptr) return {ArrangeLookup::NotFound, {}};
  // The target is copied out, because the list it comes from is a temporary of the caller; its
  // pointer leads into the command and stays usable as long as that field does.
  return {ArrangeLookup::Found, t};
}

}  // namespace

// Widened to 64 bits, so the caller can calculate past the field's own limits before the result is
// stored. A target without a pointer reads as 0.
int64_t ArrangeTarget::Get() const {
  if (i32 != nullptr) return *i32;
  if (i16 != nullptr) return *i16;
  return i8 != nullptr ? *i8 : 0;
}

// The casts narrow without a check, so the value must already fit the field: an int8_t holds 127,
// but 128 would come out as -128. Without a pointer nothing is written.
void ArrangeTarget::Set(int64_t value) const {
  if (i32 != nullptr) *i32 = static_cast<int32_t>(value);
  if (i16 != nullptr) *i16 = static_cast<int16_t>(value);
  if (i8 != nullptr) *i8 = static_cast<int8_t>(value);
}

ArrangeResult ArrangeFieldOf(flow::cFlowCmd& cmd, int flowType, int32_t position) {
  // These moves get their own result, whatever the position, because the caller reports a bad
  // index for it, while NotFound and NotArrangeable are passed over silently.
  if (flowType == flow::kCmdGroundTurnMove || flowType == flow::kCmdCircleMove ||
      flowType == flow::kCmdAvoidOffscreenMove) {
    return {ArrangeLookup::Unaddressable, {}};
  }
  if (IsMoveType(flowType)) {
    // The move data is optional; without it there is no field to point to, and the dereference
    // below must not be reached.
    if (!cmd.move) return {ArrangeLookup::NotFound, {}};
    return Pick(MovePositions(flowType, *cmd.move), position);
  }
  if (IsShotType(flowType)) {
    if (!cmd.shot) return {ArrangeLookup::NotFound, {}};
    return Pick(ShotPositions(flowType, *cmd.shot), position);
  }
  const std::vector<ParamPosition> params = ParamPositions(flowType);
  // Decided before the position is looked at, so that a type without arrangeable parameters is
  // told apart from a wrong position.
  if (params.empty()) return {ArrangeLookup::NotArrangeable, {}};
  std::vector<ArrangeTarget> positions;
  for (const ParamPosition& p : params) {
    // A parameter list that is too short gives an absent target, which keeps the numbering. A
    // picture command with five parameters still offers positions 0 to 3, while 4 and 5, meant for
    // parameters 5 and 7, are not found.
    positions.push_back(p.index < cmd.param.size() ? Field(cmd.param[p.index], p.range) : Absent());
  }
  return Pick(positions, position);
}

}  // namespace play
