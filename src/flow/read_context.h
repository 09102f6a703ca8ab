#pragma once
// What reading flows needs to know about the project besides the bytes.
//
// A command's indices into the project lists (animations, sounds, effects,
// pictures, music, sword types) are repaired when they are read, test-only
// flows are dropped outside test play and flow notes are emptied: all three
// depend on the running game, not on the file. Whoever starts a read passes
// the context to the Reader (data/read_context.h); the records find it there.
//
// The default context describes no project: nothing is repaired, dropped or
// emptied, so a file reads back exactly as stored (the data tool, tests).

#include <cstdint>
#include <vector>

#include "data/read_context.h"

namespace flow {

// Sizes of the project lists that commands and definitions index.
struct ProjectLists {
  int32_t animations = 0;     // the anime list
  int32_t animeSets = 0;      // animation sets
  int32_t charaBitmaps = 0;   // dedicated character bitmaps
  int32_t effects = 0;
  int32_t charaEffects = 0;
  int32_t screenEffects = 0;
  int32_t pictures = 0;
  int32_t sounds = 0;         // the sound-effect list of a command's `sound`
  int32_t music = 0;
  // One entry per sword type: the sum of the frame times of its frames
  // (tenths of a second). Its size is the number of sword types.
  std::vector<int64_t> swordTimes;
};

class FlowReadContext : public data::ReadContext {
 public:
  // Set: indices into the project lists are repaired on reading.
  const ProjectLists* lists = nullptr;
  // Flows marked test-only are removed (the player outside test play).
  bool dropTestOnly = false;
  // Flow notes are emptied (the player keeps none).
  bool dropNotes = false;
};

// The player's context: lists from the databases; test-only flows kept when
// the editor started a test play or the project setting 7 is non-zero.
// `lists` must outlive every read.
FlowReadContext PlayerReadContext(const ProjectLists* lists, bool launchedByEditor, int32_t systemSetting7);

// The flow part of a read's context: the context itself when it has one,
// else the default context (no project).
const FlowReadContext& FlowContextOf(const data::ReadContext* context);

}  // namespace flow
