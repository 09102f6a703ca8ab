// q4assets OUTDIR: draws the pictures, synthesises the sound effects and
// writes the music of the default game into a game folder.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "q4assets/bmp_writer.h"
#include "q4assets/music/music_registry.h"
#include "q4assets/picture_registry.h"
#include "q4assets/sounds/sound_registry.h"
#include "q4assets/sounds/wav_writer.h"

namespace assets {
// The list is a local static, built on the first call, so registration objects in other source
// files can add to it during static initialisation whichever of them runs first. A plain global
// vector could still be unconstructed at that point. The other two lists below rely on the same
// thing.
std::vector<PictureMaker>& Pictures() {
  static std::vector<PictureMaker> pictures;
  return pictures;
}
std::vector<SoundMaker>& Sounds() {
  static std::vector<SoundMaker> sounds;
  return sounds;
}
std::vector<MusicMaker>& Music() {
  static std::vector<MusicMaker> music;
  return music;
}
namespace {
// Turns "wave\\Jump.wav" into "wave/Jump.wav", so that the path splits into folder and file name
// even where a backslash is an ordinary character in a name.
std::string FolderPath(std::string gamePath) {
  for (char& c : gamePath)
    if (c == '\\') c = '/';
  return gamePath;
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // A maker that returns no bytes counts as a failure, and no folder or file is touched for it.
  if (bytes.empty()) return false;
  std::error_code error;
  // The error code is not examined: if the folder is missing afterwards, the open fails and the
  // stream tests false at the end.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
}  // namespace
}  // namespace assets

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: q4assets OUTDIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const assets::Palette palette = assets::DefaultPalette();
  // A failed file is reported and counted but does not stop the others. The count becomes exit
  // code 1 at the end, while 2 is kept for wrong usage.
  int failures = 0;
  for (const assets::PictureMaker& maker : assets::Pictures()) {
    const std::string relative = assets::FolderPath(maker.path);
    if (!assets::WriteBmp8(root / relative, maker.draw(), palette)) {
      std::fprintf(stderr, "q4assets: cannot write %s\n", relative.c_str());
      ++failures;
    }
  }
  for (const assets::SoundMaker& maker : assets::Sounds()) {
    const std::string relative = assets::FolderPath(maker.path);
    if (!assets::WriteWav16(root / relative, assets::Render(maker.make()), assets::kSampleRate)) {
      std::fprintf(stderr, "q4assets: cannot write %s\n", relative.c_str());
      ++failures;
    }
  }
  for (const assets::MusicMaker& maker : assets::Music()) {
    const std::string relative = assets::FolderPath(maker.path);
    if (!assets::WriteBytes(root / relative, maker.make())) {
      std::fprintf(stderr, "q4assets: cannot write %s\n", relative.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
