/*
 * Reads, writes, copies and upgrades flows and their commands, which contain each other: a flow
 * holds commands, and a command may carry flows. Simple fields go through RegisterMembers, nested
 * records and lists through Content. Migrate then lifts older data to the current layout, and
 * Repair adapts it to the running game through the read context. Repair relies on that order,
 * since it interprets types and parameters in their current form.
 */
#include "flow/flow_record.h"

#include "data/byte_stream.h"
#include "flow/cmd_types.h"

namespace flow {
namespace {

// Makes a deep copy, so two commands never share a sub-record; an absent one stays absent.
template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& p) {
  return p ? std::make_unique<T>(*p) : nullptr;
}

// A sub-record stored as an int32 presence flag, then the record when the
// flag is non-zero. A flag of 0 leaves the command without one.
template <class T>
void OptionalRecord(data::ContentVisitor& v, const char* flagName, const char* name, std::unique_ptr<T>& record) {
  // Starts from the record's actual state so that writing stores the right flag; on reading, the
  // stored flag takes its place.
  int32_t present = record ? 1 : 0;
  v.Number(flagName, present);
  if (present == 0) {
    record.reset();
    return;
  }
  // An existing object is reused, and then fields that the file's version lacks keep their earlier
  // values.
  if (!record) record = std::make_unique<T>();
  v.Record(name, *record);
}

}  // namespace

// These four are defined here because the header only declares cFlowCmd before cFlow, and a vector
// of it needs the complete type to copy or destroy its elements.
cFlow::cFlow() = default;
cFlow::cFlow(const cFlow& other) = default;
cFlow& cFlow::operator=(const cFlow& other) = default;
cFlow::~cFlow() = default;

void cFlow::RegisterMembers(uint32_t version) {
  AddMember("flowId", flowId);
  AddMember("group", group);
  AddMember("testOnly", testOnly);
  AddMember("condMode", condMode);
  AddMember("condLatch", condLatch);
  AddMember("trigger", trigger);
  if (version >= 762) AddMember("takeOther", takeOther);
  if (version >= 767) AddMember("takeOtherSlot", takeOtherSlot);
  AddMember("keyGap", keyGap);
  AddMember("keyLevel", keyLevel);
  if (version >= 676) AddString("memo", memo);
}

void cFlow::Content(data::ContentVisitor& v, uint32_t) {
  v.Records("conds", conds);
  v.Records("keys", keys);
  v.Records("cmds", cmds);
}

void cFlow::Read(data::Reader& in) {
  // A refused entry returns without LeaveNested; only a successful one is paired with it, which
  // keeps the depth count right for flows that follow.
  if (!in.EnterNested(kMaxFlowNesting, kFlowsTooDeep)) return;
  DataRecord::Read(in);
  in.LeaveNested();
}

void cFlow::Migrate(uint32_t v) {
  if (v < data::nDataVersion) {
    // Each step expects the numbering left by the one before, so their order must stay. A trigger
    // of 15 in version 131 becomes 16, then 18, then 21, the trigger before the stage.
    if (v <= 131 && trigger >= 11) ++trigger;
    // A group has meaning for trigger 0 only. No renumbering touches 0, so this test holds at any
    // point in the sequence.
    if (v < 163 && trigger != 0) group = 0;
    if (v < 164 && trigger >= 5) trigger = static_cast<int8_t>(trigger + 2);
    if (v < 762 && trigger >= 18) trigger = static_cast<int8_t>(trigger + 3);
  }
}

void cFlow::Repair(const data::ReadContext* context) {
  if (FlowContextOf(context).dropNotes) memo.clear();
}

cFlowCmd::cFlowCmd() = default;

// Written out because unique_ptr cannot be copied. A new field must be added here and in the
// assignment below, or copies silently lose it.
cFlowCmd::cFlowCmd(const cFlowCmd& other)
    : DataRecord(other),
      listKind(other.listKind),
      type(other.type),
      time(other.time),
      timePerClone(other.timePerClone),
      noWait(other.noWait),
      sound(other.sound),
      onScreenSound(other.onScreenSound),
      anime(other.anime),
      text(other.text),
      move(CopyOf(other.move)),
      shot(CopyOf(other.shot)),
      condList(CopyOf(other.condList)),
      flows(other.flows),
      param(other.param) {}

cFlowCmd& cFlowCmd::operator=(const cFlowCmd& other) {
  if (this != &other) {
    // The full copy comes first because `other` may live inside this command's own carried flows,
    // which the moves below destroy. If copying throws, this command is still unchanged.
    cFlowCmd copy(other);
    listKind = copy.listKind;
    type = copy.type;
    time = copy.time;
    timePerClone = copy.timePerClone;
    noWait = copy.noWait;
    sound = copy.sound;
    onScreenSound = copy.onScreenSound;
    anime = copy.anime;
    text = std::move(copy.text);
    move = std::move(copy.move);
    shot = std::move(copy.shot);
    condList = std::move(copy.condList);
    flows = std::move(copy.flows);
    param = std::move(copy.param);
  }
  return *this;
}

cFlowCmd::~cFlowCmd() = default;

int cFlowCmd::FlowType() const { return FlowTypeOf(listKind, type); }

void cFlowCmd::RegisterMembers(uint32_t) {
  AddMember("listKind", listKind);
  AddMember("type", type);
  AddMember("time", time);
  AddMember("timePerClone", timePerClone);
  AddMember("noWait", noWait);
  AddMember("sound", sound);
  AddMember("onScreenSound", onScreenSound);
  AddMember("anime", anime);
  AddString("text", text);
}

void cFlowCmd::Content(data::ContentVisitor& v, uint32_t version) {
  OptionalRecord(v, "hasMove", "move", move);
  OptionalRecord(v, "hasShot", "shot", shot);
  // The reset is limited to reading, so writing in an older layout leaves the condition list in
  // memory intact.
  if (version >= 764) {
    OptionalRecord(v, "hasCondList", "condList", condList);
  } else if (v.Reading()) {
    condList.reset();  // older files store none
  }
  v.Records("flows", flows);
  v.Numbers("param", param);
}

void cFlowCmd::Migrate(uint32_t fileVersion) {
  if (fileVersion < data::nDataVersion) UpgradeCommand(*this, fileVersion);
}

void cFlowCmd::Repair(const data::ReadContext* context) {
  const FlowReadContext& flowContext = FlowContextOf(context);
  // Runs with any context: parameters are resized even without project lists, while index repairs
  // need them.
  NormaliseCommand(*this, flowContext);
  // Filters this command's own list only, not the lists of commands deeper down.
  if (flowContext.dropTestOnly) DropTestOnlyFlows(flows);
}

}  // namespace flow
