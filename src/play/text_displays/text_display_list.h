#pragma once
// The stage's text displays, in drawing order (a later one is drawn over an
// earlier one). SetStage clears them; flows, items and the end of a stage
// add to them.

#include <cstdint>
#include <functional>
#include <vector>

#include "play/text_displays/text_display.h"

namespace play {

struct GameWorld;

class TextDisplayList {
 public:
  struct Size {
    int32_t width = 0;
    int32_t height = 0;
  };
  using Measure = std::function<Size(const TextDisplay&)>;
  using Drawer = std::function<void(const TextDisplay&)>;

  void AddFront(TextDisplay d) { displays_.insert(displays_.begin(), std::move(d)); }
  void AddBack(TextDisplay d) { displays_.push_back(std::move(d)); }
  void Clear() { displays_.clear(); }
  bool empty() const { return displays_.empty(); }
  size_t size() const { return displays_.size(); }
  const std::vector<TextDisplay>& displays() const { return displays_; }
  std::vector<TextDisplay>& displays() { return displays_; }

  // One drawn frame: each display is refreshed and placed for the size
  // `measure` gives, drawn by `draw` when the frame's pixels are composed
  // (`draw` empty otherwise), and, with `advance`, counted down; the ended
  // ones leave the list. Without `advance` (the pause view) nothing moves on.
  void Frame(const GameWorld& world, int32_t frameCounter, const Measure& measure, const Drawer& draw, bool advance);

 private:
  std::vector<TextDisplay> displays_;
};

}  // namespace play
