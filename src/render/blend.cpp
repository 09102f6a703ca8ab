#include "render/blend.h"

#include <algorithm>
#include <iterator>

namespace render {
namespace {

template <class Op>
Rgb PerChannel(Rgb p, Rgb c, Op op) {
  auto clamp = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  return {clamp(op(p.r, c.r)), clamp(op(p.g, c.g)), clamp(op(p.b, c.b))};
}

// 2: the picture's own colour.
Rgb SelectPixel(Rgb p, Rgb) { return p; }
// 3: the draw colour in the picture's shape.
Rgb SelectColour(Rgb, Rgb c) { return c; }
// 4 (default): picture × colour; a white draw colour leaves the picture as it is.
Rgb Modulate(Rgb p, Rgb c) { return PerChannel(p, c, [](int a, int b) { return a * b / 255; }); }
// 5 and 6: picture × colour, doubled / quadrupled.
Rgb Modulate2x(Rgb p, Rgb c) { return PerChannel(p, c, [](int a, int b) { return a * b * 2 / 255; }); }
Rgb Modulate4x(Rgb p, Rgb c) { return PerChannel(p, c, [](int a, int b) { return a * b * 4 / 255; }); }
// 7: picture + colour: the brightening flash colours.
Rgb Add(Rgb p, Rgb c) { return PerChannel(p, c, [](int a, int b) { return a + b; }); }
// 8 and 9: picture + colour − 128 (mid grey changes nothing), doubled for 9.
Rgb AddSigned(Rgb p, Rgb c) { return PerChannel(p, c, [](int a, int b) { return a + b - 128; }); }
Rgb AddSigned2x(Rgb p, Rgb c) { return PerChannel(p, c, [](int a, int b) { return (a + b - 128) * 2; }); }
// 10: picture − colour: the darkening black flash.
Rgb Subtract(Rgb p, Rgb c) { return PerChannel(p, c, [](int a, int b) { return a - b; }); }

constexpr BlendFunction kBlendModes[] = {
    Modulate,   Modulate,   SelectPixel, SelectColour, Modulate, Modulate2x,
    Modulate4x, Add,        AddSigned,   AddSigned2x,  Subtract,
};

}  // namespace

BlendFunction BlendFor(int mode) {
  if (mode < 0 || mode >= static_cast<int>(std::size(kBlendModes))) return Modulate;
  return kBlendModes[mode];
}

}  // namespace render
