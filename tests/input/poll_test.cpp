#include <gtest/gtest.h>

#include "fake_devices.h"
#include "input/input_poll.h"

namespace {

using namespace input;
using namespace input_test;
using platform::JoystickState;

KeyConfig Configured() {
  KeyConfig config = DefaultKeyConfig();
  config.mode = 1;
  return config;
}

TEST(PollInput, OppositeKeysInBothMappings) {
  struct Case {
    const char* name;
    int mode;
    std::set<int> keys;
    uint16_t directions;
    int32_t code;
  };
  const Case kCases[] = {
      // The fixed mapping passes both bits on and the code cancels out.
      {"fixed left+right", 0, {kVkLeft, kVkRight}, kLeft | kRight, 5},
      {"fixed up+down", 0, {kVkUp, kVkDown}, kUp | kDown, 5},
      {"fixed up-right", 0, {kVkUp, kVkRight}, kUp | kRight, 3},
      // The configured mapping tests left before right, up before down.
      {"configured left+right", 1, {kVkLeft, kVkRight}, kLeft, 4},
      {"configured up+down", 1, {kVkUp, kVkDown}, kUp, 2},
      {"configured all four", 1, {kVkLeft, kVkRight, kVkUp, kVkDown}, kLeft | kUp, 1},
      {"configured down-right", 1, {kVkDown, kVkRight}, kDown | kRight, 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeDevices devices;
    devices.keys = c.keys;
    KeyConfig config = DefaultKeyConfig();
    config.mode = c.mode;
    InputRecord record;
    PollInput(record, devices, config);
    EXPECT_EQ(record.directions, c.directions);
    EXPECT_EQ(record.directionCode, c.code);
  }
}

TEST(PollInput, FixedMappingButtonsAndJoystickPrecedence) {
  FakeDevices devices;
  devices.keys = {kVkZ, kVkF, kVkLeft};
  devices.joysticks[0] = JoystickState{};  // centred, nothing pressed
  InputRecord record;
  KeyConfig fixed = DefaultKeyConfig();
  PollInput(record, devices, fixed);
  EXPECT_EQ(record.buttons, 0x81);  // Z is button 1, F button 8
  EXPECT_EQ(record.directions, kLeft);

  // A joystick direction replaces the keyboard's directions, a joystick
  // button the keyboard's buttons; each part separately.
  devices.joysticks[0] = JoystickState{65535, 32767, 0};
  PollInput(record, devices, fixed);
  EXPECT_EQ(record.directions, kRight);
  EXPECT_EQ(record.directionCode, 6);
  EXPECT_EQ(record.buttons, 0x81);

  devices.joysticks[0] = JoystickState{32767, 32767, 1u << 2};
  PollInput(record, devices, fixed);
  EXPECT_EQ(record.directions, kLeft);
  EXPECT_EQ(record.buttons, 1 << 2);

  // The button masks say which joystick bit each button is.
  record.joystickButtonMasks[0] = 1u << 5;
  devices.joysticks[0] = JoystickState{32767, 32767, 1u << 5};
  PollInput(record, devices, fixed);
  EXPECT_EQ(record.buttons, 0x01 | (1 << 5));
}

TEST(PollInput, AxisThresholds) {
  struct Case {
    uint32_t x, y;
    uint16_t fixed, configured;
  };
  const Case kCases[] = {
      {10000, 10000, kLeft | kUp, kLeft | kUp},
      {10001, 10001, 0, 0},
      {55534, 55534, 0, 0},
      {55535, 55535, kRight | kDown, kRight | kDown},
      {0, 65535, kLeft | kDown, kLeft | kDown},
  };
  KeyConfig configured = Configured();
  configured.entries[0] = {0, kAxisLeft, 0};
  configured.entries[1] = {0, kAxisRight, 0};
  configured.entries[2] = {0, kAxisUp, 0};
  configured.entries[3] = {0, kAxisDown, 0};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    FakeDevices devices;
    devices.joysticks[0] = JoystickState{c.x, c.y, 0};
    InputRecord a, b;
    PollInput(a, devices, DefaultKeyConfig());
    PollInput(b, devices, configured);
    EXPECT_EQ(a.directions, c.fixed);
    EXPECT_EQ(b.directions, c.configured);
  }
}

TEST(PollInput, MissingJoystickIsRetriedEvery120Polls) {
  FakeDevices devices;
  InputRecord record;
  for (int poll = 0; poll < 241; ++poll) PollInput(record, devices, DefaultKeyConfig());
  EXPECT_EQ(devices.reads[0], 3);  // polls 0, 120 and 240
  EXPECT_FALSE(record.joystickPresent[0]);

  // Plugged in: found at the next retry, then read on every poll.
  devices.joysticks[0] = JoystickState{0, 32767, 0};
  for (int poll = 241; poll < 360; ++poll) PollInput(record, devices, DefaultKeyConfig());
  EXPECT_EQ(devices.reads[0], 3);
  PollInput(record, devices, DefaultKeyConfig());
  EXPECT_EQ(devices.reads[0], 4);
  EXPECT_TRUE(record.joystickPresent[0]);
  EXPECT_EQ(record.directions, kLeft);
  PollInput(record, devices, DefaultKeyConfig());
  EXPECT_EQ(devices.reads[0], 5);

  // Unplugged: one failed read, then the wait starts again.
  devices.joysticks[0].reset();
  for (int poll = 0; poll < 10; ++poll) PollInput(record, devices, DefaultKeyConfig());
  EXPECT_EQ(devices.reads[0], 6);
  EXPECT_EQ(record.directions, 0);
}

TEST(PollInput, ConfiguredJoysticksEntriesAndDamagedFields) {
  FakeDevices devices;
  devices.joysticks[1] = JoystickState{32767, 32767, 0x05};
  devices.joysticks[3] = JoystickState{0, 0, 0xFF};
  KeyConfig config = Configured();
  config.joystickCount = 2;  // joystick 3 is not polled
  config.entries[4] = {1, 4, 0};      // button 1: joystick 1, bit 4
  config.entries[5] = {1, 2, 0};      // button 2: joystick 1, bit 2 (not pressed)
  config.entries[6] = {3, 1, 0};      // button 3: joystick 3, beyond the count
  config.entries[7] = {9, 90, 0};     // button 4: no such device
  config.entries[8] = {8, -1, 0};     // button 5: a key code no key has
  config.entries[0] = {3, kAxisLeft, 0};
  devices.keys = {kVkZ};
  InputRecord record;
  PollInput(record, devices, config);
  EXPECT_EQ(record.buttons, 0x01);
  EXPECT_EQ(record.directions, 0);
  EXPECT_EQ(devices.reads[0], 1);
  EXPECT_EQ(devices.reads[1], 1);
  EXPECT_EQ(devices.reads[3], 0);

  // A stored count below 12 leaves the later entries unused; counts and
  // joystick numbers out of range are clamped rather than trusted.
  config = Configured();
  config.count = 5;
  config.joystickCount = 1000;
  devices.keys = {kVkZ, kVkX, kVkLeft};
  PollInput(record, devices, config);
  EXPECT_EQ(record.buttons, 0x01);
  EXPECT_EQ(record.directions, kLeft);
  EXPECT_EQ(devices.reads[7], 1);
  config.count = 1000;
  PollInput(record, devices, config);
  EXPECT_EQ(record.buttons, 0x03);
}

TEST(PollInput, GenericModifierCodeMatchesEitherSide) {
  // LiveDevices and ScriptedInput share this rule; it is tested here on the
  // helper they both use.
  std::set<int> held = {0xA1};  // right shift
  auto isHeld = [&](int vk) { return held.count(vk) != 0; };
  EXPECT_TRUE(KeyHeld(0x10, isHeld));
  EXPECT_TRUE(KeyHeld(0xA1, isHeld));
  EXPECT_FALSE(KeyHeld(0xA0, isHeld));
  EXPECT_FALSE(KeyHeld(0x11, isHeld));
}

TEST(PollInput, DamagedConfigurationPressesNothing) {
  // Every field of the file 0xFF except the mode: count -1, joysticks -1,
  // every entry device -1 code -1.
  std::string bytes(kKeyConfigSize, '\xFF');
  bytes[104] = 1;
  bytes[105] = bytes[106] = bytes[107] = 0;
  auto config = DecodeKeyConfig(bytes);
  ASSERT_TRUE(config);
  ASSERT_EQ(config->mode, 1);
  FakeDevices devices;
  devices.keys = {kVkLeft, kVkZ, 255};
  devices.joysticks[0] = JoystickState{0, 0, 0xFFFF};
  InputRecord record;
  PollInput(record, devices, *config);
  EXPECT_EQ(record.directions, 0);
  EXPECT_EQ(record.buttons, 0);
  EXPECT_EQ(devices.reads[0], 0);
}

}  // namespace
