#pragma once
// The display: the mode chosen at start-up, the 640 x 480 back buffer, the
// picture that becomes the render target while a whole-screen effect runs, the
// palettes, the transparent colour, the draw state and the list of live
// pictures. All drawing is software into pictures in memory; "Direct3D" and
// "DirectDraw" remain as behaviour variants of the same drawing code.
//
// One display exists at a time: DDInit creates it, DDRelease ends it, and the
// drawing functions work on it. The shell takes the finished frame from
// ComposeFrame (or through the presenter DDFlip calls) as 640 x 480 pixels
// 0xFFRRGGBB.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "render/picture.h"
#include "render/pixel_format.h"

namespace render {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct DisplayMode {
  bool direct3D = false;
  int bitDepth = 32;  // 8 (DirectDraw only), 16 or 32
  bool windowed = true;
  bool vsync = false;
};

// Applied by the stretched copies of the Direct3D variant. `colour` is the
// colour the blend mode combines with each picture pixel (white leaves the
// picture as it is under the default mode); the flashing colours set it.
struct DrawState {
  static constexpr int kDefaultAlpha = -1;  // opaque
  static constexpr int kDefaultBlend = 4;
  static constexpr int kDefaultFilter = 2;
  static constexpr uint32_t kDefaultColour = 0xFFFFFFFF;
  int alpha = kDefaultAlpha;
  int blend = kDefaultBlend;
  int filter = kDefaultFilter;
  uint32_t colour = kDefaultColour;
};

using Palette = std::array<Rgb, 256>;
// Receives each presented frame as a way to compose it: the finished 640 × 480
// pixels, 0xFFRRGGBB. A presenter that shows fewer frames than are drawn
// (the window takes at most one per screen refresh) composes only those.
using FrameComposer = std::function<const uint32_t*()>;
using Presenter = std::function<void(const FrameComposer& compose)>;
// Shows a message box; returns the button chosen. Texts are Shift-JIS.
using MessageBoxHook = std::function<int(std::string_view text, std::string_view caption, unsigned type)>;

class Display {
 public:
  explicit Display(const DisplayMode& mode);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  const DisplayMode& mode() const { return mode_; }
  PixelFormat format() const { return format_; }
  bool direct3D() const { return mode_.direct3D; }

  DDSURFACEDATA& BackBuffer() { return backBuffer_; }
  DDSURFACEDATA& EffectPicture() { return effectPicture_; }
  DDSURFACEDATA& WorkPicture() { return workPicture_; }
  // A picture argument naming the back buffer, redirected to the effect
  // picture while that is the render target.
  DDSURFACEDATA* Resolve(DDSURFACEDATA* picture);
  bool renderingToEffect = false;

  // The program's palette copy (what drawing and PalNumToRGB use) and the
  // display palette (what an 8-bit frame is shown with; fades and the colour
  // cycle change it).
  Palette palette{};
  Palette displayPalette{};

  // The transparent colour and its pixel value in this display's format.
  Rgb rgbTransmit{};
  uint32_t keyPixel = 0;

  DrawState drawState;
  int fadeAngle = 0;
  bool batching = false;

  // Live pictures, for recovery and release.
  std::vector<DDSURFACEDATA*> pictures;
  int nextPictureId = 1;

  int flipCount = 0;

  // The back buffer as a presentable 640 x 480 frame, 0xFFRRGGBB.
  const uint32_t* ComposeFrame();

  // The pixel value of a colour in this display's format (at 8 bits the
  // nearest entry of the program's palette, lowest index on ties).
  uint32_t PixelOf(Rgb colour) const;
  // The same, moved to the nearest value that is not the transparent colour
  // (the next blue step, or at 8 bits the nearest other entry): for colours
  // the program chooses itself, which must never vanish.
  uint32_t OpaquePixelOf(Rgb colour) const;

 private:
  DisplayMode mode_;
  PixelFormat format_;
  DDSURFACEDATA backBuffer_, effectPicture_, workPicture_;
  std::vector<uint32_t> frame_;
};

// The display made by DDInit, or null.
Display* CurrentDisplay();

// Creates the display and its back buffer. Fails (logging "DDInit失敗") for a
// Direct3D mode at 8 bits or an unknown depth.
bool DDInit(const DisplayMode& mode);
// Releases every live picture, the work pictures and the display.
void DDRelease();
// The text of a failure code of DDInit / DDCreateSurfaceFromFile.
const char* DDErrorText(int code);

// The transparent colour. Pictures take the key that is current when they are
// created, as the textures and surfaces they stand for did.
bool DDSetTransmit(uint8_t red, uint8_t green, uint8_t blue);

// Sets the program's palette copy and the display palette.
void DDSetPalette(const Palette& palette);
// Sets `count` entries of the display palette from `first` on.
void DDSetDisplayPalette(int first, int count, const Rgb* entries);
// Entry `dwPalNum` of the program's palette; outside 0..255 it logs and gives black.
Rgb PalNumToRGB(int64_t dwPalNum);

// Draw state: each setter has a reset to the default.
void DDSetAlpha(int alpha);
void DDResetAlpha();
void DDSetBlendMode(int blend);
void DDResetBlendMode();
void DDSetFilterMode(int filter);
void DDResetFilterMode();
void DDSetDrawColour(uint32_t argb);
void DDResetDrawColour();

// Makes the effect picture (true) or the back buffer (false) the target.
void DDSetRenderTarget(bool toEffectPicture);
// The back buffer picture, for passing as a destination or source.
DDSURFACEDATA* DDBackBuffer();

// Sprite batching of the Direct3D variant. Drawing here is immediate, so the
// picture is the same with or without a batch; the calls only keep the flag.
void DDBeginBatch(bool on);
void DDAddBatchTexture(DDSURFACEDATA* picture);
void DDFlushBatch();

// Presents the back buffer through the presenter the shell installed (kept
// across DDInit / DDRelease). A frame nobody will see is counted but not
// handed over.
void DDFlip();
void SetPresenter(Presenter presenter);

// Whether the frame being drawn will be seen: shown in a window or written
// to a picture. The frame loop turns it off for the frames of a headless run
// that nobody looks at (on by default). Drawing that only makes pixels may
// then be left out, so long as everything that moves on with each drawn
// frame (animations, counters, what ends when its animation ends) still
// runs: a run must end in the same state whether its frames are seen or not.
void SetFrameSeen(bool seen);
bool FrameSeen();

// Reloads every lost picture from its file. Pictures here live in memory and
// are only lost when marked so.
bool DDRestoreAll();

// A message box; the shell installs the window's box with SetMessageBoxHook.
// Without one the text goes to the error output and the result is 1 (OK).
int DDMesBox(std::string_view text, std::string_view caption, unsigned type);
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace render
