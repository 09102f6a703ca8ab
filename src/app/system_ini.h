#pragma once
// "System.ini": the player's start-up configuration, ten keys read from a
// plain text file that must end with a line "Exit".

#include <array>
#include <string>
#include <string_view>

namespace app {

struct SystemIni {
  int direct3D = 0;
  int windowMode = 0;
  int bpp = 0;
  int vSync = 0;
  int d3dFontCache = 0;
  int ddFontCache = 0;
  int ddVideoStretch = 0;
  int showFps = 0;
  std::string freeStage;  // Shift-JIS, up to 259 bytes
  int english = 0;
};

// One key of the file: its name and the text of its default value, as the
// project's system settings give them (`configKeys`), in the order of the
// SystemIni fields above. "English" is the tenth key and always defaults to 0.
struct ConfigKey {
  std::string key;
  std::string defaultValue;
};
using ConfigKeys = std::array<ConfigKey, 10>;

// The factory keys and defaults of a new project.
const ConfigKeys& FactoryConfigKeys();

SystemIni SystemIniDefaults(const ConfigKeys& keys);

// Parses the file's content over `ini` (which holds the defaults). False when
// the file does not end properly ("Exit" line or NUL byte).
bool ParseSystemIni(std::string_view content, const ConfigKeys& keys, SystemIni& ini);

}  // namespace app
