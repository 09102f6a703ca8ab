// The character effects drawn at 32 and 8 bits and compared with golden
// images, and every kind at its stored extremes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/chara_effect.h"
#include "render/drawing.h"
#include "render_test_util.h"

namespace {

using render::DDSURFACEDATA;

// An 80 dot canvas holds the 32 dot cell at both golden scales with background round it: at scale
// 2 the character takes 64 dots and leaves 8 on each side, at scale 1 it leaves 24. A larger
// golden scale needs a larger canvas.
constexpr int kCanvas = 80;
constexpr int kCell = 32;

// Palette entry 0 becomes the transmit colour, so whatever the tests fill with index 0 is
// see-through on keyed sheets. A failed ASSERT_TRUE leaves only this function, not the calling
// test, and needs the void return type.
void StartDisplay(const render::DisplayMode& mode) {
  ASSERT_TRUE(render::DDInit(mode));
  render::DDSetPalette(render_test::TestPalette());
  const render::Rgb key = render_test::TestPalette()[0];
  render::DDSetTransmit(key.r, key.g, key.b);
}

// A keyed sheet whose second cell is the character: a body of stripes, a
// white eye towards its left, a black foot at the bottom right and
// transparent corners, so that turns, mirrors, scales and keying all show.
void MakeSheet(DDSURFACEDATA& sheet) {
  // The sheet is two cells wide and the first stays wholly transparent. An effect that forgot the
  // cell's x offset would read that empty cell and miss the character.
  ASSERT_TRUE(render::DDCreateSurface(&sheet, 2 * kCell, kCell, 0, true));
  render::DDFillAllPal(&sheet, 0);
  // The stripes use entries 20 to 27: at x 6, y 4 the sum is 1 + 1, giving entry 22. The eye and
  // the foot are filled afterwards because they overwrite part of this body.
  for (int y = 4; y < kCell - 2; ++y)
    for (int x = 6; x < kCell - 6; ++x) render::DDFillPal(&sheet, kCell + x, y, 1, 1, 20 + (x / 4 + y / 3) % 8);
  render::DDFillPal(&sheet, kCell + 9, 9, 5, 4, 17);
  render::DDFillPal(&sheet, kCell + 18, 25, 8, 5, 16);
}

// The cell keeps the sheet's address, so the sheet must outlive the result.
render::CharaCell CellOf(DDSURFACEDATA& sheet, int scale) { return {&sheet, kCell, 0, kCell, kCell, scale}; }

// A run whose value stands at `value` (start and end both there).
render::EffectRun RunAt(int kind, int32_t value, int32_t p3 = 0, int32_t p4 = 0) {
  // With start and end equal, the value is known without stepping the run. The meaning of the last
  // two slots depends on the kind; for the colour change, p3 is the palette entry to mix in.
  const int32_t params[5] = {10, value, value, p3, p4};
  render::EffectRun run;
  render::StartCharaEffect(run, kind, params, 0, render::kRunForward);
  return run;
}

// The name becomes part of the golden image's name, so renaming a case makes it look for another
// image.
struct GoldenCase {
  const char* name;
  render::EffectRun run;
  int scale;
};

std::vector<GoldenCase> GoldenCases() {
  using namespace render;
  // The timed kinds with a parameter of their own.
  EffectRun translucent;
  // RunAt cannot build this one, since it gives start and end the same value and here they differ,
  // 9999 and 0.
  const int32_t translucentParams[5] = {10, 9999, 0, 0, 0};
  StartCharaEffect(translucent, kCharaTranslucent, translucentParams, 0, kRunForward);
  return {
      {"burst_6", RunAt(kCharaBurst, 6), 1},
      {"burst_3_x2", RunAt(kCharaBurst, 3), 2},
      {"split_rows_3_p4", RunAt(kCharaSplitAcross, 3, 4), 1},
      {"split_columns_5_p8", RunAt(kCharaSplitUpDown, 5, 8), 1},
      {"wave_rows_6_w2_b2", RunAt(kCharaWaveAcross, 6, 2, 2), 1},
      {"wave_columns_4_w3_b1", RunAt(kCharaWaveUpDown, 4, 3, 1), 1},
      {"rotate_a_30", RunAt(kCharaRotateFast, 30), 1},
      {"rotate_a_45_x2", RunAt(kCharaRotateFast, 45), 2},
      {"rotate_b_45_x2", RunAt(kCharaRotatePrecise, 45), 2},
      {"card_turn_6", RunAt(kCharaCardTurn, 6), 1},
      {"card_turn_20_back", RunAt(kCharaCardTurn, 20), 1},
      {"circle_12_b2", RunAt(kCharaCircle, 12, 2), 1},
      {"zoom_48", RunAt(kCharaZoom, 48), 1},
      {"zoom_16_x2", RunAt(kCharaZoom, 16), 2},
      {"lens_20", RunAt(kCharaLens, 20, 4, -3), 1},
      {"colour_change_1", RunAt(kCharaColourChange, 1, 40), 1},
      {"colour_change_3", RunAt(kCharaColourChange, 3, 40), 1},
      {"translucent", translucent, 1},
      {"mosaic_4", RunAt(kCharaMosaic, 4), 1},
      {"blur_2", RunAt(kCharaBlur, 2), 1},
  };
}

TEST(CharaEffectsGolden, EachKindAt32And8Bits) {
  for (const auto& depth : render_test::kDepthModes) {
    const std::string depthName = depth.name;
    // The names must match the entries of kDepthModes exactly; a mode with another name is passed
    // over without a comparison.
    if (depthName != "x8r8g8b8" && depthName != "p8") continue;
    for (const GoldenCase& c : GoldenCases()) {
      // The brackets make a std::string first; c.name + " " on its own would add two pointers and
      // not compile.
      SCOPED_TRACE(c.name + (" " + depthName));
      // Each case starts and releases its own display, so no surface or work picture carries over
      // into the next golden image.
      StartDisplay(depth.mode);
      DDSURFACEDATA canvas, sheet;
      ASSERT_TRUE(render::DDCreateSurface(&canvas, kCanvas, kCanvas, 0, false));
      // Entry 19 is not among the character's colours (16, 17 and 20 to 27), so gaps and keyed
      // dots stand out in the image.
      render::DDFillAllPal(&canvas, 19);
      MakeSheet(sheet);
      render::CharaEffectWork work;
      // Centres the unmodified character: (80 - 32) / 2 = 24 at scale 1, (80 - 64) / 2 = 8 at
      // scale 2.
      const int at = (kCanvas - kCell * c.scale) / 2;
      render::DrawCharaEffect(c.run, &canvas, at, at, CellOf(sheet, c.scale), work);
      render_test::ExpectGolden(std::string("chara_") + c.name + "_" + depthName, kCanvas, kCanvas,
                                render_test::Shown(canvas));
      work.Release();
      render::DDRelease();
    }
  }
}

// The expected picture comes from a plain keyed stretch blit, not a golden image. A zoom to 32
// dots equals the cell's own size, so it must match that blit just as a default-constructed run
// does.
TEST(CharaEffects, ZoomAt32DotsAndEmptyRunsDrawThePlainCharacter) {
  StartDisplay({false, 32, true, false});
  DDSURFACEDATA sheet, plain, drawn;
  MakeSheet(sheet);
  render::CharaEffectWork work;
  for (int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    // The doubled canvas, 160 dots, leaves room for scale 3: 96 dots drawn from (5, 7) end at 101
    // and 103, so nothing is clipped.
    ASSERT_TRUE(render::DDCreateSurface(&plain, kCanvas * 2, kCanvas * 2, 0, false));
    ASSERT_TRUE(render::DDCreateSurface(&drawn, kCanvas * 2, kCanvas * 2, 0, false));
    render::DDFillAllPal(&plain, 19);
    render::DDBltStretch(&plain, 5, 7, kCell * scale, kCell * scale, &sheet, kCell, 0, kCell, kCell, true);
    const auto expected = render_test::Shown(plain);
    for (const render::EffectRun& run : {render::EffectRun{}, RunAt(render::kCharaZoom, 32)}) {
      // Without this refill the second run would be drawn over the first one's picture, and would
      // match even if it drew nothing.
      render::DDFillAllPal(&drawn, 19);
      render::DrawCharaEffect(run, &drawn, 5, 7, CellOf(sheet, scale), work);
      EXPECT_EQ(render_test::Shown(drawn), expected) << "kind " << run.kind;
    }
  }
  work.Release();
  render::DDRelease();
}

TEST(CharaEffects, BlinkAndTranslucentHideTheCharacterInTheirOffHalf) {
  StartDisplay({false, 32, true, false});
  DDSURFACEDATA sheet, canvas;
  MakeSheet(sheet);
  ASSERT_TRUE(render::DDCreateSurface(&canvas, kCanvas, kCanvas, 0, false));
  render::CharaEffectWork work;
  render::DDFillAllPal(&canvas, 19);
  const auto empty = render_test::Shown(canvas);
  for (int kind : {render::kCharaBlink, render::kCharaTranslucent}) {
    SCOPED_TRACE(kind);
    render::EffectRun run = RunAt(kind, 2);
    // The canvas needs no refill before this draw: it is blank at first, and the previous kind's
    // hidden draw must have left it blank.
    render::DrawCharaEffect(run, &canvas, 24, 24, CellOf(sheet, 1), work);
    EXPECT_NE(render_test::Shown(canvas), empty);
    render::DDFillAllPal(&canvas, 19);
    // The off half is selected by setting the flag directly, so the test does not depend on how
    // stepping a run flips it.
    run.toggle = true;
    render::DrawCharaEffect(run, &canvas, 24, 24, CellOf(sheet, 1), work);
    EXPECT_EQ(render_test::Shown(canvas), empty);
  }
  work.Release();
  render::DDRelease();
}

TEST(CharaEffects, ColourChangeOfStrengthOneIsTheMeanAndBlurAveragesTwoByTwo) {
  // A 2 x 1 character: one black and one white pixel (blur radius 1 takes
  // offsets -1 and 0, so the white pixel becomes the mean of both).
  StartDisplay({false, 32, true, false});
  DDSURFACEDATA sheet, canvas;
  ASSERT_TRUE(render::DDCreateSurface(&sheet, 2, 1, 0, true));
  ASSERT_TRUE(render::DDCreateSurface(&canvas, 2, 1, 0, false));
  render::DDFillPal(&sheet, 0, 0, 1, 1, 16);
  render::DDFillPal(&sheet, 1, 0, 1, 1, 17);
  render::CharaEffectWork work;
  const render::Rgb colour = render_test::TestPalette()[40];
  render::DrawCharaEffect(RunAt(render::kCharaColourChange, 1, 40), &canvas, 0, 0, {&sheet, 0, 0, 2, 1, 1}, work);
  auto shown = render_test::Shown(canvas);
  const render::Rgb black = render_test::TestPalette()[16], white = render_test::TestPalette()[17];
  auto mean = [](render::Rgb a, render::Rgb b) {
    // Each channel is halved with the fraction dropped, so 0 and 255 give 127. The top byte is the
    // full alpha that shown pixels carry.
    return 0xFF000000u | uint32_t((a.r + b.r) / 2) << 16 | uint32_t((a.g + b.g) / 2) << 8 | uint32_t((a.b + b.b) / 2);
  };
  EXPECT_EQ(shown[0], mean(black, colour));
  EXPECT_EQ(shown[1], mean(white, colour));
  // The canvas is not cleared after the colour change: both character pixels are opaque, so the
  // blur replaces both.
  render::DrawCharaEffect(RunAt(render::kCharaBlur, 1), &canvas, 0, 0, {&sheet, 0, 0, 2, 1, 1}, work);
  shown = render_test::Shown(canvas);
  // The left neighbour of pixel 0 lies outside the cell, so nothing but black may enter its mean.
  EXPECT_EQ(shown[0], mean(black, black));
  EXPECT_EQ(shown[1], mean(black, white));
  work.Release();
  render::DDRelease();
}

TEST(CharaEffects, StoredExtremesStayInsideThePictures) {
  // Every kind with its values at their smallest and largest stored
  // settings, a large scale, and the character half off each corner of a
  // small canvas. (The asan build is what catches a stray access; here the
  // copying kinds must leave only the canvas's and the character's colours.)
  struct Kind {
    int kind;
    int32_t lowValue, highValue, low3, high3, low4, high4;
    // True for kinds that only move or drop pixels, whose output can be checked against two
    // colours. Kinds that mix colours produce others, so for them the test only performs the draw.
    bool copiesOnly;
  } kinds[] = {
      {render::kCharaBurst, 0, 999, 0, 0, 0, 0, true},
      {render::kCharaSplitAcross, 0, 999, 2, 16, 0, 0, true},
      {render::kCharaSplitUpDown, 0, 999, 2, 16, 0, 0, true},
      {render::kCharaWaveAcross, 0, 999, 2, 16, 1, 4, true},
      {render::kCharaWaveUpDown, 0, 999, 2, 16, 1, 4, true},
      {render::kCharaBlink, 1, 9999, 0, 0, 0, 0, true},
      {render::kCharaRotateFast, 0, 9999, 0, 0, 0, 0, true},
      {render::kCharaRotatePrecise, 0, 9999, 0, 0, 0, 0, true},
      {render::kCharaCardTurn, 0, 9999, 0, 0, 0, 0, true},
      {render::kCharaCircle, 0, 32, 1, 4, 0, 0, true},
      {render::kCharaZoom, 0, 320, 0, 0, 0, 0, true},
      {render::kCharaLens, 0, 100, -16, 16, -16, 16, true},
      {render::kCharaColourChange, 1, 4, 16, 207, 0, 0, false},
      {render::kCharaTranslucent, 1, 9999, 0, 0, 0, 0, false},
      {render::kCharaMosaic, 1, 16, 0, 0, 0, 0, false},
      {render::kCharaBlur, 1, 4, 0, 0, 0, 0, false},
  };
  // Smaller than the cell, so even at scale 1 the character passes the canvas edge: 32 dots from x
  // = 8 end at 40, past 24.
  constexpr int kSmall = 24;
  for (const auto& depth : render_test::kDepthModes) {
    StartDisplay(depth.mode);
    DDSURFACEDATA sheet, canvas;
    // Here the sheet is exactly one cell, so a read outside the cell is also a read outside the
    // surface and does not land in a neighbouring cell.
    ASSERT_TRUE(render::DDCreateSurface(&sheet, kCell, kCell, 0, true));
    ASSERT_TRUE(render::DDCreateSurface(&canvas, kSmall, kSmall, 0, false));
    render::DDFillAllPal(&sheet, 18);
    render::DDFillPal(&sheet, 0, 0, 3, 3, 0);
    // The canvas's colour and the character's as shown.
    render::DDFillAllPal(&canvas, 18);
    // Both reference colours are read back from a filled canvas, because a shallow depth may show
    // a palette colour changed. Comparing with the palette entry itself could then fail.
    const uint32_t characterColour = render_test::Shown(canvas)[0];
    render::DDFillAllPal(&canvas, 19);
    const uint32_t canvasColour = render_test::Shown(canvas)[0];
    // One work object serves all kinds, scales and corners of a depth, so each effect has to cope
    // with what earlier ones of other sizes left in it.
    render::CharaEffectWork work;
    for (const Kind& k : kinds) {
      for (int scale : {1, 8}) {
        for (int corner = 0; corner < 4; ++corner) {
          // Bit 0 picks the value together with the first parameter, bit 1 the third setting and
          // bit 2 the fourth. Combination 5 thus takes the high value, the low third and the high
          // fourth.
          for (int combination = 0; combination < 8; ++combination) {
            SCOPED_TRACE(::testing::Message() << depth.name << " kind " << k.kind << " scale " << scale << " corner "
                                              << corner << " combination " << combination);
            const int32_t value = combination & 1 ? k.highValue : k.lowValue;
            const int32_t params[5] = {combination & 1 ? 9999 : 1, value, value, combination & 2 ? k.high3 : k.low3,
                                       combination & 4 ? k.high4 : k.low4};
            render::EffectRun run;
            render::StartCharaEffect(run, k.kind, params, 1, render::kRunThereAndBack);
            // Written after StartCharaEffect, so that starting the run cannot overwrite it.
            run.phase = 359;
            const int size = kCell * scale;
            // Bit 0 of the corner picks right over left, bit 1 bottom over top. At scale 1 the
            // offsets are -16 and 8; at scale 8 they are -128 and -104, where the 256 dot
            // character's area covers the whole canvas and is clipped on all sides.
            const int x = corner & 1 ? kSmall - size / 2 : -size / 2, y = corner & 2 ? kSmall - size / 2 : -size / 2;
            render::DDFillAllPal(&canvas, 19);
            render::DrawCharaEffect(run, &canvas, x, y, {&sheet, 0, 0, kCell, kCell, scale}, work);
            if (!k.copiesOnly) continue;
            const auto shown = render_test::Shown(canvas);
            EXPECT_TRUE(std::all_of(shown.begin(), shown.end(),
                                    [&](uint32_t p) { return p == canvasColour || p == characterColour; }));
          }
        }
      }
    }
    // The work pictures are released while their display still exists; the next depth starts with
    // a new display and a new work object.
    work.Release();
    render::DDRelease();
  }
}

}  // namespace
