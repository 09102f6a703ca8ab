// q4music-render FILE OUT.wav SECONDS: plays FILE (".mid" through the MIDI
// synthesiser, anything else as Ogg Vorbis), looping, for SECONDS and writes
// 16-bit stereo at the output rate to OUT.wav.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "music/fluid_synthesiser.h"
#include "music/midi_stream.h"
#include "music/ogg_player.h"

namespace {

// Writes the lowest byte first whatever the host's byte order: 0x1234 in 2 bytes becomes 34 12.
void PutLittle(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const char* path, const std::vector<float>& interleaved) {
  std::ofstream out(path, std::ios::binary);
  // Two bytes per sample; the vector already counts both channels.
  const uint32_t dataSize = static_cast<uint32_t>(interleaved.size() * 2);
  out << "RIFF";
  // The size of what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  PutLittle(out, 36 + dataSize, 4);
  out << "WAVEfmt ";
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);  // PCM
  PutLittle(out, 2, 2);
  PutLittle(out, music::kOutputRate, 4);
  // Bytes per second: each frame is 2 channels of 2 bytes.
  PutLittle(out, music::kOutputRate * 4, 4);
  PutLittle(out, 4, 2);
  PutLittle(out, 16, 2);
  out << "data";
  PutLittle(out, dataSize, 4);
  for (float s : interleaved) {
    // Clamping first keeps loud samples from wrapping around; -1.0 becomes -32767 and 0.5 becomes
    // 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutLittle(out, static_cast<uint32_t>(v) & 0xFFFF, 2);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: q4music-render FILE OUT.wav SECONDS\n");
    return 2;
  }
  const std::string file = argv[1];
  const int frames = static_cast<int>(std::atof(argv[3]) * music::kOutputRate);
  // Two floats per frame, starting as silence. The max keeps a negative length from turning into a
  // huge size.
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  // The comparison is case-sensitive, so "SONG.MID" is tried as Ogg Vorbis.
  const bool midi = file.size() > 4 && file.substr(file.size() - 4) == ".mid";
  if (midi) {
    music::MidiSong song = music::LoadMidiSong(file, file);
    if (song.empty()) {
      std::fprintf(stderr, "q4music-render: %s is no MIDI file that can play\n", file.c_str());
      return 1;
    }
    auto synth = std::make_shared<music::FluidSynthesiser>();
    music::MidiStream stream(std::move(song), synth, music::Feeder::None);
    stream.Play(true);
    stream.Render(out.data(), frames);
  } else {
    music::OggPlayer player;
    if (!player.Open(file)) {
      std::fprintf(stderr, "q4music-render: %s is no Ogg Vorbis file\n", file.c_str());
      return 1;
    }
    player.SetLoopCount(music::OggPlayer::kLoopForever);
    player.Start();
    player.Render(out.data(), frames);
  }
  // Exit code 1 also covers an output that could not be opened or written.
  return WriteWav(argv[2], out) ? 0 : 1;
}
