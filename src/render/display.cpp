/*
 * Keeps the one live display and the free functions that act on it. DDInit replaces the display,
 * DDRelease drops it, and functions that need it look it up through CurrentDisplay, returning
 * early or with an empty result when there is none. Finished drawing reaches the shell through
 * DDFlip, which hands the presenter a callback that converts the back buffer in ComposeFrame. The
 * transparent pixel value is derived from the transparent colour and, at 8 bits, from the palette,
 * so a change to either recomputes it. The presenter, the message box hook and the frame-seen flag
 * sit outside the display and survive its replacement.
 */
#include "render/display.h"

#include <atomic>
#include <memory>

#include "platform/log.h"
#include "platform/text.h"
#include "render/frame.h"
#include "render/picture_store.h"

namespace render {
namespace {

std::unique_ptr<Display> current;
Presenter presenter;
std::atomic<bool> frameSeen{true};
MessageBoxHook messageBoxHook;

}  // namespace

Display::Display(const DisplayMode& mode)
    : mode_(mode), format_(FormatForMode(mode.bitDepth, mode.windowed)),
      frame_(static_cast<size_t>(kScreenWidth) * kScreenHeight) {
  // Set before the pictures are allocated, because pictures take the key that is current when they
  // are created. At 8 bits the palette is still all black here, so the tie rule gives entry 0.
  keyPixel = PixelOf(rgbTransmit);
  AllocatePicture(*this, backBuffer_, kScreenWidth, kScreenHeight, DTMEMORYTYPE_VIDEO_RT, false);
  backBuffer_.name = "BackBuffer";
  backBuffer_.lpDT->renderTarget = true;
  AllocatePicture(*this, effectPicture_, kScreenWidth, kScreenHeight, DTMEMORYTYPE_VIDEO_RT, false);
  effectPicture_.lpDT->renderTarget = true;
  AllocatePicture(*this, workPicture_, kScreenWidth, kScreenHeight, DTMEMORYTYPE_VIDEO_RT, false);
  workPicture_.lpDT->renderTarget = true;
}

Display::~Display() {
  // Owners may outlive the display: leave their records empty, not dangling.
  for (DDSURFACEDATA* picture : pictures) FreePicture(*picture);
  pictures.clear();
}

DDSURFACEDATA* Display::Resolve(DDSURFACEDATA* picture) {
  // Only the back buffer's own address is redirected; any other picture, or null, comes back
  // unchanged.
  return renderingToEffect && picture == &backBuffer_ ? &effectPicture_ : picture;
}

uint32_t Display::PixelOf(Rgb colour) const {
  if (format_ != PixelFormat::Index8)
    return WithFormat(format_, [&](auto traits) -> uint32_t {
      if constexpr (kIsIndexed<decltype(traits)>) return 0;
      else return decltype(traits)::FromRgb(colour);
    });
  // The start value lies above the largest possible squared distance, 3 * 255 * 255 = 195075, so
  // some entry is always taken. The strict comparison below keeps the lowest index on ties.
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    int dr = palette[i].r - colour.r, dg = palette[i].g - colour.g, db = palette[i].b - colour.b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return static_cast<uint32_t>(best);
}

uint32_t Display::OpaquePixelOf(Rgb colour) const {
  uint32_t pixel = PixelOf(colour);
  if (pixel != keyPixel) return pixel;
  // Flipping the lowest bit moves blue by one step, up or down: key 0 gives 1, key 31 gives 30.
  if (format_ != PixelFormat::Index8) return pixel ^ 1;
  int best = -1, bestDistance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    // Leaving out the key entry makes the search settle on the second choice, even if another
    // entry holds the same colour as the key.
    if (static_cast<uint32_t>(i) == keyPixel) continue;
    int dr = palette[i].r - colour.r, dg = palette[i].g - colour.g, db = palette[i].b - colour.b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return static_cast<uint32_t>(best);
}

const uint32_t* Display::ComposeFrame() {
  PictureToRgb32(backBuffer_, displayPalette, frame_.data());
  // The buffer belongs to the display and is reused: the pointer holds until the next call
  // overwrites the pixels or the display is destroyed.
  return frame_.data();
}

Display* CurrentDisplay() { return current.get(); }

bool DDInit(const DisplayMode& mode) {
  bool depthOk = mode.bitDepth == 16 || mode.bitDepth == 32 || (mode.bitDepth == 8 && !mode.direct3D);
  if (!depthOk) {
    platform::ReportAndTrace("%s", platform::Sjis("DDInit失敗").c_str());
    return false;
  }
  // The old display is destroyed before the new one is built, so its pictures are released first.
  // A rejected mode has already returned above and leaves the old display running.
  current.reset();
  if (!mode.direct3D) platform::Report("VSync : %d", mode.vsync ? 1 : 0);
  current = std::make_unique<Display>(mode);
  if (mode.direct3D) platform::Report("%s", FormatName(current->format()));
  platform::ReportAndTrace("%s", platform::Sjis("DDInit成功").c_str());
  return true;
}

void DDRelease() { current.reset(); }

const char* DDErrorText(int code) {
  switch (code) {
    case 1: return "CREATEEX_ERR";
    case 2: return "SETCOOPLEVEL_ERR";
    case 3: return "SETDISPLAYMODE_ERR";
    case 4: return "CREATESURFACE_ERR";
    case 5: return "GETATTACHEDSURFACE_ERR";
    case 6: return "CREATEPALETTE_ERR";
    case 7: return "SETPALETTE_ERR";
    case 8: return "LOADIMAGE_ERR";
    case 9: return "SETCOLORKEY_ERR";
    case 10: return "CLIPPER_ERR";
    case 11: return "SETHWND_ERR";
    case 12: return "SETCLIPPER_ERR";
    default: return "";
  }
}

bool DDSetTransmit(uint8_t red, uint8_t green, uint8_t blue) {
  Display* d = CurrentDisplay();
  if (!d) return false;
  d->rgbTransmit = {red, green, blue};
  platform::Report(
      "SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,"
      "lpDTCon->rgbTransmit.rgbtBlue = %d",
      red, green, blue);
  d->keyPixel = d->PixelOf(d->rgbTransmit);
  if (d->mode().bitDepth == 16 && !d->direct3D()) {
    platform::Report("%s", platform::Sjis("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！").c_str());
    bool windowed = d->format() == PixelFormat::R5G6B5;
    uint32_t k = d->keyPixel;
    // Unpacks the key for the log: windowed 16-bit pixels are 5-6-5, the others 5-5-5. In 5-6-5,
    // magenta (255,0,255) is 0xF81F and prints as (31,0,31).
    int r = windowed ? k >> 11 & 31 : k >> 10 & 31, g = windowed ? k >> 5 & 63 : k >> 5 & 31, b = k & 31;
    platform::Report("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<int>(k), red, green, blue, r, g, b);
  }
  return true;
}

void DDSetPalette(const Palette& palette) {
  Display* d = CurrentDisplay();
  if (!d) return;
  d->palette = palette;
  d->displayPalette = palette;
  // At 8 bits the key is a palette index, so new entries can move it; in the other formats it does
  // not depend on the palette.
  if (d->format() == PixelFormat::Index8) d->keyPixel = d->PixelOf(d->rgbTransmit);
}

void DDSetDisplayPalette(int first, int count, const Rgb* entries) {
  Display* d = CurrentDisplay();
  if (!d) return;
  // Positions outside the palette are skipped without shifting the rest: first = -2 and count = 4
  // write entries[2] and entries[3] to positions 0 and 1.
  for (int i = 0; i < count; ++i)
    if (first + i >= 0 && first + i < 256) d->displayPalette[first + i] = entries[i];
}

Rgb PalNumToRGB(int64_t dwPalNum) {
  // Checked at 64 bits, before any narrowing, so a large value cannot wrap round into the valid
  // range.
  if (dwPalNum < 0 || dwPalNum > 255) {
    platform::Report("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(dwPalNum));
    return {};
  }
  Display* d = CurrentDisplay();
  return d ? d->palette[dwPalNum] : Rgb{};
}

#define Q4_DRAW_STATE_SETTER(Name, field, type, deflt)      \
  void DDSet##Name(type value) {                             \
    if (Display* d = CurrentDisplay()) d->drawState.field = value; \
  }                                                          \
  void DDReset##Name() {                                     \
    if (Display* d = CurrentDisplay()) d->drawState.field = DrawState::deflt; \
  }
Q4_DRAW_STATE_SETTER(Alpha, alpha, int, kDefaultAlpha)
Q4_DRAW_STATE_SETTER(BlendMode, blend, int, kDefaultBlend)
Q4_DRAW_STATE_SETTER(FilterMode, filter, int, kDefaultFilter)
Q4_DRAW_STATE_SETTER(DrawColour, colour, uint32_t, kDefaultColour)
#undef Q4_DRAW_STATE_SETTER

void DDSetRenderTarget(bool toEffectPicture) {
  if (Display* d = CurrentDisplay()) d->renderingToEffect = toEffectPicture;
}

DDSURFACEDATA* DDBackBuffer() {
  Display* d = CurrentDisplay();
  return d ? &d->BackBuffer() : nullptr;
}

void DDBeginBatch(bool on) {
  if (Display* d = CurrentDisplay()) d->batching = on;
}
void DDAddBatchTexture(DDSURFACEDATA*) {}
void DDFlushBatch() {}

void SetPresenter(Presenter p) { presenter = std::move(p); }

void DDFlip() {
  Display* d = CurrentDisplay();
  if (!d) return;
  // Counted before the presenter and visibility checks, so the count advances equally in seen and
  // unseen frames.
  ++d->flipCount;
  // The conversion runs only if the presenter calls the callback. It captures the raw display
  // pointer, so it must not be called after DDInit or DDRelease has ended this display.
  if (presenter && FrameSeen()) presenter([d] { return d->ComposeFrame(); });
}

// Relaxed order is enough for the flag alone; it does not publish other data written before it to
// another thread.
void SetFrameSeen(bool seen) { frameSeen.store(seen, std::memory_order_relaxed); }
bool FrameSeen() { return frameSeen.load(std::memory_order_relaxed); }

bool DDRestoreAll() {
  Display* d = CurrentDisplay();
  if (!d) return false;
  platform::Report("Restore In");
  if (!d->direct3D()) platform::Report("%s", platform::Sjis("DDではDDRestoreSurfaceは未対応").c_str());
  // Reloading re-registers the picture, so walk a copy of the list.
  std::vector<DDSURFACEDATA*> lost;
  for (DDSURFACEDATA* picture : d->pictures)
    if (picture->bLost) lost.push_back(picture);
  for (DDSURFACEDATA* picture : lost) {
    picture->bLost = false;
    // The name doubles as the path to reload from; pictures with this name are not reloaded, only
    // unmarked.
    if (picture->name == "OffScreen") continue;
    // Copied so that the path stays intact while the picture's own record is being rebuilt.
    std::string file = picture->name;
    int code = DDCreateSurfaceFromFile(picture, file, picture->memoryType, picture->colourKeyed,
                                       picture->pixelCopy.has_value(), picture->mirrorX, picture->mirrorY);
    if (code != 0) platform::Report("Err");
  }
  platform::Report("Restore Out");
  return true;
}

void SetMessageBoxHook(MessageBoxHook hook) { messageBoxHook = std::move(hook); }

int DDMesBox(std::string_view text, std::string_view caption, unsigned type) {
  if (messageBoxHook) return messageBoxHook(text, caption, type);
  platform::ShowErrorBox(text);
  return 1;
}

}  // namespace render
