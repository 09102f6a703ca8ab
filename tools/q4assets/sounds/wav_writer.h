#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace assets {
// Writes 16-bit mono PCM samples as a WAV file (RIFF "WAVE" with a 16-byte
// "fmt " chunk and a "data" chunk); false when the file cannot be written.
bool WriteWav16(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate);
}  // namespace assets
