#pragma once
// The flow side of a live character: its own copy of its flows with their
// run states, the target slots, the flow groups, the animation plays of its
// flows, the character variables, and the statuses that flows read and
// commands change.
//
// Each FlowState owns its copy of the flow, so that a flow and its run state
// stay at one address while flows are added, replaced or deleted around them.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "flow/flow_record.h"
#include "play/anime/anime_player.h"
#include "play/flow/summon_link.h"

namespace play {

struct Character;

inline constexpr int kTargetSlots = 4;
inline constexpr int kFlowGroups = 27;  // 1..26, 0 unused

// What a command's executor keeps between sub-steps; cleared when the
// command starts.
struct CmdScratch {
  bool started = false;    // the first sub-step has run
  int32_t subSteps = 0;    // sub-steps run so far
  double vx = 0;           // velocity of the move, dots per sub-step
  double vy = 0;
  double angle = 0;        // resolved angle, degrees
  double targetX = 0;      // resolved target offset, dots
  double targetY = 0;
  int32_t facingRequest = 0;  // 0 none, 1 left, 2 right
  int32_t lastFacing = -1;    // facing at the end of the previous sub-step
  double phaseX = 0;          // "円移動": degrees × S
  double phaseY = 0;
  std::deque<std::pair<double, double>> samples;  // "誘導移動": sampled target centres
  bool jumped = false;        // "ジャンプ": this run has started its jump
  bool gaveUp = false;        // "ジャンプ": not ready and not waiting
  int32_t jumpWait = 0;       // "ジャンプ": sub-steps waited
  int64_t lastFrame = -1;     // "向き変更": the frame it last acted in
};

// Values fixed when the flow is installed (the preparation steps).
struct CmdPrepared {
  double speed = 0;          // dots per sub-step
  double inertiaLimit = 0;   // dots per sub-step
  int32_t turn = 0;          // "円移動": turn code after mirroring
  double radius = 0;         // "円移動": dots
  double startPhase = 0;     // "円移動": degrees × S
  double omega = 0;          // "円移動": degrees per sub-step
  int32_t homingDelay = 0;   // "誘導移動": sub-steps
  double jumpVelocity = 0;   // "ジャンプ": dots per sub-step (negative)
};

struct CmdState {
  flow::cFlowCmd* def = nullptr;  // in the owning FlowState's flow
  int32_t index = 0;              // position in the flow
  bool done = false;
  int32_t duration = 0;   // sub-steps
  int32_t remaining = 0;  // sub-steps left; 0 before it has started
  CmdPrepared prepared;
  CmdScratch scratch;
};

// An animation lead-in planned when the flow is installed: the play starts
// `startSubStep` sub-steps after the flow starts, its first `skipFrames`
// frames skipped, so that it ends when command `cmdIndex` starts.
struct PlannedLeadIn {
  int32_t cmdIndex = 0;
  int32_t anime = 0;
  int32_t startSubStep = 0;
  int32_t skipFrames = 0;
  int32_t commandStart = 0;  // sub-steps after the flow starts
};

// The five parameters of an "アレンジ": the command type it aims at (flow
// numbering), the arrange position, the operator, and the operand's
// variable kind (0 common, 1 stage, 2 the character's own) and index.
struct Arrangement {
  int32_t type = 0;
  int32_t position = 0;
  int32_t op = 0;
  int32_t variableKind = 0;
  int32_t variableIndex = 0;
};

struct alignas(64) FlowState {
  // First what firing a trigger and stepping read in every sub-step: with
  // the start of the flow's copy, which holds its trigger, two cache lines.
  bool running = false;
  bool paused = false;
  bool frozen = false;
  bool startedNow = false;
  bool offered = false;
  bool breakStep = false;
  bool messageHeld = false;
  bool deleteMark = false;
  bool condLatched = false;
  bool keyWasTrue = false;
  bool keyNow = false;
  int32_t cursor = 0;
  int32_t elapsed = 0;  // sub-steps since the flow started (lead-in schedule)
  int32_t steps = 0;
  int32_t startInput = 0;
  std::vector<CmdState> cmds;
  std::vector<PlannedLeadIn> leadIns;
  flow::cFlow def;  // the character's own copy
  int32_t index = 0;
  int32_t serial = 0;
  std::vector<Arrangement> arrangements;  // pending, for the next command that starts
};

// An animation play started on behalf of a flow: a lead-in counts the frames
// left until its command starts; a play of "アニメの実行" counts 0.
struct FlowAnimePlay {
  AnimePlayer player;
  int32_t serial = 0;
  int32_t countdown = 0;
  bool leadIn = false;
  bool paused = false;
};

// A character whose target slot points at this one.
struct TargetHolder {
  Character* holder = nullptr;
  int32_t slot = 0;
  bool operator==(const TargetHolder&) const = default;
};

// The statuses that conditions read and status commands change, beside the
// ones the physics keeps (HP and SP live in Character). The ones every
// sub-step reads come first.
struct CharacterStatus {
  bool inView = false;      // has come into view (computer characters)
  bool sideContact = false; // a block character's side stopped it
  bool screenFixedX = false;  // pinned to a screen position this sub-step
  bool screenFixedY = false;
  int32_t invincibility = 0;
  int32_t lastBlockSide = 0;  // side of the last horizontal block hit: 0 left, 1 right
  int32_t charaId = 0;
  int32_t z = 0;
  int32_t mark = 0;
  int32_t sight = 0;  // hbl, heroes only
  int32_t tacklePower = 0;
  int32_t tackleImpact = 0;
  int32_t defence = 0;
  int32_t stopEase = 0;
  int32_t score = 0;
  int32_t transparent = 0;
  int32_t facingFixed = 0;  // "向き固定"
  int32_t startFacing = 0;  // the facing its definition creates it with
  double placedLeft = 0;    // its placement position (the box's top-left)
  double placedTop = 0;
  double riddenCarrierLeftBefore = 0;  // carrier's left when the riding was last updated
  int32_t inputSlot = 0;      // the player input it is bound to
};

struct CharacterFlows {
  // First what stepping the flows reads in every sub-step.
  std::vector<std::unique_ptr<FlowState>> states;  // the flows, in order
  // Flows replaced while the character's own flows were being stepped: kept
  // alive until that pass ends, since the pass may still hold one.
  std::vector<std::unique_ptr<FlowState>> retired;
  bool stepping = false;  // its flows are being stepped now
  bool movedByCommand = false;  // a command moved it in this sub-step
  bool deletePending = false;
  bool groupEndedAny = false;
  AnimePlayer basePlayer;
  CharacterStatus status;

  std::array<Character*, kTargetSlots> targets{};
  std::vector<TargetHolder> holders;  // slots of others that point here
  std::array<bool, kFlowGroups> groupRunning{};
  std::array<bool, kFlowGroups> groupStarted{};
  std::array<bool, kFlowGroups> groupEnded{};
  int32_t nextFlowSerial = 0;
  std::vector<FlowAnimePlay> flowAnimes;
  std::vector<int32_t> charVars;
  int32_t clone = 0;
  // The arrangements an item's commands made, for its next command.
  std::vector<Arrangement> itemArrangements;
  SummonLink summon;
};

}  // namespace play
