#pragma once
// The colour animation advanced once per frame by the scenes that show
// characters: under Direct3D nine channels that swing between 0 and 255 and
// give the table of flashing colours; under DirectDraw at 8 bits the cycling of
// the eight four-entry palette groups 208-211 ... 236-239.

#include <array>
#include <cstdint>

namespace render {

class Display;

// Kinds of flashing colour, in the order the program keeps their names (UTF-8
// here; Sjis() gives the stored texts). The eleventh name is empty.
inline constexpr const char* kFlashColourNames[11] = {
    "なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};

struct FlashColour {
  uint32_t colour = 0;  // 0xAARRGGBB, alpha 255 once set
  int blend = 0;        // blend mode of the draw state
};

class ColourAnimation {
 public:
  // One frame. `flashStep` is system setting number 33, `paletteCycle` number 34.
  void Animate(Display& display, int flashStep, bool paletteCycle);
  // The entry of a flashing colour kind 0..9 (kind 0 is never set).
  const FlashColour& Flash(int kind) const;
  int Channel(int index) const { return channel_[index]; }

 private:
  void BuildTable();
  bool Move(int index, int step);  // true when the channel completed a cycle
  void RotatePalette(Display& display);

  std::array<int, 9> channel_{};
  std::array<bool, 9> falling_{};
  int fourColourPhase_ = 0;
  std::array<FlashColour, 10> table_{};
  int callCount_ = 0;
};

// The process-wide animation the scenes advance.
ColourAnimation& Colours();
// Advances the process-wide animation on the current display.
void AnimateColours(int number33, int number34);

// Whether the display cycles palette entries 208-239 itself.
bool PaletteCycles(const Display& display, bool number34);

// Where the palette does not cycle, drawings that use entries 208-239 step
// through each four-entry group themselves: a counter runs 0..31, one step
// per frame of the stage, and the entry drawn is the group's first entry +
// counter / 8.
class PaletteGroupCounter {
 public:
  void Step() { counter_ = (counter_ + 1) % 32; }
  int Entry(int entry) const {
    return entry >= 208 && entry <= 239 ? (entry & ~3) + counter_ / 8 : entry;
  }
  int counter() const { return counter_; }

 private:
  int counter_ = 0;
};

}  // namespace render
