/*
 * Turns the bytes of a bitmap file into a top-down RGB picture or an error text. ReadHeader brings
 * two header layouts into one Header; ReadBmp then judges size and format from it, loads the
 * colour table and picks DecodeRle or DecodeRows. DecodeRows does no bounds checks of its own, so
 * the tests in ReadBmp have to stay ahead of it. Pictures with a colour table are decoded to
 * indices first and looked up in the palette at the end, the same way after either decoder.
 */
#include "render/bmp.h"

#include <algorithm>
#include <array>

#include "platform/little_endian.h"
#include "platform/log.h"
#include "platform/text.h"

namespace render {
namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

uint32_t U16(std::string_view b, size_t at) { return platform::GetLe(b, at, 2); }
uint32_t U32(std::string_view b, size_t at) { return platform::GetLe(b, at, 4); }

BmpResult Fail(const char* utf8Text) { return {std::nullopt, platform::Sjis(utf8Text)}; }
BmpResult FailF(const char* utf8Format, int a, int b) {
  return {std::nullopt, platform::FormatMessage(platform::Sjis(utf8Format).c_str(), a, b)};
}

// One channel of a masked pixel value scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // A zero mask must leave here, as the loop below would never find a set bit; max stays 0 and
  // Take then gives 0.
  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!(m >> shift & 1)) ++shift;
    max = m >> shift;
  }
  uint8_t Take(uint32_t p) const {
    if (!max) return 0;
    uint64_t v = (p & mask) >> shift;
    // Adding half of max rounds to the nearest value: 16 under the mask 0x03E0 (max 31) gives
    // (4080 + 15) / 31 = 132, where plain division gives 131. The sum is done in 64 bits because a
    // wide mask would overflow 32.
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
  }
};

struct Header {
  int width = 0, height = 0;  // height positive; topDown says the row order
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = kRgb;
  uint32_t sizeImage = 0;
  uint32_t colourCount = 0;
  size_t colourTableAt = 0;
  int colourEntrySize = 4;
  std::array<uint32_t, 3> masks{};
};

// Writes decoded indices into the image, rows counted from the bottom.
class RleSink {
 public:
  RleSink(BmpImage& image) : image_(image) {}
  // Positions outside the picture are dropped, so a run passing the right edge is cut, not wrapped
  // onto the next row.
  void Put(int x, int y, uint8_t index) {
    if (x < 0 || x >= image_.width || y < 0 || y >= image_.height) return;
    image_.indices[static_cast<size_t>(image_.height - 1 - y) * image_.width + x] = index;
  }

 private:
  BmpImage& image_;
};

// Run-length data at 4 or 8 bits: pairs (count, value) and escapes 0 = end of
// line, 1 = end of picture, 2 = skip (dx, dy), 3.. = that many literal pixels
// padded to an even number of bytes. Skipped pixels keep index 0. Data ending
// without the end-of-picture escape ends the picture there.
bool DecodeRle(std::string_view data, int bits, BmpImage& image) {
  RleSink sink(image);
  int x = 0, y = 0;
  size_t at = 0;
  while (at + 2 <= data.size() && y < image.height) {
    int count = static_cast<uint8_t>(data[at]);
    uint8_t value = static_cast<uint8_t>(data[at + 1]);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) {
        // At 4 bits a run alternates between the halves of its byte, high half first: count 3 with
        // 0x5A gives 5, 10, 5.
        uint8_t index = bits == 8 ? value : (i & 1 ? value & 15 : value >> 4);
        sink.Put(x++, y, index);
      }
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (at + 2 > data.size()) return false;
      x += static_cast<uint8_t>(data[at]);
      y += static_cast<uint8_t>(data[at + 1]);
      at += 2;
    } else {
      // At 4 bits two pixels share a byte, rounded up: 5 literals take 3 bytes, and the padding
      // then moves the position by 4.
      size_t bytes = bits == 8 ? value : (value + 1u) / 2;
      if (at + bytes > data.size()) return false;
      for (int i = 0; i < value; ++i) {
        uint8_t byte = static_cast<uint8_t>(data[at + (bits == 8 ? i : i / 2)]);
        sink.Put(x++, y, bits == 8 ? byte : (i & 1 ? byte & 15 : byte >> 4));
      }
      at += bytes + (bytes & 1);
    }
  }
  return true;
}

