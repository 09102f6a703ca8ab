#pragma once
// Stored flows and their commands.
//
// A cFlow is a trigger, a condition list, a key sequence and a list of
// commands. A cFlowCmd owns its optional sub-records (movement, attack and
// summon parameters, a condition list), the flows it carries ("フローの変更")
// and its int32 parameters. Reading brings records of older files to the
// current layout and then cleans them as the running game needs them (see
// flow/read_context.h for what depends on the game).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/record.h"
#include "flow/cond.h"
#include "flow/ed_move.h"
#include "flow/ed_shot.h"
#include "flow/read_context.h"

namespace flow {

class cFlowCmd;

// Carried flows nest (a command carries flows whose commands carry flows).
// No project comes near this depth; a file (or a data-tool document) nesting
// deeper fails with kFlowsTooDeep, so that nothing recursive runs deeper.
inline constexpr int kMaxFlowNesting = 256;
inline constexpr const char* kFlowsTooDeep = "flows nested too deep";

class cFlow : public data::DataRecord {
 public:
  int8_t flowId = 0;  // 0 none, 1 to 26 "A" to "Z"
  int8_t group = 0;   // 0 none, 1 to 26 "a" to "z"; trigger 0 only
  int8_t testOnly = 0;
  int8_t condMode = 0;  // CondMode
  int8_t condLatch = 0;
  int8_t trigger = 0;  // Trigger
  int8_t takeOther = 0;
  int8_t takeOtherSlot = 0;
  int8_t keyGap = 0;
  int8_t keyLevel = 0;
  std::string memo;
  std::vector<cCond> conds;
  std::vector<cKeyCond> keys;
  std::vector<cFlowCmd> cmds;

  cFlow();
  cFlow(const cFlow& other);
  cFlow& operator=(const cFlow& other);
  ~cFlow() override;

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
  // Fails the reader with kFlowsTooDeep when flows nest deeper than
  // kMaxFlowNesting.
  void Read(data::Reader& in) override;
  // Trigger renumbering of older files.
  void Migrate(uint32_t fileVersion) override;
  // The note is emptied when the read context asks for it.
  void Repair(const data::ReadContext* context) override;
};

class cFlowCmd : public data::DataRecord {
 public:
  int8_t listKind = 0;  // 0 flow numbering, else item numbering
  int8_t type = 0;      // CmdType in the numbering of listKind
  int16_t time = 0;     // tenths of a second
  int16_t timePerClone = 0;
  int8_t noWait = 0;
  int16_t sound = 0;
  int8_t onScreenSound = 0;
  int16_t anime = 0;
  std::string text;
  std::unique_ptr<cEdMove> move;
  std::unique_ptr<cEdShot> shot;
  std::unique_ptr<cCondList> condList;
  std::vector<cFlow> flows;  // carried flows ("フローの変更")
  std::vector<int32_t> param;

  cFlowCmd();
  // Copies every field, the text, the parameters and the carried flows; the
  // copy owns copies of the present sub-records.
  cFlowCmd(const cFlowCmd& other);
  cFlowCmd& operator=(const cFlowCmd& other);
  ~cFlowCmd() override;

  // The type in the flow numbering (-1 outside its numbering).
  int FlowType() const;

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
  // Parameter upgrades of older files.
  void Migrate(uint32_t fileVersion) override;
  // The normalisation, then the test-only carried flows are dropped (by the
  // read context).
  void Repair(const data::ReadContext* context) override;
};

// Brings the parameters (and sub-records) of a command read from a file
// older than the current version to the current layout.
void UpgradeCommand(cFlowCmd& cmd, uint32_t fileVersion);

// Cleans a command for the running game: indices the project lists cannot
// satisfy are replaced (when the context knows the lists), parameters are
// resized to what the type keeps, the carried flows are normalised.
void NormaliseCommand(cFlowCmd& cmd, const FlowReadContext& context);
// Normalises every command of the flow.
void NormaliseFlow(cFlow& flow, const FlowReadContext& context);
// Removes every flow marked test-only, keeping the order of the others.
void DropTestOnlyFlows(std::vector<cFlow>& flows);

// Cuts `values` to n or appends zeros up to n.
void ResizeParams(std::vector<int32_t>& values, size_t n);

}  // namespace flow
