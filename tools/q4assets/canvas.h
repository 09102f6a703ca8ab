#pragma once
// An 8-bit picture being drawn: palette indices, top-down rows.

#include <cstdint>
#include <string_view>
#include <vector>

namespace assets {

class Canvas {
 public:
  Canvas(int width, int height, uint8_t fill = 0) : width_(width), height_(height), pixels_(width * height, fill) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  void Set(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = colour;
  }
  void Rect(int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, colour);
  }
  // A rectangle with a light top-left and a dark bottom-right edge.
  void Bevel(int x, int y, int w, int h, uint8_t face, uint8_t light, uint8_t dark);
  void Disc(int cx, int cy, int radius, uint8_t colour);
  void Ellipse(int cx, int cy, int rx, int ry, uint8_t colour);  // filled
  // A circle line `thickness` pixels wide whose outer radius is `radius`.
  void Ring(int cx, int cy, int radius, int thickness, uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, uint8_t colour);
  void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t colour);  // filled
  // Draws `colour` on every transparent pixel of the region that touches a
  // drawn pixel of the region (left, right, above or below): a one-pixel
  // outline around what the region holds.
  void Outline(int x, int y, int w, int h, uint8_t colour);
  // Replaces every drawn (non-transparent) pixel p of the region by map(p).
  template <class Map>
  void Recolour(int x, int y, int w, int h, Map map) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (uint8_t p = Get(i, j); p != 0) Set(i, j, map(p));
  }
  // Copies the drawn pixels of `source` with its top-left corner at (x, y).
  void Paste(const Canvas& source, int x, int y);
  Canvas Crop(int x, int y, int w, int h) const;
  // The colour at (x, y); 0 (transparent) outside the canvas.
  uint8_t Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? pixels_[y * width_ + x] : 0;
  }
  // Text in the built-in 5×7 letters (A-Z, 0-9 and a few signs; lower case is
  // drawn as upper case), each dot
  // `scale` pixels square, letters 6 dots apart.
  void Text(int x, int y, std::string_view text, int scale, uint8_t colour);
  // The same letters with an outline `border` pixels thick around them.
  void OutlinedText(int x, int y, std::string_view text, int scale, uint8_t colour, uint8_t outline, int border);
  static int TextWidth(std::string_view text, int scale) { return static_cast<int>(text.size()) * 6 * scale - scale; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace assets
