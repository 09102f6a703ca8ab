/*
 * Creates, loads, mirrors and releases pictures, and keeps the display's list of live ones in
 * step. Both creation functions release the record's old contents first, then allocate storage in
 * the display's format and register the record last, once nothing more can be refused. Loading
 * also converts the bitmap's colours and may add a flipped copy and a plain copy of the pixels.
 * Release takes the record off the list before freeing its storage, and the destructor goes the
 * same way.
 */
#include "render/picture.h"

#include <algorithm>
#include <unordered_map>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "render/bmp.h"
#include "render/display.h"
#include "render/picture_store.h"

namespace render {

PixelBuffer::PixelBuffer(PixelFormat format, int width, int height)
    : format_(format), width_(width), height_(height) {
  // Widening the first factor makes the product a size_t, so it isn't computed in int.
  size_t area = static_cast<size_t>(width) * height;
  WithFormat(format, [&](auto traits) {
    // Assigning the vector also selects the variant's alternative, which Row<T> must name or
    // std::get throws. The two 16-bit formats share one alternative, so only format_ tells them
    // apart. The elements start at zero.
    data_ = std::vector<typename decltype(traits)::Pixel>(area);
  });
}

DDSURFACEDATA::~DDSURFACEDATA() { DDReleaseSurface(this); }

// Replaces lpDT but leaves the name, the mirror flags, `mirror` and `pixelCopy` alone, so callers
// release the old picture first and set those fields themselves.
void AllocatePicture(Display& display, DDSURFACEDATA& picture, int width, int height,
                     int memoryType, bool colourKeyed) {
  picture.lpDT = std::make_unique<DDTEXTUREDATA>();
  picture.lpDT->lpSurface = PixelBuffer(display.format(), width, height);
  // The key is copied at creation, so a later change of the display's key pixel doesn't reach this
  // picture.
  picture.lpDT->colourKey = display.keyPixel;
  picture.lpDT->id = display.nextPictureId++;
  picture.lpDT->memoryType = memoryType;
  picture.width = picture.textureWidth = width;
  picture.height = picture.textureHeight = height;
  picture.memoryType = memoryType;
  picture.colourKeyed = colourKeyed;
  picture.bLost = false;
}

// Resetting `mirror` runs that record's own destructor, which releases it in turn. Sizes and name
// stay as they were; Valid() turns false because lpDT is null.
void FreePicture(DDSURFACEDATA& picture) {
  picture.lpDT.reset();
  picture.mirror.reset();
  picture.pixelCopy.reset();
}

namespace {

// Adds a record once only, however often it is registered.
void Register(Display& display, DDSURFACEDATA* picture) {
  auto& list = display.pictures;
  if (std::find(list.begin(), list.end(), picture) == list.end()) list.push_back(picture);
}

// The image's pixels in the display's format.
void Convert(Display& display, const BmpImage& image, PixelBuffer& out) {
  WithFormat(display.format(), [&](auto traits) {
    using T = decltype(traits);
    for (int y = 0; y < image.height; ++y) {
      auto* row = out.Row<T>(y);
      const Rgb* src = image.pixels.data() + static_cast<size_t>(y) * image.width;
      if constexpr (kIsIndexed<T>) {
        // Indices are copied as they stand, with no colour matching, so the bitmap's own palette
        // plays no part here.
        if (image.bitCount == 8 && image.HasIndices()) {
          std::copy_n(image.indices.data() + static_cast<size_t>(y) * image.width, image.width, row);
          continue;
        }
        // Other depths take the nearest palette entry; pictures use few colours.
        static thread_local std::unordered_map<uint32_t, uint8_t> nearest;
        // The map outlives the call, so it is emptied to drop matches made against an earlier
        // palette. Doing so on each row also limits it to one row's colours.
        nearest.clear();
        for (int x = 0; x < image.width; ++x) {
          // Packs the colour into one integer: (1, 2, 3) becomes 0x010203. Distinct colours get
          // distinct keys, so PixelOf runs once per colour in a row.
          uint32_t key = uint32_t{src[x].r} << 16 | uint32_t{src[x].g} << 8 | src[x].b;
          auto it = nearest.find(key);
          if (it == nearest.end())
            it = nearest.emplace(key, static_cast<uint8_t>(display.PixelOf(src[x]))).first;
          row[x] = it->second;
        }
      } else {
        for (int x = 0; x < image.width; ++x) row[x] = T::FromRgb(src[x]);
      }
    }
  });
}

// `to` must be a separate buffer of the same format and size, as rows are written while others are
// still to be read.
void Flip(const PixelBuffer& from, PixelBuffer& to, bool flipX, bool flipY) {
  WithFormat(from.format(), [&](auto traits) {
    using T = decltype(traits);
    int w = from.width(), h = from.height();
    for (int y = 0; y < h; ++y) {
      // With h = 4 and flipY, row 0 is taken from row 3 and row 3 from row 0.
      const auto* src = from.Row<T>(flipY ? h - 1 - y : y);
      auto* dst = to.Row<T>(y);
      if (flipX) std::reverse_copy(src, src + w, dst);
      else std::copy_n(src, w, dst);
    }
  });
}

std::string LoadError(std::string_view file, const std::string& reason) {
  platform::Report("LoadImage Err %s", std::string(file).c_str());
  if (!reason.empty()) platform::Report("%s : %s", std::string(file).c_str(), reason.c_str());
  return reason;
}

}  // namespace

// The old picture is released before the size is checked, so a refused size leaves the record
// empty. A missing record or display returns earlier and changes nothing.
bool DDCreateSurface(DDSURFACEDATA* picture, int width, int height, int memoryType, bool colourKeyed) {
  Display* display = CurrentDisplay();
  if (!picture || !display) return false;
  DDReleaseSurface(picture);
  if (width <= 0 || height <= 0 || width > kBmpMaxSide || height > kBmpMaxSide) {
    platform::Report("DDCreateSurface Err (%d,%d)", width, height);
    return false;
  }
  if (display->direct3D() && memoryType == DTMEMORYTYPE_VIDEO_NORT) memoryType = DTMEMORYTYPE_VIDEO_RT;
  AllocatePicture(*display, *picture, width, height, memoryType, colourKeyed);
  picture->name = "OffScreen";
  picture->mirrorX = picture->mirrorY = false;
  Register(*display, picture);
  return true;
}

// Returns 4 when there is no record or no display, before anything is touched. From the release
// on, a failure returns 8 and leaves the record empty and off the live list.
int DDCreateSurfaceFromFile(DDSURFACEDATA* picture, std::string_view file, int memoryType,
                            bool colourKeyed, bool keepPixels, bool mirrorX, bool mirrorY) {
  Display* display = CurrentDisplay();
  if (!picture || !display) return 4;
  std::string name(file);  // `file` may be the picture's own name
  DDReleaseSurface(picture);

  auto path = platform::GamePath(name);
  std::optional<std::string> bytes = path ? platform::ReadWholeFile(*path) : std::nullopt;
  if (!bytes) {
    LoadError(name, platform::Sjis(path ? "ファイルを開けません" : "ゲームフォルダの外のパスです"));
    return 8;
  }
  BmpResult bmp = ReadBmp(*bytes);
  if (!bmp.image) {
    LoadError(name, bmp.error);
    return 8;
  }
  const BmpImage& image = *bmp.image;

  if (display->direct3D() && memoryType == DTMEMORYTYPE_VIDEO_NORT) {
    platform::Report("%s", platform::Sjis("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
                                          "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。").c_str());
    memoryType = DTMEMORYTYPE_VIDEO_RT;
  }
  AllocatePicture(*display, *picture, image.width, image.height, memoryType, colourKeyed);
  picture->name = name;
  Convert(*display, image, picture->Pixels());
  picture->mirrorX = mirrorX;
  picture->mirrorY = mirrorY;
  if (mirrorX || mirrorY) {
    // The flipped copy has storage and an id of its own but isn't registered: it belongs to this
    // record and is freed with it.
    picture->mirror = std::make_unique<DDSURFACEDATA>();
    AllocatePicture(*display, *picture->mirror, image.width, image.height, memoryType, colourKeyed);
    picture->mirror->name = name;
    Flip(picture->Pixels(), picture->mirror->Pixels(), mirrorX, mirrorY);
  }
  if (keepPixels && display->format() != PixelFormat::Index8) picture->pixelCopy = picture->Pixels();
  Register(*display, picture);
  return 0;
}

void DDReleaseSurface(DDSURFACEDATA* picture) {
  if (!picture) return;
  // Without a display there is no list to update, but the storage is still freed below.
  if (Display* display = CurrentDisplay()) {
    auto& list = display->pictures;
    list.erase(std::remove(list.begin(), list.end(), picture), list.end());
  }
  FreePicture(*picture);
}

}  // namespace render
