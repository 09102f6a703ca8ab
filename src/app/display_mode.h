#pragma once
// The display mode the start-up settles on, from System.ini, the desktop and
// the project's settings: windowed or full screen, colour depth, vertical sync
// and whether the window may be resized. An invalid combination gives the
// message the user sees.

#include <string>

namespace app {

struct DisplayModeInput {
  bool direct3D = false;
  int windowMode = 0;  // 0 full screen, 1 window, 2 resizable window (Direct3D only)
  int bpp = 0;         // 0: choose
  int vSync = 0;       // 2 or more: choose
  int desktopDepth = 32;
  int fullScreenDepthChoiceD3D = 0;  // system setting 60: 0 → 32, 1 → 16
  int fullScreenDepthChoiceDD = 0;   // system setting 61: 0 → 32, 1 → 16, 2 → 8
  int rgbTransparentColour = 0;      // system setting 25: such a project cannot run at 8 bits
};

struct DisplayMode {
  bool valid = false;
  std::string errorCp932;  // the message when not valid
  bool windowed = false;
  int bpp = 0;
  int vSync = 0;
  bool resizable = false;
};

DisplayMode ResolveDisplayMode(const DisplayModeInput& in);

}  // namespace app
