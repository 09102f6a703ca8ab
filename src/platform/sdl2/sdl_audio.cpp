// The SDL2 sound output: float stereo at 44,100 Hz (SDL converts when the
// hardware wants something else); SDL's audio thread calls the renderer.

#include <SDL.h>

#include "platform/audio_device.h"

namespace platform {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Called once, after SDL's audio part was initialised.
  bool Open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) error = SDL_GetError();
    return device_ != 0;
  }

  void Start(Render render) override {
    SDL_LockAudioDevice(device_);
    render_ = std::move(render);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
  }

  void Stop() override {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    render_ = nullptr;
    SDL_UnlockAudioDevice(device_);
  }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (device->render_) {
      device->render_(reinterpret_cast<float*>(stream), frames);
    } else {
      SDL_memset(stream, 0, static_cast<size_t>(bytes));
    }
  }

  SDL_AudioDeviceID device_ = 0;
  Render render_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudio(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>();  // its end quits the audio part again
  if (!device->Open(error)) return nullptr;
  return device;
}

}  // namespace platform
