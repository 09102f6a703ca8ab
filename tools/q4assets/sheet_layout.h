#pragma once
// Names and cell layouts of the default game's picture sheets, shared by the
// pictures that draw them and the test that checks them.
//
// All stage sheets have 32 × 32 cells and face left (the player makes the
// mirrored copy for characters facing right).
//   bmp\Block.bmp  block chips: cell n at column n % 15, row n / 15; cell 0 is
//                  empty (a block with picture 0 is not drawn). Overlays use
//                  the same numbering.
//   bmp\Item.bmp   item pictures, numbered like the block chips.
//   bmp\Chara.bmp  characters: picture number g (1, 2, ...) owns a band of
//                  kCharaRowsPerPicture rows starting at row (g − 1) × that;
//                  inside the band the column is the animation cell and the
//                  row is the second picture parameter: rows 0-3 colour
//                  variants, 4-7 the same lightened (the animation sets'
//                  invincible shift is 4) and 8-11 the same in stone (the block
//                  character shift is 8).
//   bmp\chara_sp\  dedicated character bitmaps: the same columns and rows as
//                  one band, cells as tall as the entry says and as wide.

namespace assets {

inline constexpr int kCell = 32;
inline constexpr int kChipsPerRow = 15;
inline constexpr int kCharaCellsPerRow = 16;
inline constexpr int kCharaRowsPerPicture = 12;
inline constexpr int kCharaVariantRows = 4;  // rows per group: plain, invincible, block character

inline constexpr const char* kBlockSheet = "bmp\\Block.bmp";
inline constexpr const char* kItemSheet = "bmp\\Item.bmp";
inline constexpr const char* kCharaSheet = "bmp\\Chara.bmp";
inline constexpr const char* kShotSheet = "bmp\\Shot.bmp";

}  // namespace assets
