/*
 * Copies the command's parameters by position into one render command and applies it to the
 * world's screen colour; for the restore and flash switches any non-zero value means on.
 */
#include "play/commands/screen_colour_command.h"

#include "play/commands/command_param.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"
#include "render/screen_colour.h"

namespace play {

void RunScreenColour(FlowRuntime& runtime, Character&, CmdState& cmd) {
  render::ScreenColourCommand c;
  c.red = CmdParam(cmd, 0);
  c.green = CmdParam(cmd, 1);
  c.blue = CmdParam(cmd, 2);
  c.strength = CmdParam(cmd, 3);
  c.restore = CmdParam(cmd, 4) != 0;
  c.time = CmdParam(cmd, 5);
  c.flash = CmdParam(cmd, 6) != 0;
  c.flashCount = CmdParam(cmd, 7);
  render::SetScreenColour(runtime.world().screenColour, c);
}

}  // namespace play
