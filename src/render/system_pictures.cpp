/*
 * Loads the palette and the fixed set of system pictures from bitmap files. The pictures live in
 * one static array indexed by SystemPictureId, which LoadSystemPictures fills, SystemPicture hands
 * out by reference and ReleaseSystemPictures empties.
 */
#include "render/system_pictures.h"

#include <array>

#include "platform/files.h"
#include "render/bmp.h"

namespace render {
namespace {

struct SystemPictureFile {
  const char* path;
  bool required;
};

// The rows must stand in the order of SystemPictureId, because Slots and SystemPicture use the
// same index.
constexpr std::array<SystemPictureFile, static_cast<size_t>(SystemPictureId::Count)> kFiles = {{
    {"bmp\\System.bmp", true},
    {"bmp\\Status.bmp", false},
    {"bmp\\Icon.bmp", false},
}};

std::array<DDSURFACEDATA, kFiles.size()>& Slots() {
  static std::array<DDSURFACEDATA, kFiles.size()> slots;
  return slots;
}

}  // namespace

bool DDLoadPaletteFromFile(std::string_view storedPath, Palette& palette) {
  auto bytes = platform::ReadWholeFile(platform::GamePathOrEmpty(storedPath));
  if (!bytes) return false;
  BmpResult bmp = ReadBmp(*bytes);
  if (!bmp.image || bmp.image->palette.empty()) return false;
  // Cleared only after a successful read, so a failure leaves the caller's palette as it was;
  // entries beyond the file's colour table keep their default.
  palette = Palette{};
  for (size_t i = 0; i < bmp.image->palette.size() && i < palette.size(); ++i) palette[i] = bmp.image->palette[i];
  return true;
}

bool LoadSystemPictures(std::string& failedPath) {
  for (size_t i = 0; i < kFiles.size(); ++i) {
    int code = DDCreateSurfaceFromFile(&Slots()[i], kFiles[i].path, 0, true, false, false, false);
    if (code != 0 && kFiles[i].required) {
      failedPath = kFiles[i].path;
      return false;
    }
  }
  return true;
}

void ReleaseSystemPictures() {
  for (DDSURFACEDATA& picture : Slots()) DDReleaseSurface(&picture);
}

DDSURFACEDATA& SystemPicture(SystemPictureId id) { return Slots()[static_cast<size_t>(id)]; }

}  // namespace render
