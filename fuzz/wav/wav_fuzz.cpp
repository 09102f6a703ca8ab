// The WAV reader on arbitrary bytes: it must refuse or convert, never read
// outside the input or make a sound longer than its limit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sound::WavResult wav = sound::ReadWav(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!wav.ok() && !wav.clip.samples.empty()) __builtin_trap();
  if (wav.clip.samples.size() % sound::kMixChannels != 0) __builtin_trap();
  if (wav.clip.FrameCount() > static_cast<size_t>(sound::kMaxClipSeconds) * sound::kMixRate) __builtin_trap();
  return 0;
}
