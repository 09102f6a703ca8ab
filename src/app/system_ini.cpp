#include "app/system_ini.h"

#include "platform/parse_decimal.h"

namespace app {
namespace {

constexpr int kMaxLines = 10000;
constexpr size_t kFreeStageMin = 2;
constexpr size_t kFreeStageMax = 259;
constexpr int kFreeStageIndex = 8;

int* IntField(SystemIni& ini, int index) {
  switch (index) {
    case 0: return &ini.direct3D;
    case 1: return &ini.windowMode;
    case 2: return &ini.bpp;
    case 3: return &ini.vSync;
    case 4: return &ini.d3dFontCache;
    case 5: return &ini.ddFontCache;
    case 6: return &ini.ddVideoStretch;
    case 7: return &ini.showFps;
    case 9: return &ini.english;
    default: return nullptr;
  }
}

void Assign(SystemIni& ini, const ConfigKeys& keys, const std::string& key, const std::string& value) {
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    if (keys[i].key != key) continue;
    if (i == kFreeStageIndex) {
      if (value.size() >= kFreeStageMin && value.size() <= kFreeStageMax) ini.freeStage = value;
    } else {
      *IntField(ini, i) = platform::ParseDecimal(value);
    }
    return;  // the first matching name takes the value
  }
}

}  // namespace

const ConfigKeys& FactoryConfigKeys() {
  static const ConfigKeys keys = {{
      {"Direct3D", "2"},
      {"WindowMode", "0"},
      {"Bpp", "0"},
      {"VSync", "2"},
      {"D3D_FontCache", "0"},
      {"DD_FontCache", "1"},
      {"DD_VideoStretch", "0"},
      {"ShowFps", "1"},
      {"FreeStage", ""},
      {"English", "0"},
  }};
  return keys;
}

SystemIni SystemIniDefaults(const ConfigKeys& keys) {
  SystemIni ini;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    if (i == kFreeStageIndex) {
      ini.freeStage = keys[i].defaultValue.substr(0, kFreeStageMax);
    } else if (i == 9) {
      ini.english = 0;
    } else {
      *IntField(ini, i) = platform::ParseDecimal(keys[i].defaultValue);
    }
  }
  return ini;
}

bool ParseSystemIni(std::string_view content, const ConfigKeys& keys, SystemIni& ini) {
  size_t pos = 0;
  int lines = 0;
  std::string key;
  while (lines < kMaxLines) {
    // Key: up to "=", skipping TAB, CR and space.
    if (pos >= content.size()) return false;  // a file must end with "Exit"
    char c = content[pos++];
    if (c == '\0') return true;
    if (c == '\t' || c == '\r' || c == ' ') continue;
    if (c == '\n') {
      ++lines;
      if (key == "Exit") return true;
      key.clear();  // a line without "=" is ignored
      continue;
    }
    if (c != '=') {
      key += c;
      continue;
    }
    // Value: up to a space, TAB, "/", line feed or NUL.
    std::string value;
    while (true) {
      if (pos >= content.size()) return false;  // the file ends inside a value
      c = content[pos];
      if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') break;
      value += c;
      ++pos;
    }
    Assign(ini, keys, key, value);
    key.clear();
    // The rest of the line is read as a key without "=" and so ignored; a NUL
    // or line feed is left for the key loop to handle.
  }
  return false;
}

}  // namespace app
