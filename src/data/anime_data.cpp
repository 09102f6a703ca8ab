/*
 * Declares which members, strings and nested records the animation records store at a given data
 * version, and brings older sets up to the current layout. The order of the AddMember calls is
 * part of the file format.
 */
#include "data/anime_data.h"

#include <array>

#include "platform/text.h"

namespace data {

void AnimeFrame::RegisterMembers(uint32_t) {
  AddMember("cell", cell);
  AddMember("time", time);
  AddMember("loopStart", loopStart);
}

void AnimeData::RegisterMembers(uint32_t version) {
  if (version >= 55) {
    AddMember("animeValue1", animeValue1);
    AddMember("animeFlag", animeFlag);
    AddMember("animeValue2", animeValue2);
  }
  AddString("name", name);
}

void AnimeData::Content(ContentVisitor& visitor, uint32_t) { visitor.Records("frames", frames); }

const std::string& BasicAnimeName(size_t i) {
  static const std::array<std::string, kBasicAnimeCount> names = {
      platform::Sjis("立ち"), platform::Sjis("立ち移動"), platform::Sjis("飛行"), platform::Sjis("飛行移動")};
  // at() throws std::out_of_range for an index of 4 or more.
  return names.at(i);
}

AnimeSetData::AnimeSetData() : animes(kBasicAnimeCount) {
  for (size_t i = 0; i < kBasicAnimeCount; ++i) animes[i].name = BasicAnimeName(i);
}

void AnimeSetData::RegisterMembers(uint32_t version) {
  AddMember("invincibleShift", invincibleShift);
  AddMember("blockCharaShift", blockCharaShift);
  if (version >= 119) AddMember("flyingShift", flyingShift);
  AddString("name", name);
}

void AnimeSetData::Content(ContentVisitor& visitor, uint32_t) { visitor.Records("animes", animes); }

void AnimeSetData::Migrate(uint32_t fileVersion) {
  // Older sets held fewer (or more) basic animations; the flying pair got
  // its names when flying animations were introduced.
  if (fileVersion < 119) animes.resize(kBasicAnimeCount);
  // Resizing first makes indices 2 and 3 valid. A version 120 set with two animations grows to
  // four, and whatever names the flying pair had are overwritten. From version 128 on, the stored
  // count and names are kept.
  if (fileVersion < 128) {
    animes.resize(kBasicAnimeCount);
    animes[2].name = BasicAnimeName(2);
    animes[3].name = BasicAnimeName(3);
  }
}

}  // namespace data