// Needs stride * height bytes in `data`, and `indices` sized for up to 8 bits or `pixels` for
// more; ReadBmp sees to both.
void DecodeRows(std::string_view data, const Header& h, BmpImage& image) {
  // Rows are padded to 4 bytes: 5 pixels of 24 bits fill 15 bytes, and (120 + 31) / 32 * 4 gives
  // 16.
  size_t stride = (static_cast<size_t>(h.width) * h.bitCount + 31) / 32 * 4;
  Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
  for (int row = 0; row < h.height; ++row) {
    int y = h.topDown ? row : h.height - 1 - row;
    const auto* src = reinterpret_cast<const uint8_t*>(data.data()) + stride * row;
    Rgb* out = image.pixels.empty() ? nullptr : image.pixels.data() + static_cast<size_t>(y) * h.width;
    uint8_t* outIndex = image.indices.empty() ? nullptr : image.indices.data() + static_cast<size_t>(y) * h.width;
    for (int x = 0; x < h.width; ++x) {
      switch (h.bitCount) {
        case 1: outIndex[x] = src[x >> 3] >> (7 - (x & 7)) & 1; break;
        case 4: outIndex[x] = x & 1 ? src[x >> 1] & 15 : src[x >> 1] >> 4; break;
        case 8: outIndex[x] = src[x]; break;
        case 24: out[x] = {src[x * 3 + 2], src[x * 3 + 1], src[x * 3]}; break;
        case 16: {
          uint32_t p = platform::GetLe(src + x * 2, 2);
          out[x] = {red.Take(p), green.Take(p), blue.Take(p)};
          break;
        }
        default: {
          uint32_t p = platform::GetLe(src + x * 4, 4);
          out[x] = {red.Take(p), green.Take(p), blue.Take(p)};
          break;
        }
      }
    }
  }
}

// Returns the error text, or nothing on success. The caller must have checked for 18 bytes, since
// the header size is read at once.
std::optional<std::string> ReadHeader(std::string_view b, Header& h) {
  uint32_t infoSize = U32(b, 14);
  if (infoSize == 12) {
    if (b.size() < 26) return platform::Sjis("ファイルが途中で切れています");
    // The short header is read without a compression or colour count, so the defaults in Header
    // stand: uncompressed, with a full colour table.
    h.width = static_cast<int>(U16(b, 18));
    h.height = static_cast<int>(U16(b, 20));
    h.bitCount = static_cast<int>(U16(b, 24));
    h.colourEntrySize = 3;
    h.colourTableAt = 26;
    return std::nullopt;
  }
  if (infoSize < 40 || infoSize > 1024) return platform::Sjis("ビットマップの情報ヘッダが不正です");
  if (b.size() < 14 + size_t{infoSize}) return platform::Sjis("ファイルが途中で切れています");
  int32_t width = static_cast<int32_t>(U32(b, 18));
  int32_t height = static_cast<int32_t>(U32(b, 22));
  h.bitCount = static_cast<int>(U16(b, 28));
  h.compression = U32(b, 30);
  h.sizeImage = U32(b, 34);
  h.colourCount = U32(b, 46);
  h.colourTableAt = 14 + infoSize;
  // INT32_MIN is refused because its negation below does not fit an int. A height that is merely
  // too large is left to ReadBmp.
  if (width <= 0 || height == 0 || height == INT32_MIN || width > kBmpMaxSide)
    return platform::FormatMessage(platform::Sjis("画像の大きさが不正です (%d x %d)").c_str(),
                                   static_cast<int>(width), static_cast<int>(height));
  h.width = width;
  h.topDown = height < 0;
  h.height = height < 0 ? -height : height;
  if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
    size_t count = h.compression == kBitfields ? 3 : 4;
    // The masks start at 54 for short and long headers alike, but they lie outside the 40-byte
    // one, so there the colour table moves on by 12 or 16 bytes. A fourth mask is stepped over,
    // not read.
    size_t at = 54;
    if (infoSize == 40) h.colourTableAt += 4 * count;  // the masks follow the short header
    if (b.size() < at + 12) return platform::Sjis("ファイルが途中で切れています");
    for (size_t i = 0; i < 3; ++i) h.masks[i] = U32(b, at + 4 * i);
  }
  return std::nullopt;
}

}  // namespace

