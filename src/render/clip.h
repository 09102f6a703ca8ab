#pragma once
// Clipping of rectangle copies. Private to the drawing layer.

#include <algorithm>
#include <cstdint>

namespace render {

// Clips a copy of w x h pixels from (sx, sy) of a source of sw x sh to (x, y)
// of a destination of dw x dh. Works in 64 bits so that no argument overflows.
inline bool ClipCopy(int& x, int& y, int& sx, int& sy, int& w, int& h, int sw, int sh, int dw, int dh) {
  int64_t X = x, Y = y, SX = sx, SY = sy, W = w, H = h;
  if (SX < 0) X -= SX, W += SX, SX = 0;
  if (SY < 0) Y -= SY, H += SY, SY = 0;
  if (X < 0) SX -= X, W += X, X = 0;
  if (Y < 0) SY -= Y, H += Y, Y = 0;
  W = std::min({W, int64_t{sw} - SX, int64_t{dw} - X});
  H = std::min({H, int64_t{sh} - SY, int64_t{dh} - Y});
  if (W <= 0 || H <= 0) return false;
  x = static_cast<int>(X), y = static_cast<int>(Y), sx = static_cast<int>(SX), sy = static_cast<int>(SY);
  w = static_cast<int>(W), h = static_cast<int>(H);
  return true;
}

}  // namespace render
