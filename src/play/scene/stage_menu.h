#pragma once
// The small vertical menus of the stage (pause and retry): labels in the
// 16-dot font inside a text box centred on the screen, a cursor cell before
// the chosen entry, disabled entries skipped.

#include <string>
#include <vector>

#include "input/input_record.h"
#include "render/picture.h"

namespace play {

class StageMenu {
 public:
  struct Entry {
    std::string label;  // Shift-JIS
    bool enabled = true;
  };

  void Open(std::vector<Entry> entries, int cursor = 0);
  // Moves the cursor by the menu-prepared input (up/down with repeat).
  // Returns the entry chosen with the first button, -2 for the second
  // button (cancel), -1 while nothing is chosen.
  int Update(const input::InputRecord& menuInput);
  void Draw(render::DDSURFACEDATA* target, int centreY) const;
  int cursor() const { return cursor_; }

 private:
  void MoveTo(int from, int step);
  std::vector<Entry> entries_;
  int cursor_ = 0;
};

}  // namespace play
