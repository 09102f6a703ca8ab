#pragma once
// The music of the default game. Each file under music/ registers the
// pieces it makes:
//   const assets::RegisterMusic kTitle("bgm\\Title.mid", [] { return bytes; });
// and q4assets writes every registered piece into the game folder.

#include <functional>
#include <string>
#include <vector>

namespace assets {

struct MusicMaker {
  std::string path;  // the game path, with "\"
  std::function<std::string()> make;  // the file's bytes
};

std::vector<MusicMaker>& Music();

struct RegisterMusic {
  RegisterMusic(std::string path, std::function<std::string()> make) { Music().push_back({std::move(path), std::move(make)}); }
};

}  // namespace assets
