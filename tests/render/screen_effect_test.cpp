// The whole-screen effects on a full frame: their timing, the settings that
// leave the frame as it is, the shaking and blinking, and every kind at the
// extremes of its stored parameters in every colour depth.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/drawing.h"
#include "render/screen_effect.h"
#include "render_test_util.h"

namespace {

using render::DDSURFACEDATA;
using render::EffectRun;

void StartDisplay(const render::DisplayMode& mode) {
  ASSERT_TRUE(render::DDInit(mode));
  render::DDSetPalette(render_test::TestPalette());
  // The transparent colour is palette entry 0, so code that fills with the key and code that fills
  // with colour 0 agree.
  render::Rgb key = render_test::TestPalette()[0];
  render::DDSetTransmit(key.r, key.g, key.b);
}

// Draws a recognisable frame into whatever is the render target.
void DrawStageFrame() {
  DDSURFACEDATA* back = render::DDBackBuffer();
  render::DDFillAllPal(back, 19);
  // The 16 blocks of 40 dots span the 640 columns, each 29 dots lower than the one before; the
  // last ends at 435 + 40 = 475, inside the 480 rows. The uneven pattern makes a shift, a flip or
  // a turn visible.
  for (int i = 0; i < 16; ++i) render::DDFillPal(back, i * 40, (i * 29) % 440, 40, 40, 20 + i % 8);
  render::DDFillPal(back, 0, 236, 640, 8, 17);
}

// Reads whatever DDBackBuffer() gives at that moment, so the result depends on the render target.
std::vector<uint32_t> ScreenNow() { return render_test::Shown(*render::DDBackBuffer()); }

// Copies up to five parameters and leaves the others at zero; a longer list would run past the
// array. The display must be started before, because starting an effect also affects where the
// next frame is drawn.
render::EffectRun Started(int kind, std::initializer_list<int32_t> params, int32_t repeat = 0) {
  int32_t stored[5] = {};
  std::copy(params.begin(), params.end(), stored);
  EffectRun run;
  render::StartScreenEffect(run, kind, stored, repeat);
  return run;
}

TEST(ScreenEffects, RunsLastTheirExecutionTime) {
  // An effect of n tenths draws 6n + 1 frames: its start, ..., its end.
  struct Case {
    const char* name;
    int kind;
    std::initializer_list<int32_t> params;
    int framesDrawn;
  } cases[] = {
      {"move, 1 tenth", render::kScreenMove, {1, 0, 0, 640, 0}, 7},
      {"zoom, 10 tenths", render::kScreenZoom, {10, 640, 1280}, 61},
      {"mosaic with equal start and end", render::kScreenMosaic, {2, 8, 8}, 13},
      {"rotation backwards", render::kScreenRotate, {3, 1440, 0}, 19},
      {"blink", render::kScreenBlink, {5, 10}, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartDisplay({false, 32, true, false});
    EffectRun run = Started(c.kind, c.params);
    int drawn = 0;
    bool finished = false;
    // The upper limit turns an effect that never finishes into a failed count instead of a hanging
    // test.
    while (!finished && drawn < 10000) {
      // This has to come before the drawing, because DrawStageFrame draws into whatever target is
      // set by then.
      render::BeginScreenEffectFrame(run);
      DrawStageFrame();
      finished = render::StepScreenEffect(run, {320, 240});
      ++drawn;
    }
    // Six frames a tenth plus the starting frame: 10 tenths give 10 * 6 + 1 = 61.
    EXPECT_EQ(drawn, c.framesDrawn);
    // A kind of 0 means that no effect is running. The last step clears it and turns the render
    // target off without a call to StopScreenEffect.
    EXPECT_EQ(run.kind, 0);
    EXPECT_FALSE(render::CurrentDisplay()->renderingToEffect);
    render::DDRelease();
  }
}

TEST(ScreenEffects, ValuesThatLeaveTheFrameAsItIs) {
  // Only the first frame is drawn, so just the starting values have to be neutral. The zoom, for
  // one, starts at 640, the full width, and its end of 1280 plays no part.
  struct Case {
    const char* name;
    int kind;
    std::initializer_list<int32_t> params;
  } cases[] = {
      {"zoom at 640 dots", render::kScreenZoom, {10, 640, 1280}},
      {"split rows by 0", render::kScreenSplitAcross, {10, 0, 640, 15}},
      {"split columns by 0", render::kScreenSplitUpDown, {10, 0, 480, 20}},
      {"wave of width 0", render::kScreenWaveAcross, {10, 0, 640, 4, 8}},
      {"upright rotation", render::kScreenRotate, {10, 0, 1440}},
      {"four whole turns", render::kScreenRotate, {10, 1440, 0}},
      {"mosaic of 1", render::kScreenMosaic, {10, 1, 60}},
      {"move from the origin", render::kScreenMove, {10, 0, 0, 640, 0}},
      {"shake before it moves", render::kScreenShakeAcross, {10, 4, 4}},
  };
  for (const auto& depth : render_test::kDepthModes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " " << depth.name);
      StartDisplay(depth.mode);
      // No effect has started yet, so this frame goes straight to the back buffer and serves as
      // the expected picture.
      DrawStageFrame();
      const auto plain = ScreenNow();
      // Covers the expected frame with another colour, so that it cannot pass the comparison
      // merely by having been left there.
      render::DDFillAllPal(render::DDBackBuffer(), 21);
      EffectRun run = Started(c.kind, c.params);
      DrawStageFrame();  // into the effect picture
      EXPECT_FALSE(render::StepScreenEffect(run, {100, 100}));
      EXPECT_EQ(ScreenNow(), plain);
      render::DDRelease();
    }
  }
}

