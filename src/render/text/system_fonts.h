#pragma once
// The three system fonts every screen draws with: the 10-dot font (cells
// 9 x 10), the 16-dot font (16 x 16) and the 32-dot font (30 x 32), all in the
// face the project settings choose from the built-in face names.

#include "render/text/font.h"

namespace render {

enum class SystemFontId { Dot10, Dot16, Dot32, Count };

struct SystemFontOptions {
  int faceIndex = 60;       // into the face names (project setting 5)
  int d3dFontCache = 0;     // System.ini's cache switch under Direct3D
  int ddFontCache = 1;      // and under DirectDraw
  bool decoration16 = false;      // the 16-dot font draws with its shadow (setting 4)
  bool centreHalfWidth16 = false; // and centres single-byte characters (setting 6)
};

// Creates the three fonts on the current display; false when one fails.
bool CreateSystemFonts(const SystemFontOptions& options);
void ReleaseSystemFonts();
Font& SystemFont(SystemFontId id);

// The report lines "Font10 : %d" and "Font16 : %d" with the cache counters of
// the two text fonts.
void ReportSystemFontCounters();

}  // namespace render
