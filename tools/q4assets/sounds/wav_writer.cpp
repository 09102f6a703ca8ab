#include "q4assets/sounds/wav_writer.h"

#include <string>

#include "platform/files.h"
#include "q4assets/little_endian.h"

namespace assets {
bool WriteWav16(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataSize);
  out += "RIFF";
  Put32(out, 36 + dataSize);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataSize);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return platform::WriteFileAtomic(path, out);
}

}  // namespace assets
