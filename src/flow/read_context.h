#pragma once
// What reading flows needs to know about the project besides the bytes.
//
// A command's indices into the project lists (animations, sounds, effects,
// pictures, music, sword types) are repaired when they are read, test-only
// flows are dropped outside test play and flow notes are emptied: all three
// depend on the running game, not on the file. The context is process-wide,
// like the file version: the start-up installs it once, after the databases
// and the project settings are loaded and before any stage or palette is
// read, and it does not change while a file is read.
//
// The default context describes no project: nothing is repaired, dropped or
// emptied, so a file reads back exactly as stored (the data tool, tests).

#include <cstdint>
#include <vector>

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

struct FlowReadContext {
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

void SetFlowReadContext(const FlowReadContext& context);
const FlowReadContext& GetFlowReadContext();

// Installs a context for the lifetime of the object and restores the
// previous one afterwards (tests, the data tool).
class ScopedFlowReadContext {
 public:
  explicit ScopedFlowReadContext(const FlowReadContext& context);
  ~ScopedFlowReadContext();
  ScopedFlowReadContext(const ScopedFlowReadContext&) = delete;
  ScopedFlowReadContext& operator=(const ScopedFlowReadContext&) = delete;

 private:
  FlowReadContext previous_;
};

}  // namespace flow
