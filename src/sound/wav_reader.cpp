/*
 * Turns the bytes of a WAV file into a PcmClip. ReadWav checks the RIFF form, finds the format
 * chunk, then the data chunk behind it, and gives up at the first failure with an empty clip. Only
 * a layout that SoundBufferTakes accepts reaches Convert, which relies on it for its sample
 * offsets.
 */
#include "sound/wav_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/little_endian.h"
#include "platform/text.h"

namespace sound {
namespace {

constexpr size_t kChunkHeader = 8;
constexpr uint32_t kLongestFormatChunk = 18;
constexpr uint32_t kPcmFormatChunk = 16;
constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kLowestRate = 100;
constexpr uint32_t kHighestRate = 200000;

struct Chunk {
  size_t body = 0;   // offset of the chunk's contents
  uint32_t size = 0; // as stored; may claim more than the file holds
};

uint32_t U32(std::string_view bytes, size_t at) { return platform::GetLe(bytes, at, 4); }
uint16_t U16(std::string_view bytes, size_t at) { return static_cast<uint16_t>(platform::GetLe(bytes, at, 2)); }

// Looks for chunk `id` among the chunks from `from` up to `end`, the way the
// multimedia I/O functions descend into a chunk: stored sizes are followed
// (rounded up to an even size) and the search stops where a header no longer
// fits.
std::optional<Chunk> FindChunk(std::string_view bytes, size_t from, size_t end, const char* id) {
  size_t at = from;
  while (at + kChunkHeader <= end) {
    Chunk chunk{at + kChunkHeader, U32(bytes, at + 4)};
    // Only the header is known to fit here; the caller compares the size with `end`.
    if (std::memcmp(bytes.data() + at, id, 4) == 0) return chunk;
    // Summed in 64 bits, so a stored size near 4 GiB cannot wrap where size_t has 32. A body at 20
    // with size 5 leads to 26, past the padding byte.
    const uint64_t next = uint64_t{chunk.body} + chunk.size + (chunk.size & 1);
    if (next > end) return std::nullopt;
    at = static_cast<size_t>(next);
  }
  return std::nullopt;
}

struct PcmLayout {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

bool SoundBufferTakes(const PcmLayout& f) {
  // The block must be packed: 16-bit stereo needs 2 * 16 / 8 = 4 bytes.
  return (f.channels == 1 || f.channels == 2) && (f.bits == 8 || f.bits == 16) && f.rate >= kLowestRate &&
         f.rate <= kHighestRate && f.blockAlign == f.channels * f.bits / 8;
}

int16_t SampleAt(const char* frame, const PcmLayout& f, int channel) {
  // Unsigned bytes are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
  if (f.bits == 8) return static_cast<int16_t>((static_cast<uint8_t>(frame[channel]) - 128) * 256);
  return static_cast<int16_t>(platform::GetLe(reinterpret_cast<const uint8_t*>(frame) + channel * 2, 2));
}

// Linear interpolation between neighbouring source frames; a rate of 44,100
// copies the samples unchanged.
void Convert(const char* data, size_t frames, const PcmLayout& f, size_t outFrames, PcmClip& clip) {
  clip.samples.resize(outFrames * kMixChannels);
  for (size_t i = 0; i < outFrames; ++i) {
    // At 22,050 Hz, output frame 3 gives 66150: source frame 1 with weight 22050, halfway to frame
    // 2.
    const uint64_t scaled = uint64_t{i} * f.rate;
    const size_t first = static_cast<size_t>(scaled / kMixRate);
    // The last source frame has no successor and is blended with itself.
    const size_t second = first + 1 < frames ? first + 1 : first;
    const int64_t weight = static_cast<int64_t>(scaled % kMixRate);  // of the second frame, in 1/44100
    for (int c = 0; c < kMixChannels; ++c) {
      const int source = f.channels == 2 ? c : 0;
      const int64_t a = SampleAt(data + first * f.blockAlign, f, source);
      const int64_t b = SampleAt(data + second * f.blockAlign, f, source);
      const int64_t mixed = a * (kMixRate - weight) + b * weight;
      // Integer division truncates toward zero, so half the divisor is added away from zero first:
      // 22050 becomes 1 and -22050 becomes -1.
      clip.samples[i * kMixChannels + c] = static_cast<int16_t>(
          (mixed >= 0 ? mixed + kMixRate / 2 : mixed - kMixRate / 2) / kMixRate);
    }
  }
}

}  // namespace

WavResult ReadWav(std::string_view bytes) {
  WavResult result;
  auto fail = [&result](WavFailure failure) {
    result.failure = failure;
    return std::move(result);
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail(WavFailure::NotWave);
  // The RIFF size counts from byte 8, so a stored 36 ends the form at 44. Bytes after that end are
  // ignored, and a size larger than the file is cut to it.
  const size_t end = static_cast<size_t>(std::min<uint64_t>(bytes.size(), uint64_t{U32(bytes, 4)} + kChunkHeader));

  auto format = FindChunk(bytes, 12, end, "fmt ");
  // Passing this means 16 bytes of format are present, which covers the reads below.
  if (!format || format->size > kLongestFormatChunk || format->size < kPcmFormatChunk ||
      format->body + format->size > end)
    return fail(WavFailure::FormatNotRead);
  if (U16(bytes, format->body) != kFormatPcm) return fail(WavFailure::NotPcm);
  PcmLayout layout{U16(bytes, format->body + 2), U32(bytes, format->body + 4), U16(bytes, format->body + 12),
                   U16(bytes, format->body + 14)};
  if (!SoundBufferTakes(layout)) return fail(WavFailure::BadPcmLayout);

  const size_t afterFormat = format->body + format->size + (format->size & 1);
  auto data = FindChunk(bytes, afterFormat, end, "data");
  if (!data || uint64_t{data->body} + data->size > end) return fail(WavFailure::NoData);

  const size_t frames = data->size / layout.blockAlign;
  // Rounded up: 100 frames at 48,000 Hz give 91.875, so 92. The last output frame still starts
  // inside the source, at 91 * 48000 / 44100 = 99.
  const uint64_t outFrames = frames == 0 ? 0 : (uint64_t{frames} * kMixRate + layout.rate - 1) / layout.rate;
  if (outFrames > uint64_t{kMaxClipSeconds} * kMixRate) return fail(WavFailure::TooLong);
  Convert(bytes.data() + data->body, frames, layout, static_cast<size_t>(outFrames), result.clip);
  return result;
}

std::string WavFailureText(WavFailure failure, std::string_view nameCp932) {
  const std::string name(nameCp932);
  switch (failure) {
    case WavFailure::NotWave:
      return name + platform::Sjis(" の読み込みに失敗しました…\n不正なファイルです。");
    case WavFailure::FormatNotRead:
      return name + platform::Sjis(
                        " の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n"
                        "本ソフトではPCM形式のみ再生できます。");
    case WavFailure::NotPcm:
      return name + platform::Sjis(
                        " の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。");
    default:
      // BadPcmLayout, NoData and TooLong end here.
      return "";
  }
}

}  // namespace sound
