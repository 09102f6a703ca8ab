/*
 * Maps characters to cells of a glyph picture through a list and an index into it. Create must
 * succeed before Add hands out cells; the caller paints the glyphs.
 */
#include "render/text/fast_font.h"

namespace render {

bool FastFont::Create(int columns, int rows, int cellWidth, int cellHeight) {
  Release();
  if (columns <= 0 || rows <= 0 || !DDCreateSurface(&picture_, columns * cellWidth, rows * cellHeight, 0, true))
    return false;
  columns_ = columns, rows_ = rows, cellWidth_ = cellWidth, cellHeight_ = cellHeight;
  // Reserving every cell keeps the pointers from Add and Find valid until Release, since the list
  // never reallocates.
  entries_.reserve(static_cast<size_t>(capacity()));
  return true;
}

void FastFont::Release() {
  DDReleaseSurface(&picture_);
  columns_ = rows_ = 0;
  entries_.clear();
  index_.clear();
}

const FastFont::Entry* FastFont::Find(uint16_t character) const {
  auto it = index_.find(character);
  return it == index_.end() ? nullptr : &entries_[static_cast<size_t>(it->second)];
}

const FastFont::Entry* FastFont::Add(uint16_t character) {
  if (size() >= capacity()) return nullptr;
  int cell = size();
  // With 32 columns of 16 × 16 cells, cell 33 gets x 16 and y 16.
  entries_.push_back({character, cell, cell % columns_ * cellWidth_, cell / columns_ * cellHeight_});
  index_.emplace(character, cell);
  return &entries_.back();
}

}  // namespace render
