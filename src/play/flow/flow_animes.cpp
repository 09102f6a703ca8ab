// Command animations: the lead-ins planned when a flow is installed, entered
// when the flow reaches them, and the choice of the cell to draw.

#include "play/flow/flow_animes.h"

#include <algorithm>
#include <limits>

#include "play/character.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

// Frames of an animation before its loop starts.
int32_t LeadFrames(const data::AnimeData& anime) {
  int64_t tenths = 0;
  for (const data::AnimeFrame& frame : anime.frames) {
    if (frame.loopStart != 0) break;
    tenths += frame.time;
  }
  // Frame times are in tenths of a second and a tenth is 6 frames: times 2 and 3 before the loop
  // frame give 30. Without a loop frame the whole animation counts. The clamp keeps odd data
  // within int32_t.
  return static_cast<int32_t>(std::clamp<int64_t>(tenths * 6, 0, std::numeric_limits<int32_t>::max() / 64));
}

}  // namespace

// Schedules each lead-in to end as its command starts. T is the command's start, F the lead-in's
// length, both in sub-steps. With S = 4 and a lead-in of 30 frames, F is 120: a command at T = 200
// gets startSubStep 80.
void FlowRuntime::PlanLeadIns(FlowState& r) {
  r.leadIns.clear();
  if (resources_.animes == nullptr) return;
  const int32_t S = world_.speed.subSteps;
  for (size_t j = 0; j < r.cmds.size(); ++j) {
    const flow::cFlowCmd& cmd = *r.cmds[j].def;
    if (!HasLeadIn(cmd)) continue;
    if (cmd.anime < 0 || static_cast<size_t>(cmd.anime) >= resources_.animes->size()) continue;
    const int32_t E = LeadFrames((*resources_.animes)[static_cast<size_t>(cmd.anime)]);
    const int64_t F = int64_t{E} * S;
    int64_t T = 0;
    for (size_t k = 0; k < j; ++k) {
      // A command that does not wait lets the next one start beside it, so only waiting commands
      // push the start back.
      if (r.cmds[k].def->noWait == 0) T += r.cmds[k].duration;
    }
    PlannedLeadIn plan;
    plan.cmdIndex = static_cast<int32_t>(j);
    plan.anime = cmd.anime;
    plan.commandStart = static_cast<int32_t>(std::min<int64_t>(T, std::numeric_limits<int32_t>::max()));
    int64_t remainder = F;
    bool scheduled = false;
    for (size_t k = j; k-- > 0;) {
      if (r.cmds[k].def->noWait != 0) continue;
      remainder -= r.cmds[k].duration;
      if (remainder < 1) {
        plan.startSubStep = static_cast<int32_t>(T - F);
        scheduled = true;
        break;
      }
    }
    if (!scheduled) {
      // Not enough time before the command: start with the flow and skip the
      // part that would run past the command's start.
      const int64_t left = F - T;
      plan.startSubStep = 0;
      // With T = 50 and F = 120, 70 sub-steps do not fit, so 70 / 4 = 17 of the 30 frames are
      // skipped. The test of S avoids a division by zero.
      plan.skipFrames = static_cast<int32_t>(std::min<int64_t>(E, S > 0 ? left / S : 0));
      if (F == 0) continue;
    }
    r.leadIns.push_back(plan);
  }
}

void FlowRuntime::EnterDueLeadIns(Character& chara, FlowState& r) {
  if (!resources_.animeLists) return;
  const int32_t S = std::max(1, world_.speed.subSteps);
  for (const PlannedLeadIn& plan : r.leadIns) {
    // Equality is enough, because StepOneFlow raises elapsed by one per step and StartFlow sets it
    // back to 0, so a plan is entered once per run.
    if (plan.startSubStep != r.elapsed) continue;
    FlowAnimePlay play;
    play.player = AnimePlayer(resources_.animeLists);
    play.player.Play(plan.anime, true);
    for (int32_t i = 0; i < plan.skipFrames; ++i) play.player.Advance();
    play.serial = r.serial;
    play.leadIn = true;
    // Rounded up to whole drawn frames: 50 sub-steps left at S = 4 give 13, which with the 17
    // skipped frames makes up the 30 of the lead-in.
    play.countdown = (plan.commandStart - r.elapsed + S - 1) / S;
    chara.flows.flowAnimes.push_back(std::move(play));
  }
}

// Plays are matched by serial because a flow's index changes when flows are inserted or removed
// around it.
void FlowRuntime::RemoveFlowAnimes(Character& chara, int32_t serial) {
  std::erase_if(chara.flows.flowAnimes, [serial](const FlowAnimePlay& p) { return p.serial == serial; });
}

void FlowRuntime::PauseFlowAnimes(Character& chara, int32_t serial, bool pause) {
  auto& plays = chara.flows.flowAnimes;
  // A play that has already shown its last frame is not kept paused.
  if (pause) {
    std::erase_if(plays, [serial](const FlowAnimePlay& p) {
      return p.serial == serial && p.player.CurrentCell() == data::kEndCell;
    });
  }
  for (FlowAnimePlay& p : plays) {
    if (p.serial == serial) p.paused = pause;
  }
}

void AdvanceAnimations(Character& chara) {
  chara.flows.basePlayer.Advance();
  auto& plays = chara.flows.flowAnimes;
  for (size_t i = 0; i < plays.size();) {
    FlowAnimePlay& p = plays[i];
    if (p.paused) {
      ++i;
      continue;
    }
    if (p.player.Advance() == data::kEndCell) {
      // The erase moves the next play into slot i, so i stays as it is; raising it would skip that
      // play for this frame.
      plays.erase(plays.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    --p.countdown;
    ++i;
  }
}

// Until two lead-ins are due (countdown 0 or less), the smallest countdown wins. The second due
// one is taken outright and sets mark; from then on the due play nearest 0, the latest to start,
// wins. Countdowns 8, -5, -2, -9 in list order choose -2.
int32_t ChosenCell(const Character& chara) {
  const FlowAnimePlay* chosen = nullptr;
  constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
  int64_t v = kNone;
  bool mark = false;
  for (const FlowAnimePlay& p : chara.flows.flowAnimes) {
    if (p.paused) continue;
    const int64_t c = p.countdown;
    if (mark) {
      if (c <= 0 && c > v) {
        chosen = &p;
        v = c;
      }
    } else if (p.leadIn) {
      if (c <= 0 && v <= 0) {
        chosen = &p;
        v = c;
        mark = true;
      } else if (c < v) {
        chosen = &p;
        v = c;
      }
    } else if (chosen == nullptr) {
      chosen = &p;
      // A play that is no lead-in only fills an empty choice. Leaving v at kNone lets the next
      // lead-in replace it, whatever its countdown.
      v = kNone;
    }
  }
  return chosen != nullptr ? chosen->player.CurrentCell() : chara.flows.basePlayer.CurrentCell();
}

}  // namespace play
