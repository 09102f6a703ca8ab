#pragma once
// Binds a stage's three palettes as the stage palette that links name while
// the object lives (reading, normalising and writing a stage), then restores
// the previous binding.

#include "defs/palette_link.h"
#include "defs/stage_data.h"

namespace defs {

class BindStagePalettes {
 public:
  explicit BindStagePalettes(StageData& stage)
      : blocks_(kStagePalette, &stage.blockPalette),
        charas_(kStagePalette, &stage.charaPalette),
        items_(kStagePalette, &stage.itemPalette) {}

 private:
  ScopedPalette<BlockData> blocks_;
  ScopedPalette<CharaData> charas_;
  ScopedPalette<ItemData> items_;
};

}  // namespace defs