TEST(ScreenEffects, MoveEndsAtItsEndPosition) {
  StartDisplay({false, 32, true, false});
  EffectRun run = Started(render::kScreenMove, {1, 0, 0, 100, -50});
  // One tenth draws 7 frames. The loop takes the first 6, and the seventh is drawn by hand below,
  // so that its source can be copied before the effect uses it.
  for (int frame = 0; frame < 6; ++frame) {
    render::BeginScreenEffectFrame(run);
    DrawStageFrame();
    render::StepScreenEffect(run, {0, 0});
  }
  DDSURFACEDATA frame;
  ASSERT_TRUE(render::DDCreateSurface(&frame, 640, 480, 0, false));
  // Sets the target directly in place of BeginScreenEffectFrame, and turns it off again before the
  // copy and the last step.
  render::DDSetRenderTarget(true);
  DrawStageFrame();
  render::DDSetRenderTarget(false);
  render::DDBlt(&frame, 0, 0, &render::CurrentDisplay()->EffectPicture(), 0, 0, 640, 480, false);
  render::StepScreenEffect(run, {0, 0});  // the last frame: at (100, -50)
  const auto shown = ScreenNow(), source = render_test::Shown(frame);
  // The frame has moved by (100, -50), so screen dot (150, 10) shows source dot (150 - 100, 10 +
  // 50) = (50, 60). That dot lies in the second block, not on the plain ground.
  EXPECT_EQ(shown[10 * 640 + 150], source[60 * 640 + 50]);
  // Column 50 is left of the moved frame, which begins at column 100.
  EXPECT_EQ(shown[10 * 640 + 50] & 0xFFFFFF, 0u) << "uncovered screen is colour 16";
  render::DDRelease();
}

TEST(ScreenEffects, ShakeTurnsBackAtItsWidthAndRepeatsUntilStopped) {
  StartDisplay({false, 32, true, false});
  // Width 6, 3 shakes in 1 tenth: 4 * 6 * 3 / 6 = 12 dots a frame, far more
  // than the width.
  EffectRun run = Started(render::kScreenShakeAcross, {1, 6, 3}, 1);
  double lowest = 0, highest = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    render::BeginScreenEffectFrame(run);
    DrawStageFrame();
    // With repeat set, the run goes on far past the 7 frames that one tenth would otherwise take.
    ASSERT_FALSE(render::StepScreenEffect(run, {0, 0})) << "frame " << frame;
    lowest = std::min(lowest, run.current), highest = std::max(highest, run.current);
  }
  // A step of 12 would overshoot a width of 6, so exact limits of -6 and 6 show that the position
  // is held at the width before it turns back.
  EXPECT_EQ(lowest, -6);
  EXPECT_EQ(highest, 6);
  // A repeating run has no last step to tidy up after it, so stopping must clear the kind and the
  // render target itself.
  render::StopScreenEffect(run);
  EXPECT_EQ(run.kind, 0);
  EXPECT_FALSE(render::CurrentDisplay()->renderingToEffect);
  render::DDRelease();
}

