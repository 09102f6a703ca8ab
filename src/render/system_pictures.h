#pragma once
// The project's palette and the system picture set the start-up loads.
//
// The palette is the colour table of the 8-bit bitmap "bmp\plt\Palette.bmp";
// its entry 0 is the transparent colour of a project without an RGB one. The
// system picture set is the pictures every scene draws from: "bmp\System.bmp"
// holds the stage, ready and replay captions (rows 0 and 32) and the digits
// (rows 128 and 160), 32 × 32 cells. "bmp\Status.bmp" holds the status
// bar's 640 × 20 strip at the top, below it at y 20 the 50 × 16 gauge frame
// and at y 36 and 52 the gauge bar and the bar of a low gauge (50 × 16
// each); "bmp\Icon.bmp" holds the 16 × 16 icons of the status bar in its
// first row: score, HP, SP and lives (the lives icon, at (48, 0), is also
// the extra-life icon). Both are optional: without them the status bar
// shows its texts alone.

#include <string>

#include "render/display.h"
#include "render/picture.h"

namespace render {

inline constexpr const char* kProjectPalettePath = "bmp\\plt\\Palette.bmp";

// Reads the project palette into `palette`; false when the file is missing,
// damaged or has no colour table.
bool DDLoadPaletteFromFile(std::string_view storedPath, Palette& palette);

enum class SystemPictureId { System, Status, Icon, Count };

// Loads every picture of the set; on the first required one that fails,
// returns false with its path (Shift-JIS) in `failedPath`.
bool LoadSystemPictures(std::string& failedPath);
void ReleaseSystemPictures();
DDSURFACEDATA& SystemPicture(SystemPictureId id);

}  // namespace render
