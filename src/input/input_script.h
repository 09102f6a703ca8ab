#pragma once
// Scripted input for headless runs and tests: a text file that says, frame by
// frame, which keys are held or which two input words the player gives. The
// format is described at the top of input_script.cpp.

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_devices.h"

namespace input {

struct InputScript {
  struct Step {
    int64_t frames = 0;
    bool givesWords = false;  // false: `keys` are held
    InputWords words;
    std::bitset<256> keys;
  };
  std::vector<Step> steps;
  int64_t TotalFrames() const;
};

// Parses a script. On a bad line returns false with `error` naming the line
// ("line 4: unknown key name \"LEFFT\""); `script` is then left alone.
bool ParseInputScript(std::string_view text, InputScript& script, std::string& error);
// The same for a file; an unreadable file is an error too.
bool LoadInputScript(const std::filesystem::path& path, InputScript& script, std::string& error);

// Plays a script in place of the devices, one frame per poll. There are no
// joysticks; after the script's last frame nothing is held.
class ScriptedInput : public InputDevices {
 public:
  explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
  void BeginFrame() override;
  bool KeyDown(int virtualKey) override;
  bool ReadJoystick(int, platform::JoystickState&) override { return false; }
  bool FrameWords(InputWords& words) override;
  // The frame now played (-1 before the first poll) and whether the script
  // has run out.
  int64_t Frame() const { return frame_; }
  bool Finished() const { return step_ >= script_.steps.size(); }

 private:
  const InputScript::Step* Current() const;

  InputScript script_;
  int64_t frame_ = -1;
  size_t step_ = 0;
  int64_t stepStart_ = 0;  // first frame of the current step
};

}  // namespace input
