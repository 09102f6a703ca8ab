#include "play/text_displays/text_display_list.h"

#include <algorithm>

namespace play {

void TextDisplayList::Frame(const GameWorld& world, int32_t frameCounter, const Measure& measure, const Drawer& draw,
                            bool advance) {
  for (TextDisplay& d : displays_) {
    if (advance) Refresh(d, world, frameCounter);
    const Size size = measure(d);
    Place(d, world, size.width, size.height);
    if (draw && d.visible) draw(d);
    if (advance) d.ended = CountDown(d) || d.ended;
  }
  if (advance) std::erase_if(displays_, [](const TextDisplay& d) { return d.ended; });
}

}  // namespace play
