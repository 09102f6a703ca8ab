#pragma once
// Monochrome glyphs from an installed font. The face name of the project is
// mapped to a family (font_names.h) and fontconfig finds the file; FreeType
// renders each glyph in one bit per pixel with the font's own hinting, so the
// same font file gives the same pixels on every run. Characters the face has
// no glyph for come from the fallback family. A face that is not installed
// falls back to it as a whole, with one report line per face name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/text/sjis_text.h"

namespace render {

// One pixel per byte, 1 where the glyph is inked.
struct GlyphMask {
  int width = 0, height = 0;
  std::vector<uint8_t> bits;
  void Reset(int w, int h) {
    width = w, height = h;
    bits.assign(static_cast<size_t>(w) * h, 0);
  }
};

class GlyphRasteriser {
 public:
  // Opens the face at `pixelSize` dots per em. Never fails: without any usable
  // font file the glyphs are blank.
  static std::unique_ptr<GlyphRasteriser> Open(std::string_view faceSjis, int pixelSize);
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  // The family in use (UTF-8), e.g. "IPAGothic".
  const std::string& family() const { return family_; }
  // The distance from a line's top to its baseline in a line `lineHeight` high.
  int Baseline(int lineHeight) const;
  // The advance of the character in pixels.
  int Advance(SjisChar c) const;
  // Draws the character into `mask` (its size unchanged), pen at x = penX on
  // the baseline `baseline`; what falls outside the mask is cut off.
  void Render(SjisChar c, int penX, int baseline, GlyphMask& mask) const;

 private:
  GlyphRasteriser() = default;
  struct Faces;
  std::unique_ptr<Faces> faces_;
  std::string family_;
  int pixelSize_ = 0;
};

}  // namespace render
