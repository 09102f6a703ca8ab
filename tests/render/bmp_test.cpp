// The bitmap reader: every supported layout decodes to the same picture, and
// damaged files are refused with a message.

#include <gtest/gtest.h>

#include "render/bmp.h"
#include "render_test_util.h"

namespace {

using render::Rgb;
using render_test::BmpLayout;

// Colours whose channels are 0 or 255 survive every depth unchanged.
const Rgb kColours[8] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                         {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};
constexpr int kW = 5, kH = 3;  // odd width: row padding and half bytes

int ColourAt(int x, int y, int count) { return (x + 2 * y) % count; }

uint32_t Packed(Rgb c, int bits) {
  if (bits == 16) return uint32_t(c.r >> 3) << 10 | uint32_t(c.g >> 3) << 5 | c.b >> 3;
  return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

BmpLayout Layout(int bits, int colourCount) {
  BmpLayout s;
  s.width = kW, s.height = kH, s.bits = bits;
  if (bits <= 8) s.palette.assign(kColours, kColours + colourCount);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int c = ColourAt(x, y, colourCount);
      s.pixels.push_back(bits <= 8 ? uint32_t(c) : Packed(kColours[c], bits));
    }
  return s;
}

// Run-length data of Layout's rows, bottom row first: a run for the first two
// pixels, the rest as a literal (at least three pixels) where possible.
std::string Rle(const BmpLayout& s, int bits) {
  std::string out;
  for (int y = kH - 1; y >= 0; --y) {
    const uint32_t* row = &s.pixels[size_t(y) * kW];
    out += char(1), out += char(bits == 8 ? row[0] : row[0] << 4 | row[0]);
    out += char(1), out += char(bits == 8 ? row[1] : row[1] << 4 | row[1]);
    out += char(0), out += char(3);  // literal of three
    if (bits == 8) out += char(row[2]), out += char(row[3]), out += char(row[4]), out += char(0);
    else out += char(row[2] << 4 | row[3]), out += char(row[4] << 4), out += std::string(0, '\0');
    out += char(0), out += char(0);  // end of line
  }
  out += char(0), out += char(1);
  return out;
}

struct FormatCase {
  const char* name;
  BmpLayout layout;
  int colourCount;
};

std::vector<FormatCase> Formats() {
  std::vector<FormatCase> cases;
  cases.push_back({"1 bit", Layout(1, 2), 2});
  cases.push_back({"4 bit", Layout(4, 8), 8});
  cases.push_back({"8 bit", Layout(8, 8), 8});
  auto topDown = Layout(8, 8);
  topDown.topDown = true;
  cases.push_back({"8 bit top-down", topDown, 8});
  auto rle8 = Layout(8, 8);
  rle8.compression = 1, rle8.rle = Rle(rle8, 8);
  cases.push_back({"RLE8", rle8, 8});
  auto rle4 = Layout(4, 8);
  rle4.compression = 2, rle4.rle = Rle(rle4, 4);
  cases.push_back({"RLE4", rle4, 8});
  cases.push_back({"16 bit 5-5-5", Layout(16, 8), 8});
  auto masked16 = Layout(16, 8);
  masked16.compression = 3, masked16.masks = {0xF800, 0x07E0, 0x001F};
  for (size_t i = 0; i < masked16.pixels.size(); ++i) {
    Rgb c = kColours[ColourAt(int(i % kW), int(i / kW), 8)];
    masked16.pixels[i] = uint32_t(c.r >> 3) << 11 | uint32_t(c.g >> 2) << 5 | c.b >> 3;
  }
  cases.push_back({"16 bit masks 5-6-5", masked16, 8});
  cases.push_back({"24 bit", Layout(24, 8), 8});
  auto topDown24 = Layout(24, 8);
  topDown24.topDown = true;
  cases.push_back({"24 bit top-down", topDown24, 8});
  auto core = Layout(24, 8);
  core.coreHeader = true;
  cases.push_back({"24 bit old header", core, 8});
  auto core8 = Layout(8, 8);
  core8.coreHeader = true;
  core8.palette.resize(256);  // old headers always carry the full table
  cases.push_back({"8 bit old header", core8, 8});
  cases.push_back({"32 bit", Layout(32, 8), 8});
  auto masked32 = Layout(32, 8);
  masked32.compression = 3, masked32.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
  for (auto& p : masked32.pixels) p = (p >> 16 & 255) << 8 | (p >> 8 & 255) << 16 | (p & 255) << 24;
  cases.push_back({"32 bit masks", masked32, 8});
  return cases;
}

TEST(BmpReader, EveryFormatGivesThePicture) {
  for (const auto& c : Formats()) {
    SCOPED_TRACE(c.name);
    auto result = render::ReadBmp(render_test::BuildBmp(c.layout));
    ASSERT_TRUE(result.image) << result.error;
    const auto& image = *result.image;
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        int expected = ColourAt(x, y, c.colourCount);
        EXPECT_EQ(image.pixels[size_t(y) * kW + x], kColours[expected]) << x << "," << y;
        if (image.HasIndices()) {
          EXPECT_EQ(image.indices[size_t(y) * kW + x], expected) << x << "," << y;
        }
      }
  }
}

