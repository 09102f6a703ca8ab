/*
 * Supplies the render tests with bitmap files, a game folder of their own and ways to compare what
 * was drawn. A layout goes through PackRows, which arranges the pixel rows, and BuildBmp, which
 * puts the headers and colour table before them; GameFolder then writes the bytes to disk.
 * GameFolder also opens the report log that TakeReportLog reads, so it has to exist before the log
 * is of use. Shown needs a current display, and its result has the form that Crop and ExpectGolden
 * take.
 */
#include "render_test_util.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/png.h"

namespace render_test {
namespace {

// Low byte first, as bitmap files store numbers: 0x1234 becomes 34 12. Bits above the lowest 16
// are dropped.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>(v >> 8 & 255);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

std::string PackRows(const BmpLayout& layout) {
  std::string data;
  // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
  // 3 groups, so 12 bytes.
  size_t stride = (static_cast<size_t>(layout.width) * layout.bits + 31) / 32 * 4;
  for (int row = 0; row < layout.height; ++row) {
    // Without topDown the bottom row is written first, so row 0 of the file takes y = height - 1.
    int y = layout.topDown ? row : layout.height - 1 - row;
    // The zeros serve as padding and also as the ground onto which the 1-bit and 4-bit cases OR
    // their pixels.
    std::string line(stride, '\0');
    for (int x = 0; x < layout.width; ++x) {
      uint32_t p = layout.pixels[static_cast<size_t>(y) * layout.width + x];
      switch (layout.bits) {
        // The leftmost pixel is the highest bit: x = 10 goes to byte 1, bit 7 - 2 = 5.
        case 1: line[x / 8] = static_cast<char>(line[x / 8] | (p & 1) << (7 - x % 8)); break;
        // Even columns take the high half of the byte, odd ones the low half.
        case 4: line[x / 2] = static_cast<char>(line[x / 2] | (p & 15) << (x % 2 ? 0 : 4)); break;
        case 8: line[x] = static_cast<char>(p); break;
        case 16: line[x * 2] = static_cast<char>(p), line[x * 2 + 1] = static_cast<char>(p >> 8); break;
        case 24:
          line[x * 3] = static_cast<char>(p), line[x * 3 + 1] = static_cast<char>(p >> 8),
                   line[x * 3 + 2] = static_cast<char>(p >> 16);
          break;
        default:
          for (int k = 0; k < 4; ++k) line[x * 4 + k] = static_cast<char>(p >> (8 * k));
      }
    }
    data += line;
  }
  return data;
}

}  // namespace

std::string BuildBmp(const BmpLayout& layout) {
  std::string info;
  // Run-length data is taken from layout.rle as it stands, and layout.pixels is then ignored.
  const bool rle = layout.compression == 1 || layout.compression == 2;
  std::string data = rle ? layout.rle : PackRows(layout);
  if (layout.coreHeader) {
    Put32(info, 12), Put16(info, layout.width), Put16(info, layout.height), Put16(info, 1), Put16(info, layout.bits);
  } else {
    Put32(info, 40), Put32(info, layout.width);
    // A negative height is how the format marks rows stored from the top.
    Put32(info, static_cast<uint32_t>(layout.topDown ? -layout.height : layout.height));
    Put16(info, 1), Put16(info, layout.bits), Put32(info, layout.compression);
    Put32(info, static_cast<uint32_t>(data.size())), Put32(info, 2835), Put32(info, 2835);
    Put32(info, static_cast<uint32_t>(layout.palette.size())), Put32(info, 0);
    if (layout.compression == 3)
      for (uint32_t m : layout.masks) Put32(info, m);
  }
  for (const Rgb& c : layout.palette) {
    info += static_cast<char>(c.b), info += static_cast<char>(c.g), info += static_cast<char>(c.r);
    if (!layout.coreHeader) info += '\0';
  }
  std::string file = "BM";
  // The 14 bytes are the file header written here. A plain 24-bit picture of 3 by 2 gives 14 + 40
  // + 24 = 78, with its pixels starting at 54.
  Put32(file, static_cast<uint32_t>(14 + info.size() + data.size()));
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(14 + info.size()));
  return file + info + data;
}

// Works only inside a running test, whose name makes the path. Leftovers of an earlier run are
// removed first, and the folder must exist before the log is opened in it.
GameFolder::GameFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ = std::filesystem::temp_directory_path() /
          ("q4_render_" + std::string(test->test_suite_name()) + "_" + test->name());
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  platform::SetGameRoot(root_);
  platform::OpenReportLog((root_ / "Report_Game.txt").string());
}

GameFolder::~GameFolder() {
  platform::SetGameRoot(".");
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void GameFolder::Write(const std::string& relative, const std::string& bytes) {
  auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string TakeReportLog() {
  std::string path = platform::ReportLogPath();
  if (path.empty()) return {};
  std::string text = platform::ReadWholeFile(path).value_or("");
  // Opening the same path again is what lets the next call start from an empty log.
  platform::OpenReportLog(path);
  return text;
}

void ExpectGolden(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
  auto path = std::filesystem::path(Q4_TEST_DATA_DIR) / "golden" / (name + ".png");
  const char* update = std::getenv("Q4_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(platform::WritePng(path, width, height, pixels.data())) << path;
    return;
  }
  auto golden = platform::ReadPng(path);
  ASSERT_TRUE(golden) << "missing golden image " << path << " (run with Q4_UPDATE_GOLDEN=1)";
  ASSERT_EQ(golden->width, width) << name;
  ASSERT_EQ(golden->height, height) << name;
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The top byte is ignored. Only the first difference is reported: at width 640, index 1290 is
    // (10, 2).
    if ((golden->pixels[i] & 0xFFFFFF) != (pixels[i] & 0xFFFFFF)) {
      ADD_FAILURE() << name << ": first difference at (" << i % width << ", " << i / width << "): golden "
                    << std::hex << (golden->pixels[i] & 0xFFFFFF) << ", drawn " << (pixels[i] & 0xFFFFFF);
      return;
    }
  }
}

std::vector<uint32_t> Shown(const render::DDSURFACEDATA& picture) {
  return render::PictureToRgb32(picture, render::CurrentDisplay()->displayPalette);
}

std::vector<uint32_t> Crop(const std::vector<uint32_t>& image, int imageWidth, int x, int y, int w, int h) {
  std::vector<uint32_t> out;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) out.push_back(image[static_cast<size_t>(j) * imageWidth + i]);
  return out;
}

render::Palette TestPalette() {
  render::Palette p{};
  p[0] = {0, 177, 0};  // the transparent colour
  // The casts wrap at 256: entry 20 is 740, 1860 and -5 before them, and 228, 68 and 251 after.
  for (int i = 1; i < 256; ++i)
    p[i] = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91 + 40), static_cast<uint8_t>(255 - i * 13)};
  p[16] = {0, 0, 0};
  p[17] = {255, 255, 255};
  p[18] = {200, 40, 40};
  p[19] = {40, 60, 200};
  return p;
}

}  // namespace render_test