BmpResult ReadBmp(std::string_view b) {
  if (b.size() < 18 || b[0] != 'B' || b[1] != 'M') return Fail("ビットマップファイルではありません");
  Header h;
  if (auto error = ReadHeader(b, h)) return {std::nullopt, *error};
  // The area needs its own limit: 16384 x 16384 passes the side test but makes 2^28 pixels, over
  // the 2^25 allowed.
  if (h.width <= 0 || h.height <= 0 || h.width > kBmpMaxSide || h.height > kBmpMaxSide ||
      int64_t{h.width} * h.height > kBmpMaxPixels)
    return FailF("画像の大きさが不正です (%d x %d)", h.width, h.height);

  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  const bool masked = h.compression == kBitfields || h.compression == kAlphaBitfields;
  const bool supported =
      (h.compression == kRgb && (h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 ||
                                 h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32)) ||
      (h.compression == kRle8 && h.bitCount == 8) || (h.compression == kRle4 && h.bitCount == 4) ||
      (masked && (h.bitCount == 16 || h.bitCount == 32));
  if (!supported) return FailF("対応していない形式です (%d bit, 圧縮 %d)", h.bitCount, static_cast<int>(h.compression));
  // RleSink counts rows from the bottom, so a top-down picture would come out upside down.
  if (rle && h.topDown) return Fail("上から下へ並んだ圧縮ビットマップは読めません");

  if (h.compression == kRgb && h.bitCount == 16) h.masks = {0x7C00, 0x03E0, 0x001F};
  if (h.compression == kRgb && h.bitCount == 32) h.masks = {0xFF0000, 0x00FF00, 0x0000FF};

  BmpImage image;
  image.width = h.width;
  image.height = h.height;
  image.bitCount = h.bitCount;
  const size_t area = static_cast<size_t>(h.width) * h.height;

  if (h.bitCount <= 8) {
    // A count of 0 means the full table, 16 entries at 4 bits. A larger count than the depth needs
    // is accepted up to the 256 entries of the palette.
    uint32_t count = h.colourCount ? h.colourCount : 1u << h.bitCount;
    if (count > 256) return Fail("カラーテーブルが不正です");
    size_t end = h.colourTableAt + size_t{count} * h.colourEntrySize;
    if (end > b.size()) return Fail("ファイルが途中で切れています");
    image.palette.assign(256, Rgb{});
    for (uint32_t i = 0; i < count; ++i) {
      size_t at = h.colourTableAt + size_t{i} * h.colourEntrySize;
      image.palette[i] = {static_cast<uint8_t>(b[at + 2]), static_cast<uint8_t>(b[at + 1]),
                          static_cast<uint8_t>(b[at])};
    }
    // The zeros matter for run-length data, where skipped pixels are never written.
    image.indices.assign(area, 0);
  }

  uint32_t offBits = U32(b, 10);
  // Must come before substr, which throws when the offset lies past the end.
  if (offBits >= b.size()) return Fail("ファイルが途中で切れています");
  std::string_view data = b.substr(offBits);
  if (rle) {
    // The stored size can shorten the data but not extend it; 0 leaves the rest of the file.
    if (h.sizeImage && h.sizeImage < data.size()) data = data.substr(0, h.sizeImage);
    if (!DecodeRle(data, h.bitCount, image)) return Fail("圧縮データが壊れています");
  } else {
    uint64_t stride = (uint64_t{static_cast<uint32_t>(h.width)} * h.bitCount + 31) / 32 * 4;
    if (stride * h.height > data.size()) return Fail("ファイルが途中で切れています");
    if (h.bitCount > 8) image.pixels.resize(area);
    DecodeRows(data, h, image);
  }
  if (image.HasIndices()) {
    image.pixels.resize(area);
    for (size_t i = 0; i < area; ++i) image.pixels[i] = image.palette[image.indices[i]];
  }
  return {std::move(image), {}};
}

}  // namespace render