TEST(BmpReader, RunLengthSkipsAndLiteralEdges) {
  // 4 x 3 at 8 bits: a skip of (2, 1) from the bottom-left leaves index 0
  // behind it; a run longer than the row is cut at the row's end; the data
  // ends without an end-of-picture mark.
  BmpLayout s;
  s.width = 4, s.height = 3, s.bits = 8, s.compression = 1;
  s.palette.assign(kColours, kColours + 8);
  s.rle = std::string("\x02\x05", 2) + std::string("\x00\x02\x02\x01", 4) + std::string("\x09\x03", 2) +
          std::string("\x00\x00", 2) + std::string("\x00\x03\x01\x02\x04\x00", 6);
  auto result = render::ReadBmp(render_test::BuildBmp(s));
  ASSERT_TRUE(result.image) << result.error;
  const std::vector<uint8_t> expected = {1, 2, 4, 0,   // top row: the literal
                                         0, 0, 0, 0,   // middle: skipped to x 2+2=4, then the run is cut
                                         5, 5, 0, 0};  // bottom: a run of two, then the skip
  // The run of 9 starts at x = 4, past the row's end, so nothing of it shows.
  EXPECT_EQ(result.image->indices, expected);
}

TEST(BmpReader, DamagedFilesAreRefusedWithAMessage) {
  std::string good = render_test::BuildBmp(Layout(8, 8));
  auto patched = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  BmpLayout topDownRle = Layout(8, 8);
  topDownRle.compression = 1, topDownRle.topDown = true, topDownRle.rle = Rle(topDownRle, 8);
  BmpLayout brokenLiteral = Layout(8, 8);
  brokenLiteral.compression = 1, brokenLiteral.rle = std::string("\x00\x09\x01\x02", 4);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a bitmap", "PNG\x0d\x0a and more bytes to pass the size"},
      {"header cut", good.substr(0, 30)},
      {"pixels cut", good.substr(0, good.size() - 3)},
      {"width 0", patched(18, le32(0))},
      {"height 0", patched(22, le32(0))},
      {"width negative", patched(18, le32(uint32_t(-5)))},
      {"too wide", patched(18, le32(100000))},
      {"too large an area", patched(18, le32(16384)) .replace(22, 4, le32(16384))},
      {"7 bits", patched(28, std::string("\x07\x00", 2))},
      {"unknown compression", patched(30, le32(9))},
      {"colour table past the end", patched(46, le32(200))},
      {"colour count over 256", patched(46, le32(257))},
      {"pixel offset past the end", patched(10, le32(0x7FFFFFF0))},
      {"info header size absurd", patched(14, le32(0xFFFFFFF0))},
      {"compressed top-down", render_test::BuildBmp(topDownRle)},
      {"literal run past the data", render_test::BuildBmp(brokenLiteral)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = render::ReadBmp(c.bytes);
    EXPECT_FALSE(result.image);
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(BmpReader, EveryTruncationOfAFileIsSafe) {
  for (const auto& c : Formats()) {
    SCOPED_TRACE(c.name);
    std::string bytes = render_test::BuildBmp(c.layout);
    for (size_t n = 0; n < bytes.size(); ++n) {
      auto result = render::ReadBmp(std::string_view(bytes).substr(0, n));
      EXPECT_EQ(result.image.has_value(), result.error.empty());
    }
  }
}

}  // namespace
