// Pictures: loading from the game folder, failures, mirrored and kept copies,
// the live list, the render target and recovery.

#include <gtest/gtest.h>

#include "render/drawing.h"
#include "render_test_util.h"

namespace {

using render::DDSURFACEDATA;
using render_test::BmpLayout;

// Red grows by 40 a column and green by 60 a row over a fixed blue of 7, so pixel (2, 1) is
// 0x503C07 and a swapped row, column or channel shows. This holds up to 7 columns and 5 rows;
// beyond that x * 40 or y * 60 passes 255 and spills into the bits above.
BmpLayout Ramp24(int w, int h) {
  BmpLayout s;
  s.width = w, s.height = h, s.bits = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.pixels.push_back(uint32_t(x * 40) << 16 | uint32_t(y * 60) << 8 | 7);
  return s;
}

// The folder is a member, so it exists before SetUp starts the display and is deleted only after
// TearDown has released it.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(render::DDInit({false, 32, true, false})); }
  void TearDown() override { render::DDRelease(); }
  render_test::GameFolder folder;
};

TEST_F(PictureTest, LoadsFromTheGameFolderIgnoringCase) {
  folder.Write("bmp/Chara.bmp", render_test::BuildBmp(Ramp24(3, 2)));
  DDSURFACEDATA picture;
  // After the name come the memory type, the colour key, the kept pixel copy, and mirroring in x
  // and in y.
  ASSERT_EQ(render::DDCreateSurfaceFromFile(&picture, "BMP\\chara.BMP", 0, true, false, false, false), 0);
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  // The record keeps the name as the caller spelled it, not as the folder has it.
  EXPECT_EQ(picture.name, "BMP\\chara.BMP");
  EXPECT_TRUE(picture.colourKeyed);
  auto shown = render_test::Shown(picture);
  // Column 2 of row 1 in a picture 3 wide: red is 2 * 40 = 80 and green 1 * 60 = 60. The mask
  // leaves the top byte out of the comparison.
  EXPECT_EQ(shown[1 * 3 + 2] & 0xFFFFFF, 80u << 16 | 60u << 8 | 7u);
  EXPECT_EQ(render::CurrentDisplay()->pictures.size(), 1u);
}

TEST_F(PictureTest, FailuresGiveTheLoadErrorAndNameTheFile) {
  // The whole file is 54 bytes of headers and 2 rows of 12 bytes, 78 in all. Cutting at 60 leaves
  // the headers whole but only 6 of the 24 pixel bytes.
  folder.Write("bmp/Broken.bmp", render_test::BuildBmp(Ramp24(3, 2)).substr(0, 60));
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"bmp\\Missing.bmp", "ファイルを開けません"},
      {"..\\outside.bmp", "ゲームフォルダの外のパスです"},
      {"bmp\\Broken.bmp", "ファイルが途中で切れています"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Empties the log, so that the text found below can only come from this case.
    render_test::TakeReportLog();
    DDSURFACEDATA picture;
    EXPECT_EQ(render::DDCreateSurfaceFromFile(&picture, c.file, 0, true, false, false, false), 8);
    EXPECT_FALSE(picture.Valid());
    std::string log = render_test::TakeReportLog();
    EXPECT_NE(log.find(std::string("LoadImage Err ") + c.file), std::string::npos) << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;  // the log file is UTF-8
  }
  EXPECT_STREQ(render::DDErrorText(8), "LOADIMAGE_ERR");
  // None of the failed loads may leave an entry in the live list.
  EXPECT_TRUE(render::CurrentDisplay()->pictures.empty());
}

