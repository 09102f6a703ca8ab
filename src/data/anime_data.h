#pragma once
// The animation records: an animation set (the four basic animations of a
// character, "data\database\AnimeSet.dat"), an animation ("Anime.dat") and
// one frame of an animation.

#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"

namespace data {

// One frame: the picture cell shown, how long (tenths of a second) and
// whether the repeating part of the animation starts here.
class AnimeFrame : public DataRecord {
 public:
  int32_t cell = 0;
  int32_t time = 0;
  int32_t loopStart = 1;

  void RegisterMembers(uint32_t version) override;
};

class AnimeData : public DataRecord {
 public:
  int16_t animeValue1 = 0;
  int8_t animeFlag = 1;
  int16_t animeValue2 = 0;
  std::string name;
  std::vector<AnimeFrame> frames = std::vector<AnimeFrame>(1);

  void RegisterMembers(uint32_t version) override;
  void Content(ContentVisitor& visitor, uint32_t version) override;
};

// The number of basic animations of a set: 0 standing, 1 walking, 2 flying,
// 3 flying move.
inline constexpr size_t kBasicAnimeCount = 4;

class AnimeSetData : public DataRecord {
 public:
  AnimeSetData();

  int32_t invincibleShift = 4;  // added to graphicSub while invincible
  int32_t blockCharaShift = 8;  // added while a block character
  int32_t flyingShift = 0;      // added while flying
  std::string name;
  std::vector<AnimeData> animes;

  void RegisterMembers(uint32_t version) override;
  void Content(ContentVisitor& visitor, uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
};

// The Shift-JIS name of basic animation i (0 … 3) of a new set.
const std::string& BasicAnimeName(size_t i);

}  // namespace data
