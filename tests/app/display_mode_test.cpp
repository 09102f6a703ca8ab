/*
 * Runs ResolveDisplayMode over a table of display settings and compares each result with the
 * expected row. In builds the input, and the row's error value decides both the validity and the
 * message that must come back. Messages are compared as text converted by platform::Sjis, so their
 * encoding is part of the check.
 */
#include <gtest/gtest.h>

#include "app/display_mode.h"
#include "platform/text.h"

namespace {

using app::DisplayModeInput;
using app::ResolveDisplayMode;

// kNone stands for a valid mode with an empty message; the other two pick which of the two refusal
// texts is expected.
enum Error { kNone, kWindowDepth, kGeneral };

struct ModeCase {
  const char* name;
  DisplayModeInput in;
  Error error;
  bool windowed;
  int bpp;
  int vSync;
  bool resizable;
};

// The defaults mean a 32-bit desktop with the remaining settings at 0, so a row spells out only
// what it tests. In(true, 0, 0, 0, 32, 1) is Direct3D full screen with Bpp 0 and choice 1, which
// must resolve to 16 bits.
DisplayModeInput In(bool d3d, int window, int bpp, int vsync, int desktop = 32, int c60 = 0, int c61 = 0, int s25 = 0) {
  DisplayModeInput in;
  in.direct3D = d3d;
  in.windowMode = window;
  in.bpp = bpp;
  in.vSync = vsync;
  in.desktopDepth = desktop;
  in.fullScreenDepthChoiceD3D = c60;
  in.fullScreenDepthChoiceDD = c61;
  in.rgbTransparentColour = s25;
  return in;
}

TEST(DisplayMode, ResolvesOrRefusesEachCombination) {
  const ModeCase cases[] = {
      {"D3D full screen, automatic", In(true, 0, 0, 2), kNone, false, 32, 1, false},
      {"D3D full screen, choice 16", In(true, 0, 0, 0, 32, 1), kNone, false, 16, 0, false},
      {"D3D choice 8 is not for Direct3D", In(true, 0, 0, 0, 32, 2), kNone, false, 32, 0, false},
      {"D3D with Bpp 8 refused", In(true, 0, 8, 0), kGeneral, false, 8, 0, false},
      {"D3D window takes the desktop depth", In(true, 1, 0, 2, 16), kNone, true, 16, 1, false},
      {"D3D resizable window", In(true, 2, 0, 0), kNone, true, 32, 0, true},
      {"DD window with Bpp 16 on a 32-bit desktop", In(false, 1, 16, 0, 32), kWindowDepth, true, 16, 0, false},
      {"DD window with Bpp 0 on a 32-bit desktop", In(false, 1, 0, 1, 32), kNone, true, 32, 0, false},
      {"DD window never waits for sync", In(false, 1, 32, 1), kNone, true, 32, 0, false},
      {"DD window mode 2 is not resizable", In(false, 2, 32, 0), kNone, true, 32, 0, false},
      {"DD window at 8 bits refused", In(false, 1, 8, 0, 8), kGeneral, true, 8, 0, false},
      {"DD full screen choice 8", In(false, 0, 0, 2, 32, 0, 2), kNone, false, 8, 0, false},
      {"DD full screen choice 8 with RGB colour key", In(false, 0, 0, 0, 32, 0, 2, 1), kNone, false, 32, 0, false},
      {"DD full screen Bpp 8 with RGB colour key", In(false, 0, 8, 0, 32, 0, 0, 1), kGeneral, false, 8, 0, false},
      {"DD full screen unknown choice", In(false, 0, 0, 1, 32, 0, 7), kNone, false, 32, 1, false},
      {"DD full screen odd depth", In(false, 0, 24, 0), kGeneral, false, 24, 0, false},
      {"D3D vsync 5 becomes 1", In(true, 0, 32, 5), kNone, false, 32, 1, false},
  };
  const std::string windowText = platform::Sjis(
      "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！");
  const std::string generalText = platform::Sjis("画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！");
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto mode = ResolveDisplayMode(c.in);
    EXPECT_EQ(mode.valid, c.error == kNone);
    EXPECT_EQ(mode.errorCp932, c.error == kWindowDepth ? windowText : c.error == kGeneral ? generalText : "");
    EXPECT_EQ(mode.windowed, c.windowed);
    EXPECT_EQ(mode.bpp, c.bpp);
    // Sync and resizability are compared only for accepted modes; for a refused one the row's 0
    // and false carry no expectation.
    if (mode.valid) {
      EXPECT_EQ(mode.vSync, c.vSync);
      EXPECT_EQ(mode.resizable, c.resizable);
    }
  }
}

}  // namespace