TEST_F(PictureTest, MirroredAndKeptCopies) {
  folder.Write("bmp/a.bmp", render_test::BuildBmp(Ramp24(3, 2)));
  struct Case {
    bool x, y;
  } cases[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << c.y);
    DDSURFACEDATA picture;
    ASSERT_EQ(render::DDCreateSurfaceFromFile(&picture, "bmp\\a.bmp", 0, false, true, c.x, c.y), 0);
    ASSERT_TRUE(picture.mirror);
    auto plain = render_test::Shown(picture), flipped = render_test::Shown(*picture.mirror);
    // A mirrored axis reads from the far end: with x mirrored, column 0 must hold plain column 2,
    // so its red is 80 instead of 0.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(flipped[y * 3 + x], plain[(c.y ? 1 - y : y) * 3 + (c.x ? 2 - x : x)]);
    ASSERT_TRUE(picture.pixelCopy);
  }
}

TEST(PictureModes, EightBitKeepsIndicesAndDropsThePixelCopy) {
  render_test::GameFolder folder;
  ASSERT_TRUE(render::DDInit({false, 8, false, false}));
  // The palette has to be set before the loading, because the 24-bit file is matched against it.
  render::DDSetPalette(render_test::TestPalette());
  // The file's own colour table differs from the display palette: at 8 bits
  // the indices are kept all the same.
  BmpLayout eight;
  eight.width = 3, eight.height = 1, eight.bits = 8, eight.pixels = {0, 208, 17};
  // All 256 entries are alike, so a loader that matched colours through this table would give the
  // three pixels one and the same index instead of 0, 208 and 17.
  eight.palette.assign(256, render::Rgb{1, 2, 3});
  folder.Write("e.bmp", render_test::BuildBmp(eight));
  BmpLayout full;
  // White is exactly palette entry 17, and 0xC82828, that is 200, 40, 40, is exactly entry 18.
  full.width = 2, full.height = 1, full.bits = 24, full.pixels = {0xFFFFFF, 0xC82828};
  folder.Write("f.bmp", render_test::BuildBmp(full));
  DDSURFACEDATA a, b;
  ASSERT_EQ(render::DDCreateSurfaceFromFile(&a, "e.bmp", 0, true, true, false, false), 0);
  ASSERT_EQ(render::DDCreateSurfaceFromFile(&b, "f.bmp", 0, true, true, false, false), 0);
  const uint8_t* row = a.Pixels().Row<render::Index8Traits>(0);
  EXPECT_EQ(std::vector<int>(row, row + 3), (std::vector<int>{0, 208, 17}));
  row = b.Pixels().Row<render::Index8Traits>(0);
  EXPECT_EQ(std::vector<int>(row, row + 2), (std::vector<int>{17, 18}));  // nearest palette entries
  // The copy was asked for in the call above, yet an 8-bit display keeps none.
  EXPECT_FALSE(a.pixelCopy);
  render::DDRelease();
}

TEST(PictureModes, UnsupportedMemoryTypeUnderDirect3DIsLoggedAndReplaced) {
  render_test::GameFolder folder;
  folder.Write("a.bmp", render_test::BuildBmp(Ramp24(2, 2)));
  for (bool direct3D : {true, false}) {
    SCOPED_TRACE(direct3D);
    ASSERT_TRUE(render::DDInit({direct3D, 32, true, false}));
    render_test::TakeReportLog();
    DDSURFACEDATA picture;
    ASSERT_EQ(render::DDCreateSurfaceFromFile(&picture, "a.bmp", render::DTMEMORYTYPE_VIDEO_NORT, false, false,
                                              false, false),
              0);
    // Direct3D falls back to type 0, while DirectDraw keeps the requested type, which reads back
    // as 2.
    EXPECT_EQ(picture.memoryType, direct3D ? 0 : 2);
    // Compares two truth values: the message must be there under Direct3D and must be missing
    // under DirectDraw.
    EXPECT_EQ(render_test::TakeReportLog().find("DTMEMORYTYPE_VIDEO_NORT") != std::string::npos, direct3D);
    render::DDRelease();
  }
}

