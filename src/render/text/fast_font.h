#pragma once
// A glyph cache ("FastFont"): a picture of columns x rows cells of one
// character cell each, and the list of the characters it holds, filled in
// order (cell i at column i mod columns, row i div columns).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/picture.h"

namespace render {

class FastFont {
 public:
  struct Entry {
    uint16_t character = 0;
    int cell = 0;
    int x = 0, y = 0;  // the cell's top-left corner in the picture
  };

  // Creates the blank picture (colour keyed); false when it cannot be made.
  bool Create(int columns, int rows, int cellWidth, int cellHeight);
  void Release();

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int capacity() const { return columns_ * rows_; }
  int size() const { return static_cast<int>(entries_.size()); }
  const std::vector<Entry>& entries() const { return entries_; }
  DDSURFACEDATA& picture() { return picture_; }

  const Entry* Find(uint16_t character) const;
  // Enters the character into the next cell; null when the cache is full.
  // A character entered twice takes two cells; Find gives the first.
  const Entry* Add(uint16_t character);

 private:
  DDSURFACEDATA picture_;
  int columns_ = 0, rows_ = 0, cellWidth_ = 0, cellHeight_ = 0;
  std::vector<Entry> entries_;
  std::unordered_map<uint16_t, int> index_;
};

}  // namespace render
