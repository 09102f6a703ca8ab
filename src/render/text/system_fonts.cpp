/*
 * Keeps one Font per SystemFontId in a single static array and sets the fonts up from a table of
 * built-in sizes plus the caller's options. CreateSystemFonts needs a current display, because the
 * display's variant decides which cache switch applies.
 */
#include "render/text/system_fonts.h"

#include <array>

#include "platform/log.h"
#include "platform/text.h"
#include "render/display.h"
#include "render/text/font_names.h"

namespace render {
namespace {

// Cache mode 2 follows System.ini for the display's variant.
constexpr int kCacheFollowsIni = 2;

struct BuiltIn {
  int cellWidth, cellHeight, cacheMode;
};
// The rows follow the order of SystemFontId, since the loop index is cast to that type and
// SystemFont indexes by it.
constexpr std::array<BuiltIn, static_cast<size_t>(SystemFontId::Count)> kBuiltIn = {{
    {9, 10, kCacheFollowsIni},
    {16, 16, kCacheFollowsIni},
    {30, 32, 0},
}};

// White text; the 16-dot font's shadow falls one dot right and down, in black.
constexpr int kTextColourIndex = 255;
constexpr FontDecoration kShadow16{FontDecoration::Kind::Shadow, 1, 1, Rgb{0, 0, 0}, true};

std::array<Font, kBuiltIn.size()>& Fonts() {
  static std::array<Font, kBuiltIn.size()> fonts;
  return fonts;
}

}  // namespace

bool CreateSystemFonts(const SystemFontOptions& options) {
  Display* display = CurrentDisplay();
  if (!display) return false;
  const int iniCache = display->direct3D() ? options.d3dFontCache : options.ddFontCache;
  for (size_t i = 0; i < kBuiltIn.size(); ++i) {
    FontSettings s;
    s.face = FontName(options.faceIndex);
    s.cellWidth = kBuiltIn[i].cellWidth;
    s.cellHeight = kBuiltIn[i].cellHeight;
    s.colourIndex = kTextColourIndex;
    // Mode 2 takes the switch of the active variant: with the default options the cache is off
    // under Direct3D and on under DirectDraw. The 32-dot font has mode 0, so the switches do not
    // affect it.
    s.useCache = (kBuiltIn[i].cacheMode == kCacheFollowsIni ? iniCache : kBuiltIn[i].cacheMode) != 0;
    if (static_cast<SystemFontId>(i) == SystemFontId::Dot16) {
      s.decoration = kShadow16;
      // Overrides the flag copied from kShadow16, so the option alone decides.
      s.decoration.on = options.decoration16;
      s.centreHalfWidth = options.centreHalfWidth16;
    }
    if (!Fonts()[i].CreateFont(s)) return false;
  }
  return true;
}

void ReleaseSystemFonts() {
  for (Font& font : Fonts()) font.Release();
}

Font& SystemFont(SystemFontId id) { return Fonts()[static_cast<size_t>(id)]; }

void ReportSystemFontCounters() {
  platform::Report("Font10 : %d", SystemFont(SystemFontId::Dot10).CacheCounter());
  platform::Report("Font16 : %d", SystemFont(SystemFontId::Dot16).CacheCounter());
}

}  // namespace render
