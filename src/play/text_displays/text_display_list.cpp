/*
 * Holds the displays and runs each through its frame: refresh, measure, place, draw, count down.
 * Refreshing comes first because the new text can change the measured size.
 */
#include "play/text_displays/text_display_list.h"

#include <algorithm>

namespace play {

void TextDisplayList::Frame(const GameWorld& world, int32_t frameCounter, const Measure& measure, const Drawer& draw,
                            bool advance) {
  bool anyMoved = false;
  for (TextDisplay& d : displays_) {
    const bool moves = advance || d.holdsGame;
    anyMoved = anyMoved || moves;
    if (moves) Refresh(d, world, frameCounter);
    const Size size = measure(d);
    Place(d, world, size.width, size.height);
    if (draw && d.visible && d.shownFrames >= d.hiddenFrames) draw(d);
    // CountDown stands first so that its counters move even when the display is already marked
    // ended.
    if (moves) d.ended = CountDown(d) || d.ended;
  }
  if (anyMoved) std::erase_if(displays_, [](const TextDisplay& d) { return d.ended; });
}

size_t TextDisplayList::FindMessage(int32_t id) const {
  const auto it = std::find_if(displays_.begin(), displays_.end(),
                               [id](const TextDisplay& d) { return d.messageId >= 0 && d.messageId == id; });
  return static_cast<size_t>(it - displays_.begin());
}

void TextDisplayList::RemoveSerial(int32_t serial) {
  // Serial 0 would match each display that was never given one.
  std::erase_if(displays_, [serial](const TextDisplay& d) { return d.serial == serial; });
}

}  // namespace play
