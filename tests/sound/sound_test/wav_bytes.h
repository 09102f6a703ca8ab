#pragma once
// WAV files built in memory for the sound tests: a RIFF "WAVE" form with the
// chunks a test asks for.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/little_endian.h"

namespace sound_test {

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  platform::AppendLe(out, static_cast<uint32_t>(body.size()), 4);
  out += body;
  if (body.size() % 2) out += '\0';
  return out;
}

// A "fmt " body: tag, channels, rate, block size, bits, padded with
// `extra` zero bytes (2 for the 18-byte form with its extra-size field).
inline std::string FormatBody(int tag, int channels, int rate, int bits, int extra = 0) {
  std::string body;
  platform::AppendLe(body, static_cast<uint32_t>(tag), 2);
  platform::AppendLe(body, static_cast<uint32_t>(channels), 2);
  platform::AppendLe(body, static_cast<uint32_t>(rate), 4);
  platform::AppendLe(body, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  platform::AppendLe(body, static_cast<uint32_t>(channels * bits / 8), 2);
  platform::AppendLe(body, static_cast<uint32_t>(bits), 2);
  body.append(static_cast<size_t>(extra), '\0');
  return body;
}

inline std::string Samples16(const std::vector<int16_t>& samples) {
  std::string out;
  for (int16_t s : samples) platform::AppendLe(out, static_cast<uint16_t>(s), 2);
  return out;
}

inline std::string Riff(const std::string& chunks, const std::string& form = "WAVE") {
  std::string out = "RIFF";
  platform::AppendLe(out, static_cast<uint32_t>(4 + chunks.size()), 4);
  return out + form + chunks;
}

// A plain PCM file.
inline std::string Wav(int channels, int rate, int bits, const std::string& data) {
  return Riff(Chunk("fmt ", FormatBody(1, channels, rate, bits)) + Chunk("data", data));
}

inline std::string Wav16(int channels, int rate, const std::vector<int16_t>& samples) {
  return Wav(channels, rate, 16, Samples16(samples));
}

}  // namespace sound_test
