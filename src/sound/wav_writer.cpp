/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it in one
 * call.
 */
#include "sound/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/files.h"
#include "platform/little_endian.h"
#include "sound/pcm_clip.h"

namespace sound {

bool WriteStereoWav(const std::filesystem::path& path, const std::vector<float>& frames) {
  // Each float becomes two bytes: 1,470 floats give 2,940 data bytes and a RIFF size of 2,976.
  const uint32_t dataBytes = static_cast<uint32_t>(frames.size() * 2);
  std::string out = "RIFF";
  platform::AppendLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  platform::AppendLe(out, 16, 4);
  platform::AppendLe(out, 1, 2);  // PCM
  platform::AppendLe(out, kMixChannels, 2);
  platform::AppendLe(out, kMixRate, 4);
  platform::AppendLe(out, kMixRate * kMixChannels * 2, 4);
  platform::AppendLe(out, kMixChannels * 2, 2);
  platform::AppendLe(out, 16, 2);
  out += "data";
  platform::AppendLe(out, dataBytes, 4);
  out.reserve(out.size() + dataBytes);
  for (float sample : frames) {
    // Clamped before scaling, so a loud mix cannot wrap around; -1 gives -32767, not -32768.
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    platform::AppendLe(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFF, 2);
  }
  return platform::WriteFileAtomic(path, out);
}

}  // namespace sound
