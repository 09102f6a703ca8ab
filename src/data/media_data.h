#pragma once
// The entries that name one file: dedicated character bitmaps
// ("data\database\Bmp_CharaExc.dat"), pictures ("Picture.dat"), sound
// effects ("Sound.dat") and music ("Bgm.dat").

#include <cstdint>
#include <string>

#include "data/record.h"

namespace data {

class CharaBitmapData : public DataRecord {
 public:
  int32_t bitmapValue = 0;
  int32_t cellSizeOn = 0;  // 0: cells are 32 dots high
  int32_t cellSize = 0;    // cell height in blocks when cellSizeOn
  std::string name;
  std::string file;

  // The height in dots of one cell of the bitmap.
  int64_t CellHeight() const { return cellSizeOn ? int64_t{cellSize} * 32 : 32; }

  void RegisterMembers(uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
};

// A picture, a sound effect or a piece of music: one stored layout.
class MediaData : public DataRecord {
 public:
  int32_t mediaValue = 0;
  std::string name;
  std::string file;

  void RegisterMembers(uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
};

class PictureData : public MediaData {};
class SoundData : public MediaData {};
class BgmData : public MediaData {};

}  // namespace data
