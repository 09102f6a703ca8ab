/*
 * Starts one effect animation, or clears the running ones, from the command's eight parameters.
 * The size is scaled first because the placement centres on the displayed size, and the optional
 * game hold comes last, once the animation has been started.
 */
#include "play/commands/effect_command.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/shell.h"
#include "data/at.h"
#include "data/databases.h"
#include "play/commands/command_param.h"
#include "play/commands/display_position.h"
#include "play/effects/effect_animation.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

// A cell size × `percent` / 100, rounded half away from zero.
int32_t Percent(int32_t size, int32_t percent) {
  // 15 at 50 percent is 7.5 and becomes 8. The product is taken in 64 bits, and the clamp comes
  // before the cast because converting an out-of-range double is undefined.
  const double scaled = std::round(static_cast<double>(int64_t{size} * percent) / 100.0);
  return static_cast<int32_t>(std::clamp<double>(scaled, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

}  // namespace

void RunPlayEffect(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  if (core::Shell().quitRequested) return;
  GameWorld& world = runtime.world();
  const int32_t number = CmdParam(cmd, 0);
  // Handled before the database check, so clearing works without a project list.
  if (number == 0) {
    world.effectAnimations.clear();
    return;
  }
  const data::ProjectDatabases* db = world.databases;
  if (db == nullptr || db->effects.empty()) return;
  // An index outside the list is reported and the first effect is shown.
  const data::EffectData& effect = data::At(db->effects, number);
  const int32_t percent = CmdParam(cmd, 6);
  const int32_t width = Percent(effect.effectValue2, percent);
  const int32_t height = Percent(effect.effectValue3, percent);
  const DisplayPoint at = DisplayTopLeft(
      {CmdParam(cmd, 1), CmdParam(cmd, 2), CmdParam(cmd, 3), CmdParam(cmd, 4), CmdParam(cmd, 5), width, height},
      SurroundingsOf(world, chara));
  // Taken from the entry's address, not from the number, so that it matches the effect really
  // chosen after a fallback.
  const auto index = static_cast<int32_t>(&effect - db->effects.data());
  StartEffectAnimation(world, index, at.x, at.y, width, height, percent != 100);
  if (CmdParam(cmd, 7) != 0 && world.holder != nullptr) {
    world.holder->HoldGame(kEffectHoldMode, 0, false, EffectFrames(effect));
  }
}

}  // namespace play
