// Fonts: measuring, character cells, the glyph caches (fill order, capacity
// per variant, characters cached on first use), face mapping and fallback,
// the system fonts and their shut-down counters.

#include <gtest/gtest.h>

#include <set>

#include "platform/text.h"
#include "render/drawing.h"
#include "render/text/font.h"
#include "render/text/font_names.h"
#include "render/text/sjis_text.h"
#include "render/text/system_fonts.h"
#include "render_test_util.h"

namespace {

using platform::Sjis;
using render::DDSURFACEDATA;
using render::Font;
using render::FontSettings;

constexpr int kWhite = 17;  // in the test palette

// Palette entry 0 becomes the transparent colour, so index 0 means see-through on a keyed surface.
// The third mode field is true for every depth but 16. A failed ASSERT here returns only from this
// helper, not from the test that called it. Loops that call this once per row pair it with
// DDRelease at the end of the row.
void StartDisplay(bool direct3D, int depth = 32) {
  ASSERT_TRUE(render::DDInit({direct3D, depth, depth != 16, false}));
  render::DDSetPalette(render_test::TestPalette());
  render::Rgb key = render_test::TestPalette()[0];
  render::DDSetTransmit(key.r, key.g, key.b);
}

// The face name goes through Sjis because Font takes its names and texts in Shift-JIS. The colour
// is fixed to white so that Inked can recognise what was drawn.
FontSettings Settings(int cellWidth, int cellHeight, bool useCache, std::string face = "ＭＳ ゴシック") {
  FontSettings s;
  s.face = Sjis(face);
  s.cellWidth = cellWidth, s.cellHeight = cellHeight;
  s.colourIndex = kWhite;
  s.useCache = useCache;
  return s;
}

// The text drawn on a canvas of `colour` 19, as shown.
std::vector<uint32_t> Drawn(Font& font, std::string_view text, int w, int h) {
  DDSURFACEDATA canvas;
  // EXPECT instead of ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_TRUE(render::DDCreateSurface(&canvas, w, h, 0, false));
  render::DDFillAllPal(&canvas, 19);
  // The text starts at (2, 3), so a canvas must be at least that much larger than the cell to show
  // a whole glyph: a 30 x 32 cell reaches to 32 x 35 and fits the 40 x 40 canvas used for it.
  EXPECT_TRUE(font.DrawText(&canvas, 2, 3, text));
  return render_test::Shown(canvas);
}

// Counts pure white pixels only, ignoring the top byte. Blended edge pixels do not count, so the
// tests compare the result with a low threshold and not with an exact number.
int Inked(const std::vector<uint32_t>& pixels) {
  int n = 0;
  for (uint32_t p : pixels) n += (p & 0xFFFFFF) == 0xFFFFFF;
  return n;
}

// `count` distinct kanji that are not among the pre-cached characters.
std::string Kanji(int count) {
  std::string text;
  // Each lead byte yields 188 characters, so 70 characters all start with 0x89 and end at 0x8986.
  // The lead byte has no upper limit of its own: the loop relies on a small count, since above
  // 0x9F come the single-byte katakana.
  for (int lead = 0x89; count > 0; ++lead)
    for (int trail = 0x40; trail <= 0xFC && count > 0; ++trail) {
      // 0x7F is never a trail byte in Shift-JIS.
      if (trail == 0x7F) continue;
      text += static_cast<char>(lead);
      text += static_cast<char>(trail);
      --count;
    }
  return text;
}

class FontTest : public ::testing::Test {
 protected:
  // Runs after the fonts local to a test body are gone. The system fonts go before the display
  // they were made for. Both calls also run when a loop has already released everything, or when a
  // test never started a display, so they have to cope with having nothing to release.
  void TearDown() override {
    render::ReleaseSystemFonts();
    render::DDRelease();
  }
  render_test::GameFolder folder;  // holds the report log
};

TEST_F(FontTest, MeasuresLinesByCells) {
  StartDisplay(false);
  struct Row {
    const char* name;
    int cellWidth, cellHeight;
    std::string text;
    int width, height;
  } rows[] = {
      {"two lines of two half-width", 16, 16, "AB\nCD", 32, 32},
      {"full-width counts one cell", 16, 16, Sjis("あい"), 32, 16},
      {"longest line wins", 16, 16, Sjis("A\nあいう\nBC"), 48, 48},
      {"line break at the end adds a line", 16, 16, "AB\n", 32, 32},
      {"empty text is one empty line", 16, 16, "", 0, 16},
      {"frame counter in the 10-dot cells", 9, 10, "FPS60(16)", 81, 10},
      {"wide cells", 30, 32, Sjis("スタート"), 120, 32},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Font font;
    ASSERT_TRUE(font.CreateFont(Settings(r.cellWidth, r.cellHeight, false)));
    // The width is the character count of the longest line times the cell width, the height the
    // number of lines times the cell height. The nine characters of the frame counter give 9 * 9 =
    // 81 by 10.
    Font::Extent e = font.Measure(r.text);
    EXPECT_EQ(e.width, r.width);
    EXPECT_EQ(e.height, r.height);
  }
}

TEST_F(FontTest, TextCellsCountCharactersNotBytesOrLineBreaks) {
  struct Row {
    const char* name;
    std::string text;
    int cells;
  } rows[] = {
      {"empty", "", 0},
      {"half-width", "ABC", 3},
      {"full-width", Sjis("あいう"), 3},
      {"half-width katakana are single bytes", Sjis("ｱｲｳ"), 3},
      {"line breaks", Sjis("A\nあ\n"), 2},
      {"trail byte that looks like a backslash", Sjis("ソ表"), 2},
      {"lead byte cut off at the end", std::string("A\x82"), 2},
      {"lead byte before a line break", std::string("\x82\nB"), 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Counting needs no display or font. A lead byte without its trail byte still takes one cell
    // and must not swallow a following line break: in the last row the stray byte and the B make
    // 2, the break nothing.
    EXPECT_EQ(render::TextCells(r.text), r.cells);
  }
}

TEST_F(FontTest, PreCachedCharactersAreTheFixedShiftJisSet) {
  const std::string& set = render::PreCachedFullWidthCharacters();
  ASSERT_EQ(set.size(), 512u);
  EXPECT_EQ(render::TextCells(set), 256);
  EXPECT_EQ(set.substr(0, 2), "\x82\x4F");   // "０"
  EXPECT_EQ(set.substr(510), "\x81\x46");    // "："
  // Searching byte by byte is sound here because Shift-JIS trail bytes start at 0x40, above the
  // code of the question mark, so no half of a character can match it.
  EXPECT_EQ(set.find('?'), std::string::npos);  // every character converted
}

TEST_F(FontTest, CachesFillInOrderUpToTheirCapacityPerVariant) {
  struct Row {
    const char* name;
    bool direct3D;
    int cellWidth, cellHeight;
    int columns, rows;
  } rows[] = {
      {"Direct3D 16-dot", true, 16, 16, 32, 32},
      {"DirectDraw 16-dot", false, 16, 16, 32, 30},
      {"Direct3D 10-dot", true, 9, 10, 32, 32},
      {"DirectDraw 10-dot", false, 9, 10, 32, 30},
      {"DirectDraw 32-dot", false, 30, 32, 21, 15},
      {"DirectDraw large cells hold fewer than the set", false, 40, 40, 16, 12},
  };
  // The set split into characters gives the order in which the full-width cache is expected to be
  // filled.
  const auto preCached = render::SjisChars(render::PreCachedFullWidthCharacters());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    StartDisplay(r.direct3D);
    Font font;
    ASSERT_TRUE(font.CreateFont(Settings(r.cellWidth, r.cellHeight, true)));
    render::FastFont* half = font.HalfCache();
    render::FastFont* full = font.FullCache();
    ASSERT_TRUE(half && full);
    EXPECT_EQ(half->capacity(), 256);
    ASSERT_EQ(half->size(), 256);
    // The half-width cache is indexed by character code and laid out 16 to a row: 0x41 is 65 = 4 *
    // 16 + 1, hence column 1 of row 4.
    EXPECT_EQ(half->entries()[0x41].character, 0x41);
    EXPECT_EQ(half->entries()[0x41].x, 1 * r.cellWidth);
    EXPECT_EQ(half->entries()[0x41].y, 4 * r.cellHeight);
    EXPECT_EQ(full->columns(), r.columns);
    EXPECT_EQ(full->rows(), r.rows);
    // The DirectDraw pictures in these rows stay within 640 x 480: 21 columns of 30 make 630, and
    // 15 rows of 32 make 480.
    EXPECT_EQ(full->picture().width, r.columns * r.cellWidth);
    EXPECT_EQ(full->picture().height, r.rows * r.cellHeight);
    // Pre-caching stops when the picture is full. Cells of 40 x 40 leave 16 * 12 = 192 places, so
    // the last 64 characters of the set are left out; the other rows hold all 256.
    const int held = std::min(r.columns * r.rows, 256);
    ASSERT_EQ(full->size(), held);
    EXPECT_EQ(font.CacheCounter(), held);
    // The first two cells, both sides of the first row break, and the last cell filled. With 21
    // columns of 30 x 32, cell 20 lies at (600, 0) and cell 21 at (0, 32).
    for (int i : {0, 1, r.columns - 1, r.columns, held - 1}) {
      SCOPED_TRACE(i);
      const auto& e = full->entries()[i];
      EXPECT_EQ(e.character, preCached[i].code);
      EXPECT_EQ(e.cell, i);
      EXPECT_EQ(e.x, i % r.columns * r.cellWidth);
      EXPECT_EQ(e.y, i / r.columns * r.cellHeight);
    }
    // The local font lives until the end of the iteration, past DDRelease, so it is released by
    // hand while its display still exists.
    font.Release();
    render::DDRelease();
  }
}

TEST_F(FontTest, FullWidthCharacterOutsideTheSetIsDrawnAndCachedOnFirstUse) {
  StartDisplay(false);
  Font cached, plain;
  ASSERT_TRUE(cached.CreateFont(Settings(16, 16, true)));
  ASSERT_TRUE(plain.CreateFont(Settings(16, 16, false)));
  const std::string kanji = Sjis("漢");
  // 0x8ABF is the Shift-JIS code of the character, lead byte first. Find only looks up and adds
  // nothing; it is the drawing below that fills the cell.
  ASSERT_EQ(cached.FullCache()->Find(0x8ABF), nullptr);

  auto viaCache = Drawn(cached, kanji, 24, 24);
  EXPECT_GT(Inked(viaCache), 20);
  // The first drawing through the cache must match uncached rendering pixel for pixel.
  EXPECT_EQ(viaCache, Drawn(plain, kanji, 24, 24));
  const render::FastFont::Entry* entry = cached.FullCache()->Find(0x8ABF);
  ASSERT_NE(entry, nullptr);
  // The pre-cached set occupies cells 0 to 255, so the newcomer gets 256. With 32 columns that is
  // column 0 of row 8.
  EXPECT_EQ(entry->cell, 256);
  EXPECT_EQ(entry->x, 0);
  EXPECT_EQ(entry->y, 8 * 16);

  // Drawn again from its cell, without taking another.
  EXPECT_EQ(Drawn(cached, kanji, 24, 24), viaCache);
  EXPECT_EQ(cached.CacheCounter(), 257);
}

TEST_F(FontTest, CharactersThatNoLongerFitAreRenderedDirectly) {
  StartDisplay(false);
  Font cached, plain;
  // 30 x 32 cells under DirectDraw hold 315 glyphs: room for 59 more.
  ASSERT_TRUE(cached.CreateFont(Settings(30, 32, true)));
  ASSERT_TRUE(plain.CreateFont(Settings(30, 32, false)));
  const std::string many = Kanji(70);
  // Two bytes make one character. The 4 x 4 canvas shows only a corner of each glyph, as these
  // drawings are made just to fill the cache; clipping must not keep a glyph from being cached.
  for (size_t i = 0; i < many.size(); i += 2) Drawn(cached, many.substr(i, 2), 4, 4);
  EXPECT_EQ(cached.CacheCounter(), 315);
  const std::string last = many.substr(many.size() - 2);
  // The casts keep bytes above 0x7F from being sign-extended before they are joined into a code.
  // The last of the 70 characters comes 11 places after the cache filled up, so it must be absent.
  EXPECT_EQ(cached.FullCache()->Find(static_cast<uint8_t>(last[0]) << 8 | static_cast<uint8_t>(last[1])), nullptr);
  auto shown = Drawn(cached, last, 40, 40);
  EXPECT_GT(Inked(shown), 20);
  EXPECT_EQ(shown, Drawn(plain, last, 40, 40));
}

TEST_F(FontTest, FaceNamesMapToTheInstalledStandIns) {
  struct Row {
    const char* face;
    const char* family;
  } rows[] = {
      {"ＭＳ ゴシック", "IPAGothic"},     {"ＭＳ Ｐゴシック", "IPAPGothic"},  {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},      {"HG丸ｺﾞｼｯｸM-PRO", "IPAGothic"}, {"HGP創英角ｺﾞｼｯｸUB", "IPAPGothic"},
      {"HG行書体", "IPAMincho"},         {"MS UI Gothic", "IPAPGothic"},   {"メイリオ", "IPAPGothic"},
      {"IPAMincho", "IPAMincho"},  // a name fontconfig knows as it is
  };
  StartDisplay(false);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.face);
    Font font;
    ASSERT_TRUE(font.CreateFont(Settings(16, 16, false, r.face)));
    EXPECT_EQ(font.family(), r.family);
  }
  EXPECT_EQ(render::FontName(60), Sjis("ＭＳ Ｐゴシック"));
  EXPECT_EQ(render::FontName(0), "System");
  EXPECT_EQ(render::FontName(121), "Sydnie");
  // Numbers without a name, below or above the table, give an empty string and no failure.
  EXPECT_EQ(render::FontName(122), "");
  EXPECT_EQ(render::FontName(123), "");
  EXPECT_EQ(render::FontName(-1), "");
}

