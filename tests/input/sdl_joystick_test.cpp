// The machine's joysticks over SDL, fed by an SDL virtual device so that the
// reading, the axis range and plugging in and out are exercised without
// hardware.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/joystick.h"

namespace {

class SdlJoystick : public testing::Test {
 protected:
  void SetUp() override {
    platform::JoystickState ignored;
    platform::SystemJoysticks().Read(0, ignored);  // starts the subsystem
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) GTEST_SKIP() << "no joystick subsystem: " << SDL_GetError();
    // Devices of the machine come first; the virtual one is added after them.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    ASSERT_GE(index_, 0) << SDL_GetError();
    device_ = SDL_JoystickOpen(index_);
    ASSERT_NE(device_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (device_) SDL_JoystickClose(device_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }

  int index_ = -1;
  SDL_Joystick* device_ = nullptr;
};

TEST_F(SdlJoystick, AxesButtonsHatAndUnplugging) {
  platform::Joysticks& joysticks = platform::SystemJoysticks();
  platform::JoystickState state;
  struct Case {
    Sint16 x, y;
    Uint8 hat;
    uint32_t wantX, wantY;
  };
  const Case kCases[] = {
      {-32768, 32767, SDL_HAT_CENTERED, 0, 65535},
      {0, -1, SDL_HAT_CENTERED, 32768, 32767},
      {0, 0, SDL_HAT_LEFTUP, 0, 0},  // the hat steers the axes
      {0, 0, SDL_HAT_RIGHTDOWN, 65535, 65535},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " hat " << int(c.hat));
    SDL_JoystickSetVirtualAxis(device_, 0, c.x);
    SDL_JoystickSetVirtualAxis(device_, 1, c.y);
    SDL_JoystickSetVirtualHat(device_, 0, c.hat);
    ASSERT_TRUE(joysticks.Read(index_, state));
    EXPECT_EQ(state.x, c.wantX);
    EXPECT_EQ(state.y, c.wantY);
  }
  SDL_JoystickSetVirtualButton(device_, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(device_, 3, SDL_PRESSED);
  ASSERT_TRUE(joysticks.Read(index_, state));
  EXPECT_EQ(state.buttons, 0x9u);

  SDL_JoystickClose(device_);
  device_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
  EXPECT_FALSE(joysticks.Read(index_, state));

  // Plugged in again: read again, starting from rest.
  index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
  ASSERT_GE(index_, 0);
  ASSERT_TRUE(joysticks.Read(index_, state));
  EXPECT_EQ(state.buttons, 0u);
  EXPECT_FALSE(joysticks.Read(-1, state));
  EXPECT_FALSE(joysticks.Read(1000, state));
}

TEST(NoJoysticks, EveryReadFails) {
  platform::JoystickState state;
  state.x = 7;
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(platform::NoJoysticks().Read(i, state));
  EXPECT_EQ(state.x, 7u);
}

}  // namespace
