#include <SDL.h>

#include <array>
#include <mutex>

#include "platform/joystick.h"
#include "platform/log.h"

namespace platform {
namespace {

// Joystick numbers a configuration can name are 0..7; a few more cost nothing.
constexpr int kMaxJoysticks = 16;

class SdlJoysticks : public Joysticks {
 public:
  bool Read(int index, JoystickState& out) override {
    if (index < 0 || index >= kMaxJoysticks) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Start()) return false;
    SDL_LockJoysticks();
    // Nobody pumps joystick events for us (they are switched off), so the
    // update that notices plugged and unplugged devices happens here.
    SDL_JoystickUpdate();
    bool ok = ReadLocked(index, out);
    SDL_UnlockJoysticks();
    return ok;
  }

 private:
  struct Slot {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
  };

  bool Start() {
    if (!started_) {
      started_ = true;
      // The game reads the devices directly, as the keyboard, whether or not
      // one of our windows has the focus (a headless run has none).
      SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
      available_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
      if (available_) {
        SDL_JoystickEventState(SDL_IGNORE);
      } else {
        Report("joystick: %s", SDL_GetError());
      }
    }
    return available_;
  }

  void Close(Slot& slot) {
    if (slot.joystick) SDL_JoystickClose(slot.joystick);
    slot = Slot{};
  }

  bool ReadLocked(int index, JoystickState& out) {
    Slot& slot = slots_[index];
    if (index >= SDL_NumJoysticks()) {
      Close(slot);
      return false;
    }
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (slot.joystick && (slot.id != id || !SDL_JoystickGetAttached(slot.joystick))) Close(slot);
    if (!slot.joystick) {
      slot.joystick = SDL_JoystickOpen(index);
      if (!slot.joystick) return false;
      slot.id = id;
    }
    SDL_Joystick* j = slot.joystick;
    JoystickState state;
    if (SDL_JoystickNumAxes(j) >= 2) {
      state.x = static_cast<uint32_t>(SDL_JoystickGetAxis(j, 0) + 32768);
      state.y = static_cast<uint32_t>(SDL_JoystickGetAxis(j, 1) + 32768);
    }
    // Pads whose cross is a hat rather than two axes steer X and Y with it.
    if (SDL_JoystickNumHats(j) > 0) {
      Uint8 hat = SDL_JoystickGetHat(j, 0);
      if (hat & SDL_HAT_LEFT) state.x = 0;
      if (hat & SDL_HAT_RIGHT) state.x = 65535;
      if (hat & SDL_HAT_UP) state.y = 0;
      if (hat & SDL_HAT_DOWN) state.y = 65535;
    }
    int buttons = SDL_JoystickNumButtons(j);
    for (int i = 0; i < buttons && i < 32; ++i) {
      if (SDL_JoystickGetButton(j, i)) state.buttons |= 1u << i;
    }
    out = state;
    return true;
  }

  std::mutex mutex_;
  bool started_ = false;
  bool available_ = false;
  std::array<Slot, kMaxJoysticks> slots_{};
};

}  // namespace

Joysticks& SystemJoysticks() {
  // Never destroyed: SDL may already be shut down when statics go.
  static SdlJoysticks* joysticks = new SdlJoysticks;
  return *joysticks;
}

}  // namespace platform
