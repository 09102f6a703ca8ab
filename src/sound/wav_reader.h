#pragma once
// Reads a WAV file into the mixer's format. The file must be a RIFF "WAVE"
// form whose "fmt " chunk is shorter than 19 bytes (the plain PCM header, or
// that header with its extra-size field) and describes PCM; the "data" chunk
// after it is the sound. 8-bit (unsigned) and 16-bit (signed) samples, mono or
// stereo, at any rate from 100 to 200,000 Hz are accepted and converted.
//
//   sound::WavResult wav = sound::ReadWav(bytes);
//   if (!wav.ok()) report WavFailureText(wav.failure, name) and give up

#include <string>
#include <string_view>

#include "sound/pcm_clip.h"

namespace sound {

enum class WavFailure {
  None,
  NotWave,         // no RIFF chunk of form "WAVE"
  FormatNotRead,   // no "fmt " chunk, one of 19 bytes or more, or one cut short
  NotPcm,          // the format tag is not 1
  BadPcmLayout,    // channels, bits, rate or block size a sound buffer cannot take
  NoData,          // no "data" chunk, or one the file does not hold whole
  TooLong,         // longer than kMaxClipSeconds once converted
};

// Longer effects are refused: a damaged or hostile header must not make the
// conversion allocate without bound.
inline constexpr int kMaxClipSeconds = 300;

struct WavResult {
  WavFailure failure = WavFailure::None;
  PcmClip clip;

  bool ok() const { return failure == WavFailure::None; }
};

WavResult ReadWav(std::string_view bytes);

// The reader's own message for a failure (Shift-JIS, naming the file), or ""
// for the failures that only the caller's general message reports.
std::string WavFailureText(WavFailure failure, std::string_view nameCp932);

}  // namespace sound
