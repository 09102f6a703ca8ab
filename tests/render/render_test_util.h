#pragma once
// Helpers of the drawing tests: bitmap files built in memory, a temporary game
// folder, and golden images compared pixel for pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "render/display.h"
#include "render/frame.h"
#include "render/picture.h"

namespace render_test {

using render::Rgb;

// A Windows bitmap file. Rows are given top-down as pixel values (indices for
// 1/4/8 bits, 0xRRGGBB otherwise) and written in the file's own order.
struct BmpLayout {
  int width = 0, height = 0;
  int bits = 24;
  uint32_t compression = 0;            // 0 plain, 1 RLE8, 2 RLE4, 3 masks
  bool topDown = false;
  bool coreHeader = false;             // the 12-byte header of old files
  std::vector<Rgb> palette;            // colour table for 1/4/8 bits
  std::array<uint32_t, 3> masks{};     // with compression 3
  std::vector<uint32_t> pixels;        // width * height, top-down
  std::string rle;                     // compressed data (RLE files)
};
std::string BuildBmp(const BmpLayout& layout);

// A game folder under the test's temporary directory, made the game root.
class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  void Write(const std::string& relative, const std::string& bytes);
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Compares pixels with tests/render/golden/<name>.png; with Q4_UPDATE_GOLDEN=1
// writes the file instead.
void ExpectGolden(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels);
// The picture as seen through the display palette of the current display.
std::vector<uint32_t> Shown(const render::DDSURFACEDATA& picture);
// A rectangle of a 32-bit image.
std::vector<uint32_t> Crop(const std::vector<uint32_t>& image, int imageWidth, int x, int y, int w, int h);

// The colour depths of the DirectDraw variant, by the names of their golden
// images.
struct ModeCase {
  const char* name;
  render::DisplayMode mode;
};
inline const ModeCase kDepthModes[] = {
    {"x8r8g8b8", {false, 32, true, false}},
    {"r5g6b5", {false, 16, true, false}},
    {"a1r5g5b5", {false, 16, false, false}},
    {"p8", {false, 8, false, false}},
};

// A palette with distinct, recognisable colours.
render::Palette TestPalette();

// The log lines written since the last call (the report log of the test).
std::string TakeReportLog();

}  // namespace render_test