TEST_F(FontTest, MissingFaceFallsBackWithOneLogLine) {
  StartDisplay(false);
  // Taking the log also empties it, so what is read later was written by the calls in between.
  render_test::TakeReportLog();
  Font missing, again, gothic;
  ASSERT_TRUE(missing.CreateFont(Settings(16, 16, false, "Qz Nowhere Sans")));
  ASSERT_TRUE(again.CreateFont(Settings(16, 16, false, "Qz Nowhere Sans")));
  ASSERT_TRUE(gothic.CreateFont(Settings(16, 16, false)));
  std::string log = render_test::TakeReportLog();
  EXPECT_NE(log.find("Font \"Qz Nowhere Sans\" is not installed: IPAGothic is drawn instead"), std::string::npos)
      << log;
  // First and last occurrence at the same place means the name is logged once, although two fonts
  // asked for it. The check above ensures that it was found at all.
  EXPECT_EQ(log.find("Qz Nowhere Sans"), log.rfind("Qz Nowhere Sans"));
  EXPECT_EQ(missing.family(), "IPAGothic");
  const std::string text = Sjis("Aあ漢");
  EXPECT_EQ(Drawn(missing, text, 56, 24), Drawn(gothic, text, 56, 24));
}

TEST_F(FontTest, FontWithoutCellSizeDrawsWithoutCaches) {
  StartDisplay(false);
  render_test::TakeReportLog();
  Font font;
  // A cell width of 0 overrides the request for caches, whose layout is built on fixed cells. The
  // font is still created, with a warning in the log.
  ASSERT_TRUE(font.CreateFont(Settings(0, 16, true)));
  EXPECT_NE(render_test::TakeReportLog().find("※フォントクラスで文字間が未設定！"), std::string::npos);
  EXPECT_EQ(font.FullCache(), nullptr);
  Font::Extent e = font.Measure(Sjis("あA"));
  EXPECT_EQ(e.height, 16);
  EXPECT_GT(e.width, 16);  // the face's own advances: one full, one half
  EXPECT_LT(e.width, 32);
  EXPECT_GT(Inked(Drawn(font, Sjis("あA"), 40, 24)), 20);
}

