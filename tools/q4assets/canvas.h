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
  // Text in the built-in 5×7 letters (A-Z, 0-9 and a few signs), each dot
  // `scale` pixels square, letters 6 dots apart.
  void Text(int x, int y, std::string_view text, int scale, uint8_t colour);
  static int TextWidth(std::string_view text, int scale) { return static_cast<int>(text.size()) * 6 * scale - scale; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace assets
