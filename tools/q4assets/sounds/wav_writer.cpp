/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and hands it to a
 * single atomic write whose result is returned.
 */
#include "q4assets/sounds/wav_writer.h"

#include <string>

#include "platform/files.h"
#include "platform/little_endian.h"

namespace assets {
bool WriteWav16(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataSize);
  out += "RIFF";
  // The RIFF size leaves out its own 8 bytes, hence 36 and not 44: four samples give a data size
  // of 8 and 44 here.
  platform::AppendLe(out, 36 + dataSize, 4);
  out += "WAVEfmt ";
  platform::AppendLe(out, 16, 4);
  platform::AppendLe(out, 1, 2);  // PCM
  platform::AppendLe(out, 1, 2);  // mono
  platform::AppendLe(out, static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second, at two bytes per mono sample: 22050 Hz gives 44100.
  platform::AppendLe(out, static_cast<uint32_t>(sampleRate * 2), 4);
  platform::AppendLe(out, 2, 2);
  platform::AppendLe(out, 16, 2);
  out += "data";
  platform::AppendLe(out, dataSize, 4);
  for (int16_t s : samples) platform::AppendLe(out, static_cast<uint16_t>(s), 2);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return platform::WriteFileAtomic(path, out);
}

}  // namespace assets
