#pragma once
// Writes float stereo frames at 44,100 Hz as a 16-bit PCM WAV file (the
// headless run's recording of what it would have played).

#include <filesystem>
#include <vector>

namespace sound {

// `frames` holds interleaved left/right samples in -1…1. False when the file
// cannot be written.
bool WriteStereoWav(const std::filesystem::path& path, const std::vector<float>& frames);

}  // namespace sound
