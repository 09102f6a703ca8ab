#pragma once
// A headless 32-bit display over the built default game's palette, for the
// tests that draw the stage.

#include <gtest/gtest.h>

#include "platform/files.h"
#include "render/display.h"
#include "render/drawing.h"
#include "render/system_pictures.h"
#include "render/text/system_fonts.h"

namespace play::test {

// Call through ASSERT_NO_FATAL_FAILURE.
inline void OpenGameDisplay() {
  platform::SetGameRoot(Q4_BINARY_DIR);
  ASSERT_TRUE(render::DDInit({false, 32, true, false}));
  render::Palette palette;
  ASSERT_TRUE(render::DDLoadPaletteFromFile("bmp\\plt\\Palette.bmp", palette));
  render::DDSetPalette(palette);
  render::DDSetTransmit(palette[0].r, palette[0].g, palette[0].b);
}

// A test on the game's display with the system fonts made.
class GameDisplayWithFonts : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGameDisplay());
    ASSERT_TRUE(render::CreateSystemFonts({}));
  }
  void TearDown() override {
    render::ReleaseSystemFonts();
    render::DDRelease();
    platform::SetGameRoot(".");
  }
};

}  // namespace play::test
