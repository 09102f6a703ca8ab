#pragma once
// The stage's text displays, in drawing order (a later one is drawn over an
// earlier one). SetStage clears them; flows, items and the end of a stage
// add to them.

#include <cstddef>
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

  // How the scene measures a display (without it every size is 0 × 0).
  void SetMeasure(Measure measure) { measure_ = std::move(measure); }
  Size MeasureOf(const TextDisplay& d) const { return measure_ ? measure_(d) : Size{}; }

  // A serial no other display of the stage has.
  int32_t NewSerial() { return ++lastSerial_; }
  // The first display that answers to message ID `id`, or size() when none does.
  size_t FindMessage(int32_t id) const;
  void RemoveAt(size_t index) { displays_.erase(displays_.begin() + static_cast<std::ptrdiff_t>(index)); }
  // Removes the display with `serial` when it is still in the list.
  void RemoveSerial(int32_t serial);

  void AddFront(TextDisplay d) { displays_.insert(displays_.begin(), std::move(d)); }
  void AddBack(TextDisplay d) { displays_.push_back(std::move(d)); }
  void Clear() { displays_.clear(); }
  bool empty() const { return displays_.empty(); }
  size_t size() const { return displays_.size(); }
  const std::vector<TextDisplay>& displays() const { return displays_; }
  std::vector<TextDisplay>& displays() { return displays_; }

  // One drawn frame: each display is refreshed and placed for the size
  // `measure` gives, drawn by `draw` when the frame's pixels are composed
  // (`draw` empty otherwise; a display in its hidden frames is not drawn),
  // and, with `advance`, counted down; the ended ones leave the list.
  // Without `advance` (the pause view, a hold of the game) only the
  // displays that hold the game move on.
  void Frame(const GameWorld& world, int32_t frameCounter, const Measure& measure, const Drawer& draw, bool advance);

 private:
  std::vector<TextDisplay> displays_;
  Measure measure_;
  int32_t lastSerial_ = 0;
};

}  // namespace play
