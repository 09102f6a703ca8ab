#pragma once
// A picture of the drawing layer: an off-screen image in the display's pixel
// format, held in memory. Owners keep DDSURFACEDATA records (often in fixed
// tables) and fill them with DDCreateSurface / DDCreateSurfaceFromFile; a
// record destroyed without DDReleaseSurface releases itself, so the display's
// list of live pictures never points at a dead record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "render/pixel_format.h"

namespace render {

enum DTMEMORYTYPE : int {
  DTMEMORYTYPE_VIDEO_RT = 0,
  DTMEMORYTYPE_SYSTEM = 1,
  DTMEMORYTYPE_VIDEO_NORT = 2,
};

// Pixels of one format, rows stored without padding.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(PixelFormat format, int width, int height);

  PixelFormat format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }

  template <class T>
  typename T::Pixel* Row(int y) {
    return std::get<std::vector<typename T::Pixel>>(data_).data() + static_cast<size_t>(y) * width_;
  }
  template <class T>
  const typename T::Pixel* Row(int y) const {
    return std::get<std::vector<typename T::Pixel>>(data_).data() + static_cast<size_t>(y) * width_;
  }

 private:
  PixelFormat format_ = PixelFormat::X8R8G8B8;
  int width_ = 0, height_ = 0;
  std::variant<std::vector<uint8_t>, std::vector<uint16_t>, std::vector<uint32_t>> data_;
};

// The back end's part of a picture. Pixels live in memory and are read and
// written directly, so no separate read-back copy is needed.
struct DDTEXTUREDATA {
  PixelBuffer lpSurface;
  uint32_t colourKey = 0;  // the transparent colour's pixel value when created
  int id = 0;
  int memoryType = DTMEMORYTYPE_VIDEO_RT;
  bool renderTarget = false;
};

struct DDSURFACEDATA {
  DDSURFACEDATA() = default;
  ~DDSURFACEDATA();
  DDSURFACEDATA(const DDSURFACEDATA&) = delete;
  DDSURFACEDATA& operator=(const DDSURFACEDATA&) = delete;

  bool Valid() const { return lpDT != nullptr; }
  PixelBuffer& Pixels() { return lpDT->lpSurface; }
  const PixelBuffer& Pixels() const { return lpDT->lpSurface; }

  std::unique_ptr<DDTEXTUREDATA> lpDT;
  std::string name;  // the file it was loaded from, "OffScreen" for blank ones
  int width = 0, height = 0;
  int textureWidth = 0, textureHeight = 0;
  int memoryType = DTMEMORYTYPE_VIDEO_RT;
  bool colourKeyed = false;
  bool mirrorX = false, mirrorY = false;
  std::unique_ptr<DDSURFACEDATA> mirror;  // the flipped copy made at load time
  std::optional<PixelBuffer> pixelCopy;   // kept when asked, never at 8 bits
  bool bLost = false;
};

}  // namespace render

namespace render {

// A blank picture of the display's format (black, or palette index 0 at 8
// bits), registered as live. Fails for sizes outside 1..16384.
bool DDCreateSurface(DDSURFACEDATA* picture, int width, int height, int memoryType, bool colourKeyed);

// A picture loaded from a Windows bitmap found under the game folder (`file`
// is the stored Shift-JIS path, e.g. "bmp\\Title.bmp"). Returns 0, or 8
// (LOADIMAGE_ERR) when the file is missing, outside the game folder or
// damaged; the log names the file and the reason. With mirrorX / mirrorY a
// flipped copy is kept in `mirror`; with keepPixels (not at 8 bits) a copy of
// the pixels in `pixelCopy`. At 8 bits an 8-bit bitmap keeps its indices;
// other bitmaps take the nearest entries of the program's palette.
int DDCreateSurfaceFromFile(DDSURFACEDATA* picture, std::string_view file, int memoryType,
                            bool colourKeyed, bool keepPixels, bool mirrorX, bool mirrorY);

// Frees the picture and removes it from the live list. Safe on an empty one.
void DDReleaseSurface(DDSURFACEDATA* picture);

}  // namespace render
