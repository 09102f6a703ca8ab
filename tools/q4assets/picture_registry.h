#pragma once
// The pictures of the default game. Each file under pictures/ registers the
// pictures it draws:
//   const assets::RegisterPicture kTitle("bmp\\Title.bmp", [] { ... return canvas; });
// and q4assets writes every registered picture into the game folder.

#include <functional>
#include <string>
#include <vector>

#include "q4assets/canvas.h"

namespace assets {

struct PictureMaker {
  std::string path;  // the game path, with "\"
  std::function<Canvas()> draw;
};

std::vector<PictureMaker>& Pictures();

struct RegisterPicture {
  RegisterPicture(std::string path, std::function<Canvas()> draw) {
    Pictures().push_back({std::move(path), std::move(draw)});
  }
};

}  // namespace assets
