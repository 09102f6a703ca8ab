#pragma once
// A sword type ("data\database\SwordType.dat"): its pictures and the frames
// the sword steps through while it is swung.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"

namespace data {

// One frame of a sword. swordFrameValues[0 … 9] hold values 1 … 10:
// 1, 2 the offset in dots (× the owner's scale); 3, 4 switches that subtract
// the horizontal, respectively vertical, offset while the owner faces right;
// 5 the placement (0 in front, 1 behind, 2 above, 3 below); 6, 7 the cell's
// x and y in the sword picture; 8, 9 the frame's width and height; 10 its
// time in tenths of a second.
class SwordFrame : public DataRecord {
 public:
  std::array<int32_t, 10> swordFrameValues{};

  int32_t time() const { return swordFrameValues[9]; }
  void RegisterMembers(uint32_t version) override;
};

class SwordTypeData : public DataRecord {
 public:
  int32_t swordValue = 0;
  std::string name;
  std::string file;
  std::string file2;
  std::vector<SwordFrame> frames;

  void RegisterMembers(uint32_t version) override;
  void Content(ContentVisitor& visitor, uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
};

// The longest a sword command lasts, in tenths of a second.
inline constexpr int32_t kMaxSwordTime = 9999;
// The sum of the frame times of a sword type, at most kMaxSwordTime.
int32_t TotalSwordTime(const SwordTypeData& sword);

}  // namespace data
