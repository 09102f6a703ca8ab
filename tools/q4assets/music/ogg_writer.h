#pragma once
#include <string>
#include <vector>

namespace assets {
// Encodes interleaved float samples (-1..1) as Ogg Vorbis at the given rate
// and channel count (variable bit rate, quality 0.4); empty on failure.
std::string EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate);
}  // namespace assets
