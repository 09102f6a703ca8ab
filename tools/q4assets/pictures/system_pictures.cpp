// The project palette and the system picture: captions and digits.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"

namespace assets {
namespace {

// Every palette entry once, 16 to a row.
const RegisterPicture kPalette("bmp\\plt\\Palette.bmp", [] {
  Canvas c(16, 16);
  for (int i = 0; i < 256; ++i) c.Set(i % 16, i / 16, static_cast<uint8_t>(i));
  return c;
});

// A caption: outlined letters on the transparent colour, centred in its cell.
void Caption(Canvas& c, int x, int y, int w, std::string_view text, uint8_t colour) {
  const int scale = 3;
  int tx = x + (w - Canvas::TextWidth(text, scale)) / 2, ty = y + (32 - 7 * scale) / 2;
  c.OutlinedText(tx, ty, text, scale, colour, kBlack, 2);
}

// 320 × 192: row 0 the stage caption (128 wide) and the ready caption (80 wide
// at x 160); row 32 the replay caption; row 128 the stage-number digits and
// row 160 the time digits, 32 × 32 each.
const RegisterPicture kSystem("bmp\\System.bmp", [] {
  Canvas c(320, 192, kTransparent);
  Caption(c, 0, 0, 128, "STAGE", Shade(2, 15));
  Caption(c, 160, 0, 80, "READY", Shade(4, 15));
  Caption(c, 0, 32, 128, "REPLAY", Shade(8, 15));
  for (int d = 0; d < 10; ++d) {
    char digit[2] = {static_cast<char>('0' + d), 0};
    Caption(c, d * 32, 128, 32, digit, kWhite);
    Caption(c, d * 32, 160, 32, digit, Shade(2, 13));
  }
  return c;
});

}  // namespace
}  // namespace assets
