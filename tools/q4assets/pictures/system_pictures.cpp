// The project palette and the system pictures: captions and digits, the
// status bar with its gauges, and the status icons.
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

// 640 × 68: the status bar's strip (640 × 20), then at y 20 the gauge
// frame, at y 36 the gauge bar and at y 52 the bar of a low gauge (50 × 16).
const RegisterPicture kStatus("bmp\\Status.bmp", [] {
  Canvas c(640, 68, kTransparent);
  c.Bevel(0, 0, 640, 20, Grey(4), Grey(7), Grey(1));
  c.Rect(0, 20, 50, 16, Grey(1));
  c.Rect(0, 20, 50, 1, Grey(10));
  c.Rect(0, 35, 50, 1, Grey(10));
  c.Rect(0, 20, 1, 16, Grey(10));
  c.Rect(49, 20, 1, 16, Grey(10));
  c.Rect(0, 36, 50, 16, kTransparent);
  c.Rect(1, 38, 49, 12, Shade(4, 12));
  c.Rect(1, 38, 49, 3, Shade(4, 15));
  c.Rect(1, 54, 49, 12, Shade(0, 12));
  c.Rect(1, 54, 49, 3, Shade(0, 15));
  return c;
});

// 64 × 16: the icons of the score (a coin), HP (a heart), SP (a star) and
// the lives (a small head), 16 × 16 each.
const RegisterPicture kIcon("bmp\\Icon.bmp", [] {
  Canvas c(64, 16, kTransparent);
  c.Disc(8, 8, 6, Shade(2, 13));
  c.Disc(8, 8, 4, Shade(2, 15));
  c.Disc(16 + 5, 6, 3, Shade(0, 13));
  c.Disc(16 + 10, 6, 3, Shade(0, 13));
  c.Triangle(16 + 2, 7, 16 + 13, 7, 16 + 8, 14, Shade(0, 13));
  c.Triangle(32 + 8, 1, 32 + 3, 14, 32 + 13, 14, Shade(8, 14));
  c.Triangle(32 + 2, 5, 32 + 14, 5, 32 + 8, 12, Shade(8, 14));
  c.Disc(48 + 8, 7, 6, Shade(1, 14));
  c.Rect(48 + 5, 5, 2, 2, kBlack);
  c.Rect(48 + 10, 5, 2, 2, kBlack);
  c.Rect(48 + 6, 10, 5, 1, kBlack);
  for (int i = 0; i < 4; ++i) c.Outline(i * 16, 0, 16, 16, kBlack);
  return c;
});

}  // namespace
}  // namespace assets