TEST(ScreenEffects, BlinkTogglesEveryInterval) {
  StartDisplay({false, 32, true, false});
  // The run lasts 61 frames, so the 8 frames looked at lie well inside it.
  EffectRun run = Started(render::kScreenBlink, {10, 3});
  std::vector<bool> shownBackgroundOnly;
  for (int frame = 0; frame < 8; ++frame) {
    // The flag is read before the step, as the frame about to be drawn would see it. An interval
    // of 3 gives frames 0 to 2 false, 3 to 5 true, then false again.
    shownBackgroundOnly.push_back(run.toggle);
    render::StepScreenEffect(run, {0, 0});
  }
  EXPECT_EQ(shownBackgroundOnly, (std::vector<bool>{false, false, false, true, true, true, false, false}));
  render::DDRelease();
}

TEST(ScreenEffects, StoredExtremesStayInsideThePictures) {
  // Every kind with each parameter at its smallest and largest stored value,
  // hero 1 at the corners and far off the screen, at the start and at the
  // end of the run. A frame of one colour shows only that colour, colour 16
  // or the transparent colour, whatever the effect does.
  struct Kind {
    int kind;
    std::vector<int32_t> low, high;
  } kinds[] = {
      {render::kScreenMove, {1, -640, -480, -640, -480}, {9999, 640, 480, 640, 480}},
      {render::kScreenShakeAcross, {1, 1, 1}, {1, 640, 9999}},
      {render::kScreenShakeUpDown, {1, 1, 1}, {1, 480, 9999}},
      {render::kScreenSplitAcross, {1, 0, 0, 2}, {1, 640, 640, 240}},
      {render::kScreenSplitUpDown, {1, 0, 0, 2}, {1, 480, 480, 320}},
      {render::kScreenWaveAcross, {1, 0, 0, 2, 1}, {1, 640, 640, 240, 48}},
      {render::kScreenWaveUpDown, {1, 0, 0, 2, 1}, {1, 480, 480, 320, 64}},
      {render::kScreenBlink, {1, 1}, {1, 9999}},
      {render::kScreenRotate, {1, 0, 0}, {1, 9999, 9999}},
      {render::kScreenCircle, {1, 0, 0, 1}, {1, 640, 640, 48}},
      {render::kScreenZoom, {1, 0, 0}, {1, 6400, 6400}},
      {render::kScreenLens, {1, 0, 0, -320, -240}, {1, 1500, 1500, 320, 240}},
      {render::kScreenMosaic, {1, 1, 1}, {1, 240, 240}},
  };
  // Two opposite screen corners, and a point so far away that careless sums with it would overflow
  // an int.
  const render::ScreenPoint heroes[] = {{0, 0}, {639, 479}, {INT32_MAX, INT32_MIN}};
  for (const auto& depth : render_test::kDepthModes) {
    // One display serves all combinations of a depth: 13 kinds, 2 parameter sets, 3 hero points
    // and 2 moments make 156 drawings.
    StartDisplay(depth.mode);
    render::DDFillAllPal(&render::CurrentDisplay()->EffectPicture(), 18);
    render::DDFillAllPal(render::DDBackBuffer(), 18);
    // The frame's colour, colour 16 and the transparent colour as shown.
    uint32_t allowed[3];
    // The permitted colours are drawn and read back instead of written down, because a 16-bit
    // display may not give the palette's exact values.
    for (int i = 0; int index : {18, 16, 0}) {
      render::DDFillAllPal(render::DDBackBuffer(), index);
      allowed[i++] = ScreenNow()[0] | 0xFF000000u;
    }
    auto onlyAllowed = [&] {
      const auto shown = ScreenNow();
      return std::all_of(shown.begin(), shown.end(), [&](uint32_t p) {
        // The top byte is forced to the same value as in the permitted colours, so only red, green
        // and blue decide.
        p |= 0xFF000000u;
        return p == allowed[0] || p == allowed[1] || p == allowed[2];
      });
    };
    for (const auto& k : kinds) {
      for (const auto* stored : {&k.low, &k.high}) {
        for (const auto& hero : heroes) {
          for (bool atEnd : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "kind " << k.kind << (stored == &k.low ? " low" : " high")
                                              << " hero " << hero.x << "," << hero.y << (atEnd ? " end" : " start")
                                              << " " << depth.name);
            int32_t params[5] = {};
            std::copy(stored->begin(), stored->end(), params);
            EffectRun run;
            render::StartScreenEffect(run, k.kind, params, 0);
            // Jumps straight to the end value without stepping through the frames between.
            if (atEnd) run.current = run.end;
            render::DrawScreenEffect(run, &render::CurrentDisplay()->EffectPicture(), render::DDBackBuffer(), hero);
            ASSERT_TRUE(onlyAllowed());
          }
        }
      }
    }
    render::DDRelease();
  }
}

}  // namespace
