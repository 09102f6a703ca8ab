// The WAV reader: every PCM layout a sound buffer takes is converted to the
// mixer's 44,100 Hz stereo 16-bit samples; everything else is refused with the
// failure whose message the user sees, without reading outside the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "sound/wav_reader.h"
#include "sound_test/wav_bytes.h"

namespace {

using namespace sound_test;
using sound::ReadWav;
using sound::WavFailure;

// A file that must be accepted, with the exact samples it becomes; the name appears in the trace
// of a failing row.
struct Converted {
  const char* name;
  std::string file;
  std::vector<int16_t> expected;  // left, right, ...
};

TEST(WavReaderTest, EveryPcmLayoutIsConvertedToStereoAt44100) {
  // An 8-bit sample v becomes (v - 128) * 256: 0 gives -32768, 255 gives 32512 and 0xC0 gives
  // 16384. The byte strings carry an explicit length because a zero byte would otherwise end them.
  // At 22,050 Hz two frames become four: 0, the midpoint 500, 1000, and 1000 once more because no
  // later frame is left to interpolate towards. The odd-sized "LIST" and "fact" bodies get a
  // padding byte from Chunk, which the reader must skip to find the next chunk.
  const std::vector<Converted> rows = {
      {"8-bit mono: unsigned, 128 is silence", Wav(1, 44100, 8, std::string("\x00\x80\xff", 3)),
       {-32768, -32768, 0, 0, 32512, 32512}},
      {"8-bit stereo", Wav(2, 44100, 8, std::string("\x80\xc0", 2)), {0, 16384}},
      {"16-bit mono is copied to both sides", Wav16(1, 44100, {1000, -1000}), {1000, 1000, -1000, -1000}},
      {"16-bit stereo is copied as it is", Wav16(2, 44100, {1, 2, -3, 4}), {1, 2, -3, 4}},
      {"22,050 Hz: every second frame interpolated, the last held", Wav16(1, 22050, {0, 1000}),
       {0, 0, 500, 500, 1000, 1000, 1000, 1000}},
      {"88,200 Hz: every second frame kept", Wav16(2, 88200, {10, 20, 30, 40, 50, 60, 70, 80}),
       {10, 20, 50, 60}},
      {"18-byte format chunk (with the extra-size field)",
       Riff(Chunk("fmt ", FormatBody(1, 1, 44100, 16, 2)) + Chunk("data", Samples16({7}))), {7, 7}},
      {"other chunks before and between are passed over, odd sizes padded",
       Riff(Chunk("LIST", "abc") + Chunk("fmt ", FormatBody(1, 1, 44100, 16)) + Chunk("fact", "x") +
            Chunk("data", Samples16({5}))),
       {5, 5}},
      {"a partial frame at the end is dropped", Wav(2, 44100, 16, Samples16({1, 2}) + "\x01"), {1, 2}},
      {"an empty data chunk is an empty sound", Wav16(1, 44100, {}), {}},
  };
  for (const Converted& row : rows) {
    SCOPED_TRACE(row.name);
    sound::WavResult wav = ReadWav(row.file);
    // Stops the test at a refused file and prints the failure as a number, since a scoped enum has
    // no stream output of its own.
    ASSERT_TRUE(wav.ok()) << static_cast<int>(wav.failure);
    EXPECT_EQ(wav.clip.samples, row.expected);
  }
}

// A file that must be refused, with the failure expected for it.
struct Refused {
  const char* name;
  std::string file;
  WavFailure failure;
};

TEST(WavReaderTest, DamagedOrUnsupportedFilesAreRefused) {
  // A valid format chunk and a valid data chunk; most rows below damage or replace just one part,
  // so that part alone explains the failure.
  const std::string pcm = Chunk("fmt ", FormatBody(1, 1, 44100, 16));
  const std::string data = Chunk("data", Samples16({1, 2, 3, 4}));
  const std::string whole = Riff(pcm + data);
  // Ends right after the size field, with no data behind it. A size of 0xFFFFFFFF would wrap
  // around if it were added to an offset in 32 bits, and the end of the chunk would then seem to
  // lie inside the file.
  std::string hugeData = Riff(pcm + "data");
  platform::AppendLe(hugeData, 0xFFFFFFFFu, 4);
  // The cut at 12 + 8 + 10 keeps the RIFF header, the chunk header and 10 of the 16 format bytes.
  // Cutting the format body to 14 bytes removes the bits field. Offset 12 of that body is the low
  // byte of the block size, where 3 replaces the correct 2 * 16 / 8 = 4. At 100 Hz, 300 * 100
  // frames are exactly five minutes, so one frame more is too long. Data placed before the format
  // counts as no data, because the chunks must come in order.
  const std::vector<Refused> rows = {
      {"empty", "", WavFailure::NotWave},
      {"not RIFF", "RIFX" + whole.substr(4), WavFailure::NotWave},
      {"a RIFF form other than WAVE", Riff(pcm + data, "AVI "), WavFailure::NotWave},
      {"no format chunk", Riff(data), WavFailure::FormatNotRead},
      {"a 20-byte format chunk", Riff(Chunk("fmt ", FormatBody(1, 1, 44100, 16, 4)) + data),
       WavFailure::FormatNotRead},
      {"an extensible 40-byte format chunk", Riff(Chunk("fmt ", FormatBody(0xFFFE, 1, 44100, 16, 24)) + data),
       WavFailure::FormatNotRead},
      {"a format chunk too short to name the sample size",
       Riff(Chunk("fmt ", FormatBody(1, 1, 44100, 16).substr(0, 14)) + data), WavFailure::FormatNotRead},
      {"cut inside the format chunk", whole.substr(0, 12 + 8 + 10), WavFailure::FormatNotRead},
      {"float samples", Riff(Chunk("fmt ", FormatBody(3, 1, 44100, 32)) + data), WavFailure::NotPcm},
      {"ADPCM", Riff(Chunk("fmt ", FormatBody(2, 1, 44100, 4)) + data), WavFailure::NotPcm},
      {"24-bit PCM", Riff(Chunk("fmt ", FormatBody(1, 1, 44100, 24)) + data), WavFailure::BadPcmLayout},
      {"three channels", Riff(Chunk("fmt ", FormatBody(1, 3, 44100, 16)) + data), WavFailure::BadPcmLayout},
      {"rate 0", Riff(Chunk("fmt ", FormatBody(1, 1, 0, 16)) + data), WavFailure::BadPcmLayout},
      {"rate above 200,000", Riff(Chunk("fmt ", FormatBody(1, 1, 200001, 16)) + data), WavFailure::BadPcmLayout},
      {"block size that does not fit the samples",
       Riff(Chunk("fmt ", FormatBody(1, 2, 44100, 16).replace(12, 1, "\x03")) + data), WavFailure::BadPcmLayout},
      {"no data chunk", Riff(pcm), WavFailure::NoData},
      {"the data chunk before the format", Riff(data + pcm), WavFailure::NoData},
      {"data cut short", whole.substr(0, whole.size() - 1), WavFailure::NoData},
      {"a data chunk claiming 4 GB", hugeData, WavFailure::NoData},
      {"longer than five minutes once converted", Wav(1, 100, 8, std::string(300 * 100 + 1, '\x80')),
       WavFailure::TooLong},
  };
  for (const Refused& row : rows) {
    SCOPED_TRACE(row.name);
    sound::WavResult wav = ReadWav(row.file);
    EXPECT_EQ(wav.failure, row.failure);
    // A refusal must not leave partly converted samples behind.
    EXPECT_TRUE(wav.clip.samples.empty());
  }
  // The longest sound still accepted.
  EXPECT_TRUE(ReadWav(Wav(1, 100, 8, std::string(300 * 100, '\x80'))).ok());
}

TEST(WavReaderTest, TheMessagesNameTheFileAndSayWhatIsWrong) {
  const std::string name = "wave\\Jump.wav";
  // The text comes back in code page 932 and is converted, because the expected literals here are
  // UTF-8.
  EXPECT_EQ(platform::Cp932ToUtf8(sound::WavFailureText(WavFailure::NotWave, name)),
            "wave\\Jump.wav の読み込みに失敗しました…\n不正なファイルです。");
  EXPECT_EQ(platform::Cp932ToUtf8(sound::WavFailureText(WavFailure::FormatNotRead, name)),
            "wave\\Jump.wav の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n"
            "本ソフトではPCM形式のみ再生できます。");
  EXPECT_EQ(platform::Cp932ToUtf8(sound::WavFailureText(WavFailure::NotPcm, name)),
            "wave\\Jump.wav の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。");
  // The other failures are told by the loader's general message only.
  EXPECT_EQ(sound::WavFailureText(WavFailure::NoData, name), "");
}

}  // namespace
