// The pictures of the picture database: the title logo, the help screen, the
// ending and the card shown when a stage is cleared.
#include <string_view>

#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"
#include "q4assets/pictures/scenery.h"
#include "q4assets/sheet_layout.h"

namespace assets {
namespace {

void CentredText(Canvas& c, int y, std::string_view text, int scale, uint8_t colour, uint8_t outline) {
  c.OutlinedText((c.width() - Canvas::TextWidth(text, scale)) / 2, y, text, scale, colour, outline, scale / 2 + 1);
}

// A cell of another sheet, drawn `scale` times larger.
void Enlarged(Canvas& c, const Canvas& sheet, int cellX, int cellY, int x, int y, int scale) {
  const Canvas cell = sheet.Crop(cellX * kCell, cellY * kCell, kCell, kCell);
  for (int j = 0; j < kCell; ++j)
    for (int i = 0; i < kCell; ++i)
      if (uint8_t p = cell.Get(i, j)) c.Rect(x + i * scale, y + j * scale, scale, scale, p);
}

Canvas Drawn(const char* path) {
  for (const PictureMaker& maker : Pictures())
    if (maker.path == path) return maker.draw();
  return Canvas(kCell, kCell);
}

// 480 × 160: the game's title in large letters on the transparent colour.
const RegisterPicture kLogo("bmp\\picture\\Logo.bmp", [] {
  Canvas c(480, 160);
  CentredText(c, 20, "QUORVEX", 10, Shade(2, 12), Shade(0, 4));
  c.Recolour(0, 20, 480, 35, [](uint8_t p) { return p == Shade(2, 12) ? Shade(2, 14) : p; });  // highlight above
  CentredText(c, 112, "SAMPLE GAME", 4, kWhite, Shade(8, 4));
  return c;
});

// 640 × 480: how to play, with the hero, the pick-ups and the dangers.
const RegisterPicture kHelp("bmp\\picture\\Help.bmp", [] {
  Canvas c(640, 480);
  SkyGradient(c, 0, 480, 8, 1, 4);
  c.Bevel(24, 24, 592, 432, Shade(8, 2), Shade(8, 6), Shade(8, 0));
  CentredText(c, 44, "HOW TO PLAY", 5, Shade(2, 13), kBlack);
  const char* lines[] = {"ARROW KEYS   MOVE", "Z            JUMP", "X            ATTACK", "SPACE        PAUSE"};
  for (int i = 0; i < 4; ++i) c.OutlinedText(72, 116 + i * 34, lines[i], 3, kWhite, kBlack, 1);
  const Canvas chara = Drawn(kCharaSheet), items = Drawn(kItemSheet), blocks = Drawn(kBlockSheet);
  Enlarged(c, chara, 0, 0, 470, 110, 4);
  struct Row { const Canvas* sheet; int cell; const char* text; };
  const Row rows[] = {{&items, 1, "COIN   SCORE +100"}, {&items, 2, "HEART  HP +5"},
                      {&items, 3, "1UP    ONE MORE LIFE"}, {&blocks, 4, "SPIKES HURT!"}};
  for (int i = 0; i < 4; ++i) {
    const int y = 270 + i * 42;
    Enlarged(c, *rows[i].sheet, rows[i].cell % kChipsPerRow, rows[i].cell / kChipsPerRow, 72, y, 1);
    c.OutlinedText(120, y + 8, rows[i].text, 2, Shade(2, 14), kBlack, 1);
  }
  Enlarged(c, chara, 2, kCharaRowsPerPicture, 400, 330, 3);
  c.OutlinedText(400, 430, "STOMP OR SLASH", 2, Shade(0, 13), kBlack, 1);
  return c;
});

// 640 × 480: the hero under a night sky with the closing words.
const RegisterPicture kEnding("bmp\\picture\\Ending.bmp", [] {
  Canvas c(640, 480);
  SkyGradient(c, 0, 400, 9, 1, 6);
  StarField(c, 0, 300, 140);
  Hills(c, 420, 80, 4, Shade(4, 3), Shade(4, 6));
  const Canvas chara = Drawn(kCharaSheet), items = Drawn(kItemSheet);
  Enlarged(c, chara, 15, 0, 256, 248, 4);
  Enlarged(c, items, 4, 0, 120, 180, 2);
  Enlarged(c, items, 7, 0, 456, 170, 2);
  CentredText(c, 60, "THE END", 8, Shade(2, 13), Shade(0, 3));
  CentredText(c, 150, "THANK YOU FOR PLAYING!", 3, kWhite, kBlack);
  return c;
});

// 400 × 120: "STAGE CLEAR" on a framed band, shown in front of the stage
// when the goal is taken; the corners stay transparent.
const RegisterPicture kClear("bmp\\picture\\Clear.bmp", [] {
  Canvas c(400, 120);
  c.Bevel(4, 4, 392, 112, Shade(8, 3), Shade(8, 6), Shade(8, 1));
  CentredText(c, 26, "STAGE CLEAR", 5, Shade(2, 13), kBlack);
  CentredText(c, 82, "WELL DONE!", 3, kWhite, kBlack);
  return c;
});

}  // namespace
}  // namespace assets