TEST_F(PictureTest, LiveListFollowsTheRecords) {
  auto* display = render::CurrentDisplay();
  {
    DDSURFACEDATA a;
    ASSERT_TRUE(render::DDCreateSurface(&a, 4, 4, 0, false));
    ASSERT_TRUE(render::DDCreateSurface(&a, 8, 2, 0, false));  // made again: still one entry
    EXPECT_EQ(display->pictures.size(), 1u);
    EXPECT_EQ(a.width, 8);
  }
  EXPECT_TRUE(display->pictures.empty());  // a destroyed record leaves the list
  DDSURFACEDATA kept;
  ASSERT_TRUE(render::DDCreateSurface(&kept, 4, 4, 0, false));
  // Zero, negative and oversized measures are refused, and the same record can still be used for
  // the creation that follows.
  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {20000, 4}}) EXPECT_FALSE(render::DDCreateSurface(&kept, w, h, 0, false));
  ASSERT_TRUE(render::DDCreateSurface(&kept, 4, 4, 0, false));
  render::DDRelease();
  EXPECT_FALSE(kept.Valid());  // released with the display, not left dangling
  // TearDown calls DDRelease once more, so a display is started again for it.
  ASSERT_TRUE(render::DDInit({false, 32, true, false}));
}

TEST_F(PictureTest, BackBufferArgumentFollowsTheRenderTarget) {
  auto* display = render::CurrentDisplay();
  render::DDSetPalette(render_test::TestPalette());
  // While the target is on, DDBackBuffer() hands out the effect picture, so the white fill lands
  // there and the real back buffer stays black.
  render::DDSetRenderTarget(true);
  render::DDFillAllPal(render::DDBackBuffer(), 17);
  render::DDSetRenderTarget(false);
  EXPECT_EQ(render_test::Shown(display->EffectPicture())[0], 0xFFFFFFFFu);
  EXPECT_EQ(render_test::Shown(display->BackBuffer())[0], 0xFF000000u);
}

TEST_F(PictureTest, LostPicturesAreReloadedFromTheirFiles) {
  folder.Write("a.bmp", render_test::BuildBmp(Ramp24(3, 2)));
  DDSURFACEDATA picture;
  ASSERT_EQ(render::DDCreateSurfaceFromFile(&picture, "a.bmp", 0, true, false, true, false), 0);
  auto before = render_test::Shown(picture);
  render::DDSetPalette(render_test::TestPalette());
  // White replaces the ramp, so the comparison with the earlier pixels can succeed only if the
  // picture was loaded again.
  render::DDFillAllPal(&picture, 17);
  picture.bLost = true;
  EXPECT_TRUE(render::DDRestoreAll());
  EXPECT_FALSE(picture.bLost);
  EXPECT_EQ(render_test::Shown(picture), before);
  EXPECT_TRUE(picture.mirror);
  // Reloading keeps the record's single entry in the live list instead of adding a second one.
  EXPECT_EQ(render::CurrentDisplay()->pictures.size(), 1u);
}

TEST(DisplayInit, RefusesModesWithoutAVariant) {
  // Direct3D with 8 bits and DirectDraw with 24 bits are both refused, and a refused start leaves
  // no current display.
  EXPECT_FALSE(render::DDInit({true, 8, false, false}));
  EXPECT_FALSE(render::DDInit({false, 24, true, false}));
  EXPECT_EQ(render::CurrentDisplay(), nullptr);
}

TEST_F(PictureTest, PaletteNumbersOutsideTheTableAreLoggedAsBlack) {
  render::DDSetPalette(render_test::TestPalette());
  render_test::TakeReportLog();
  EXPECT_EQ(render::PalNumToRGB(17), (render::Rgb{255, 255, 255}));
  // The table ends at 255, so 256 is the first number outside it.
  EXPECT_EQ(render::PalNumToRGB(256), (render::Rgb{}));
  EXPECT_NE(render_test::TakeReportLog().find("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 256"), std::string::npos);
}

}  // namespace
