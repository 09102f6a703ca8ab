// q4assets OUTDIR: draws the pictures and synthesises the sound effects of the
// default game into a game folder.
#include <cstdio>
#include <filesystem>

#include "q4assets/bmp_writer.h"
#include "q4assets/picture_registry.h"
#include "q4assets/sounds/sound_registry.h"
#include "q4assets/sounds/wav_writer.h"

namespace assets {
std::vector<PictureMaker>& Pictures() {
  static std::vector<PictureMaker> pictures;
  return pictures;
}
std::vector<SoundMaker>& Sounds() {
  static std::vector<SoundMaker> sounds;
  return sounds;
}
namespace {
std::string FolderPath(std::string gamePath) {
  for (char& c : gamePath)
    if (c == '\\') c = '/';
  return gamePath;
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
  return failures ? 1 : 0;
}
