/*
 * Settles vertical sync and colour depth first, filling in whatever was left to choose, and only
 * then judges the combination. The result is either valid or carries a message in code page 932.
 */
#include "app/display_mode.h"

#include "platform/text.h"

namespace app {

DisplayMode ResolveDisplayMode(const DisplayModeInput& in) {
  DisplayMode mode;
  mode.windowed = in.windowMode != 0;

  mode.vSync = in.vSync;
  if (in.direct3D) {
    if (mode.vSync >= 2) mode.vSync = 1;
  } else if (mode.windowed) {
    mode.vSync = 0;
  } else if (mode.vSync >= 2) {
    // The kit chose by operating system version; on every current system it
    // chose off.
    mode.vSync = 0;
  }

  mode.bpp = in.bpp;
  if (mode.bpp == 0) {
    if (mode.windowed) {
      mode.bpp = in.desktopDepth;
    } else {
      // Choice 2 gives 8 bits only without Direct3D and without an RGB transparent colour;
      // otherwise it falls through to 32.
      int choice = in.direct3D ? in.fullScreenDepthChoiceD3D : in.fullScreenDepthChoiceDD;
      if (choice == 1)
        mode.bpp = 16;
      else if (choice == 2 && !in.direct3D && in.rgbTransparentColour == 0)
        mode.bpp = 8;
      else
        mode.bpp = 32;
    }
  }

  bool depthOk;
  if (in.direct3D)
    depthOk = mode.bpp == 16 || mode.bpp == 32;
  else
    depthOk = mode.bpp == 16 || mode.bpp == 32 ||
              (mode.bpp == 8 && !mode.windowed && in.rgbTransparentColour == 0);
  // A window shares the desktop's depth: 16 bits asked for on a 32-bit desktop is refused with the
  // message about matching the two settings.
  bool windowDepthOk = !mode.windowed || mode.bpp == in.desktopDepth;

  if (depthOk && windowDepthOk) {
    mode.valid = true;
    mode.resizable = in.direct3D && in.windowMode == 2;
    return mode;
  }
  if (depthOk && !windowDepthOk && (mode.bpp == 16 || mode.bpp == 32))
    mode.errorCp932 = platform::Sjis("画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！");
  else
    mode.errorCp932 = platform::Sjis("画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！");
  return mode;
}

}  // namespace app
