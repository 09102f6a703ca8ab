// Feeds arbitrary bytes to the two readers of the input layer: as a scripted
// input text, played through the poll, and as a key configuration, polled
// with every key held and a joystick at an extreme. Nothing may crash; a
// configuration must encode back to the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/input_poll.h"
#include "input/input_script.h"
#include "input/key_config.h"

namespace {

struct EverythingHeld : input::InputDevices {
  bool KeyDown(int) override { return true; }
  bool ReadJoystick(int index, platform::JoystickState& out) override {
    out = {index % 2 ? 0u : 65535u, 0, 0xFFFFFFFFu};
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  input::InputScript script;
  std::string error;
  if (input::ParseInputScript(bytes, script, error)) {
    input::ScriptedInput player(script);
    input::InputRecord record;
    const input::KeyConfig config = input::DefaultKeyConfig();
    for (int frame = 0; frame < 200; ++frame) {
      input::PollInput(record, player, config);
      input::UpdateHistory(record);
      input::UpdateEvents(record);
      input::MenuRepeat(record);
    }
  } else if (error.rfind("line ", 0) != 0) {
    std::abort();  // every parse error names its line
  }

  if (auto config = input::DecodeKeyConfig(bytes)) {
    if (input::EncodeKeyConfig(*config) != bytes.substr(0, input::kKeyConfigSize)) std::abort();
    EverythingHeld devices;
    input::InputRecord record;
    input::PollInput(record, devices, *config);
  }
  return 0;
}
