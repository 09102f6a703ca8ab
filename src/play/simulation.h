#pragma once
// The simulation of a running stage: setting it up from a loaded stage and a
// seed, and one frame of play — the input, the time limit, the per-frame
// flow flags and the S sub-steps in their fixed order. Drawing, menus and
// captions belong to the stage-play scene, which drives this.

#include <cstdint>
#include <string>

#include "defs/stage_data.h"
#include "input/input_record.h"
#include "play/flow_driver.h"
#include "play/items/item_taking.h"
#include "play/world.h"

namespace play {

// How a frame of play ended.
enum class FrameEnd : uint8_t {
  Running,    // go on
  Cleared,    // a stage-clear command ended the stage
  HeroDied,   // hero 1 died in this frame (later frames of its death run on as Running)
  TimeUp,     // the time limit ran out (hero 1 dies of it)
};

class Simulation {
 public:
  Simulation(GameWorld& world, FlowDriver& flows) : world_(world), flows_(flows) {}

  // Sets `stage` up for play: the world takes a copy of it, seeds the random
  // generator with `seed`, builds the map and the axes, places the heroes,
  // the characters and the items, and resets every counter. Throws
  // std::bad_alloc when the block map cannot be allocated.
  void SetStage(const defs::StageData& stage, uint32_t seed);

  // One frame of play with player 1's input words of this frame.
  FrameEnd PlayFrame(input::InputWords words);

  // Masks the buttons until every button has been released (after the pause
  // menu closes).
  void SuppressButtonsUntilReleased() { suppressAfterPause_ = true; }
  // Commands switch hero 1's direction or button input off and on.
  bool directionInputOff = false;
  bool buttonInputOff = false;

  uint32_t randomSeed() const { return randomSeed_; }
  // The sub-steps of a frame in which objects act (all, or the stage's N).
  const std::vector<uint8_t>& subStepMask() const { return subStepMask_; }
  // The input words this frame used (after masking).
  input::InputWords frameInput() const { return frameInput_; }
  const char* lastDeath() const { return lastDeath_; }

 private:
  void PlaceHeroes();
  void BuildSubStepMask();
  bool CountTime();
  // Returns false when the sub-steps of this frame stop.
  bool SubStep(int index, FrameEnd& end);
  // One block character's turn of a sub-step; false when it stops the sub-steps.
  bool StepBlockCharacter(Character& c, bool acting, FrameEnd& end);
  // Kills `c`; true when that ended the stage (`end` then says so).
  bool KillEndsStage(Character& c, FrameEnd& end);
  void RemoveCharacter(Character& c);
  void RemoveDeparted();

  GameWorld& world_;
  FlowDriver& flows_;
  BlockItemEffects blockItems_{world_, flows_};
  uint32_t randomSeed_ = 0;
  std::vector<uint8_t> subStepMask_;
  int32_t secondTick_ = 0;
  bool suppressAfterPause_ = false;
  input::InputWords frameInput_;
  const char* lastDeath_ = nullptr;
};

}  // namespace play
