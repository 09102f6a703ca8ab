#pragma once
// The table of command types, indexed by the stored type number in the flow
// numbering: label, the number of parameters a command of the type keeps,
// and the project list that its param[0] names.

#include <cstdint>

#include "flow/flow_enums.h"

namespace flow {

// The project list that param[0] of a command indexes (repaired on reading).
enum class ParamList : uint8_t {
  None,
  Animations,
  AnimeSets,
  Effects,
  CharaEffects,
  ScreenEffects,
  Pictures,
  Sounds,
  Music,
};

struct CmdTypeInfo {
  const char* label;   // UTF-8
  int32_t paramCount;  // parameters kept in the flow numbering
  ParamList param0List;
};

extern const CmdTypeInfo kCmdTypes[kCmdTypeCount];

// The flow-numbering type of a stored (listKind, type) pair, or -1 when the
// type is outside its numbering. Item type 0 is no command (flow type 0).
int FlowTypeOf(int8_t listKind, int8_t type);
// The stored type for a flow-numbering type in the numbering of `listKind`.
int8_t StoredTypeOf(int8_t listKind, int flowType);
// The parameters kept by a command of that stored type, or -1 for a type
// outside its numbering (its parameters are then left as they are).
int32_t ParamCountOf(int8_t listKind, int8_t type);
// UTF-8 label of a stored type ("" outside its numbering).
const char* CmdLabelOf(int8_t listKind, int8_t type);

}  // namespace flow