TEST_F(FontTest, SystemFontsFollowSystemIniAndReportTheirCountersAtShutDown) {
  struct Row {
    const char* name;
    bool direct3D;
    int d3dCache, ddCache;
    const char* lines;
  } rows[] = {
      {"DirectDraw with its caches", false, 0, 1, "Font10 : 256\nFont16 : 256\n"},
      {"DirectDraw without", false, 1, 0, "Font10 : 0\nFont16 : 0\n"},
      {"Direct3D with its caches", true, 1, 0, "Font10 : 256\nFont16 : 256\n"},
      {"Direct3D without", true, 0, 1, "Font10 : 0\nFont16 : 0\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    StartDisplay(r.direct3D);
    render::SystemFontOptions options;
    // Each variant has its own switch. The rows set the two to opposite values, so reading the
    // wrong one changes the counters and fails the test.
    options.d3dFontCache = r.d3dCache, options.ddFontCache = r.ddCache;
    ASSERT_TRUE(render::CreateSystemFonts(options));
    EXPECT_EQ(render::SystemFont(render::SystemFontId::Dot32).FullCache(), nullptr);  // never cached
    EXPECT_EQ(render::SystemFont(render::SystemFontId::Dot10).Measure("FPS60(16)").width, 81);
    EXPECT_EQ(render::SystemFont(render::SystemFontId::Dot32).Measure("A").height, 32);
    // Drops whatever creating the fonts has logged, because the report below is compared as a
    // whole. It has lines for the two smaller fonts only.
    render_test::TakeReportLog();
    render::ReportSystemFontCounters();
    EXPECT_EQ(render_test::TakeReportLog(), r.lines);
    render::ReleaseSystemFonts();
    render::DDRelease();
  }
}

TEST_F(FontTest, ProgramChosenColoursNeverReadAsTheTransparentColour) {
  for (auto [depth, windowed] : {std::pair{32, true}, {16, true}, {16, false}, {8, false}}) {
    SCOPED_TRACE(depth);
    // Starts the display directly, since StartDisplay would take its transparent colour from the
    // unchanged test palette.
    ASSERT_TRUE(render::DDInit({false, depth, windowed, false}));
    render::Palette palette = render_test::TestPalette();
    palette[0] = {0, 0, 0};  // a project whose transparent colour is black
    render::DDSetPalette(palette);
    render::DDSetTransmit(0, 0, 0);
    render::Display* d = render::CurrentDisplay();
    // Black is now the key, so black asked for as an opaque colour must become a different pixel
    // value, or it would vanish in keyed copies. A colour that does not collide, such as white,
    // keeps its normal value.
    EXPECT_NE(d->OpaquePixelOf({0, 0, 0}), d->keyPixel);
    EXPECT_EQ(d->OpaquePixelOf({255, 255, 255}), d->PixelOf({255, 255, 255}));
    render::DDRelease();
  }
}

}  // namespace
