#pragma once
// A font of the drawing layer: Shift-JIS text in one face, cell size and
// palette colour, optionally with a shadow or outline. Text is drawn into the
// font's work picture (as large as the screen) and copied onto the target
// with the transparent colour.
//
// Every character takes one cell: `cellWidth` is the advance of a half-width
// and of a full-width character alike, `cellHeight` the line height. A
// glyph never reaches outside its cell. With the glyph caches on, each
// character is copied from a cell of a cache picture instead of being
// rendered: single-byte characters from the half-width cache (one cell per
// byte value), double-byte ones from the full-width cache, which starts with
// a fixed set and takes every new character while it has room. Cached and
// rendered drawing give the same pixels.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/picture.h"
#include "render/pixel_format.h"
#include "render/text/fast_font.h"
#include "render/text/glyph_rasteriser.h"

namespace render {

struct FontDecoration {
  enum class Kind { None, Shadow, Outline };
  Kind kind = Kind::None;
  int offsetX = 1, offsetY = 1;  // where the shadow falls
  Rgb colour{};
  bool on = true;  // the switch some screens turn off for a while
};

struct FontSettings {
  std::string face;                 // Shift-JIS face name
  int cellWidth = 0, cellHeight = 0;  // 0: not set (drawn without caches)
  int colourIndex = 255;            // entry of the project palette
  FontDecoration decoration;
  bool useCache = false;
  bool centreHalfWidth = false;     // single-byte characters centred in their cells
};

// The pre-cached full-width characters, in cache order (Shift-JIS).
const std::string& PreCachedFullWidthCharacters();

class Font {
 public:
  struct Extent {
    int width = 0, height = 0;
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False (and a close request) when the work picture or a cache
  // cannot be made.
  bool CreateFont(const FontSettings& settings);
  void Release();
  bool Created() const { return rasteriser_ != nullptr; }

  const FontSettings& settings() const { return settings_; }
  // The installed family drawn (UTF-8).
  std::string family() const;
  void SetDecorationOn(bool on) { settings_.decoration.on = on; }
  void SetCentreHalfWidth(bool on) { settings_.centreHalfWidth = on; }

  // The size of a text: the longest line's cells by the cell width, the lines
  // by the cell height.
  Extent Measure(std::string_view text) const;
  // Draws the text with its top-left at (x, y); decoration first unless
  // `noDecoration`. False without a created font or display.
  bool DrawText(DDSURFACEDATA* target, int x, int y, std::string_view text, bool noDecoration = false);
  // The same inside a framed text box.
  bool DrawTextWindow(DDSURFACEDATA* target, int x, int y, std::string_view text);

  // The caches (null without them).
  FastFont* HalfCache() { return caching_ ? &half_ : nullptr; }
  FastFont* FullCache() { return caching_ ? &full_ : nullptr; }
  // The glyphs the full-width cache holds (0 without caches): the counter
  // reported at shut-down.
  int CacheCounter() const { return caching_ ? full_.size() : 0; }

 private:
  struct Placed;
  bool CreateCaches(bool direct3D);
  void RenderIntoCell(FastFont& cache, const FastFont::Entry& entry);
  void RenderMask(SjisChar c, int width, GlyphMask& mask) const;
  int AdvanceOf(SjisChar c) const;
  int LineHeight() const;
  std::vector<Placed> Layout(std::string_view text);

  FontSettings settings_;
  std::unique_ptr<GlyphRasteriser> rasteriser_;
  DDSURFACEDATA work_;
  FastFont half_, full_;
  bool caching_ = false;
  int baseline_ = 0;
  uint32_t textPixel_ = 0;
};

// Clears the target to colour 0 and draws "0123456789" at its top-left (the
// digit strips are built this way).
bool DrawDigits(DDSURFACEDATA* target, Font& font);

// The frame of a text box of the given outer size.
void DrawTextBoxFrame(DDSURFACEDATA* target, int x, int y, int width, int height);

}  // namespace render
