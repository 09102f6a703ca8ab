// q4assets OUTDIR: draws the pictures of the default game into a game folder.
#include <cstdio>
#include <filesystem>

#include "q4assets/bmp_writer.h"
#include "q4assets/picture_registry.h"

namespace assets {
std::vector<PictureMaker>& Pictures() {
  static std::vector<PictureMaker> pictures;
  return pictures;
}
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
    std::string relative = maker.path;
    for (char& c : relative)
      if (c == '\\') c = '/';
    if (!assets::WriteBmp8(root / relative, maker.draw(), palette)) {
      std::fprintf(stderr, "q4assets: cannot write %s\n", relative.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
