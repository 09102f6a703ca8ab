#pragma once
// The sound effects of the default game. Each file under sounds/ registers
// the sounds it makes:
//   const assets::RegisterSound kJump("wave\\Jump.wav", [] { return Sound{...}; });
// and q4assets renders every registered sound into the game folder.

#include <functional>
#include <string>
#include <vector>

#include "q4assets/sounds/synth.h"

namespace assets {

struct SoundMaker {
  std::string path;  // the game path, with "\"
  std::function<Sound()> make;
};

std::vector<SoundMaker>& Sounds();

struct RegisterSound {
  RegisterSound(std::string path, std::function<Sound()> make) { Sounds().push_back({std::move(path), std::move(make)}); }
};

}  // namespace assets
