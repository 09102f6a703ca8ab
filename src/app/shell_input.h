#pragma once
// The frame loop's input: player 1's record polled from the devices (the
// machine's, the keyboard alone when headless, or a script) through the key
// configuration.

#include "core/scene_manager.h"
#include "input/input_system.h"

namespace app {

class ShellInput : public core::FrameInput {
 public:
  void PollPlayer1(int retryBase) override { input::PollPlayerInput(input::Input(), retryBase); }
  void PrepareMenuInput(int mask) override {
    input::PrepareMenuInput(input::Input(), static_cast<uint16_t>(mask));
  }
};

}  // namespace app
