/*
 * Keeps a list of entries and a cursor that steps over disabled ones and wraps round at both ends.
 * Open sets both, Update turns prepared input into moves and a result, and Draw lays out the rows
 * from the longest label.
 */
#include "play/scene/stage_menu.h"

#include <algorithm>

#include "platform/text.h"
#include "render/text/font.h"
#include "render/text/sjis_text.h"
#include "render/text/system_fonts.h"

namespace play {
namespace {

constexpr int kCellDots = 16;
constexpr int kRowDots = 20;

}  // namespace

void StageMenu::Open(std::vector<Entry> entries, int cursor) {
  entries_ = std::move(entries);
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs its bounds in
  // order.
  cursor_ = std::clamp(cursor, 0, std::max(0, static_cast<int>(entries_.size()) - 1));
  if (!entries_.empty() && !entries_[cursor_].enabled) MoveTo(cursor_, 1);
}

void StageMenu::MoveTo(int from, int step) {
  const int n = static_cast<int>(entries_.size());
  // Tries each place once, `from` itself last; with no enabled entry the cursor stays where it is.
  for (int i = 1; i <= n; ++i) {
    // A remainder can be negative, hence the second one: with 4 entries, one step up from 0 gives
    // -1, then 3.
    const int next = ((from + step * i) % n + n) % n;
    if (entries_[next].enabled) {
      cursor_ = next;
      return;
    }
  }
}

int StageMenu::Update(const input::InputRecord& menuInput) {
  if (entries_.empty()) return -1;
  if (menuInput.directions & input::kUp) MoveTo(cursor_, -1);
  if (menuInput.directions & input::kDown) MoveTo(cursor_, 1);
  if (menuInput.buttons & 1) return entries_[cursor_].enabled ? cursor_ : -1;
  if (menuInput.buttons & 2) return -2;
  return -1;
}

void StageMenu::Draw(render::DDSURFACEDATA* target, int centreY) const {
  render::Font& font = render::SystemFont(render::SystemFontId::Dot16);
  int longest = 0;
  for (const Entry& e : entries_) longest = std::max(longest, render::TextCells(e.label));
  // The widest label plus one cell for the cursor, centred at x = 320.
  const int width = (longest + 1) * kCellDots;
  const int height = static_cast<int>(entries_.size()) * kRowDots;
  const int x = 320 - width / 2;
  const int y = centreY - height / 2;
  render::DrawTextBoxFrame(target, x - 8, y - 8, width + 16, height + 12);
  static const std::string cursorMark = platform::Sjis("→");
  for (size_t i = 0; i < entries_.size(); ++i) {
    const int rowY = y + static_cast<int>(i) * kRowDots;
    if (static_cast<int>(i) == cursor_) font.DrawText(target, x, rowY, cursorMark);
    // A disabled entry leaves its row blank, so the others keep their places.
    if (entries_[i].enabled) font.DrawText(target, x + kCellDots, rowY, entries_[i].label);
  }
}

}  // namespace play
