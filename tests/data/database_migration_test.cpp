// Reading each database record type from files of older versions: which
// fields each version stores and how older values are upgraded.
#include <gtest/gtest.h>

#include "database_fixtures.h"

namespace data {
namespace {

using testing::DatabaseBytes;
using testing::Generic;
using testing::Le16;
using testing::Le32;
using testing::Le8;
using testing::Str;

// Reads a file of one record and fails the test unless it loads whole.
template <class T>
const T& ReadOne(ProjectDatabases& db, DatabaseId id, uint32_t version, const std::string& record,
                 const std::vector<T>& list) {
  // `list` must be the list of `db` that `id` fills. It is bound before the read and looked at
  // after it, and the returned reference points into it, so the result lasts only as long as `db`.
  const LoadResult result = ReadDatabase(db, id, DatabaseBytes(version, {record}));
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
  // returns void.
  EXPECT_TRUE(result.ok()) << DescribeLoadResult(result);
  EXPECT_EQ(list.size(), 1u);
  // Static, so the reference stays valid after the return. If the list is empty, the test has
  // already failed and the caller compares a default record instead of reading past the end.
  static const T fallback;
  return list.empty() ? fallback : list[0];
}

TEST(DatabaseMigration, PictureSoundAndMusicValueFrom153) {
  struct Case {
    uint32_t version;
    std::vector<std::string> members;
    int32_t mediaValue;
  };
  const Case cases[] = {
      {150, {}, 0},           // not stored
      {151, {Le32(7)}, 0},    // stored but read as 0
      {152, {Le32(7)}, 0},
      {153, {Le32(7)}, 7},
      {808, {Le32(-7)}, -7},
  };
  for (const DatabaseId id : {DatabaseId::Picture, DatabaseId::Sound, DatabaseId::Bgm}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(DatabaseFileOf(id).fileName + std::string(" v") + std::to_string(c.version));
      ProjectDatabases db;
      const std::string record = Generic(c.members, {"jump", "wave\\Jump.wav"});
      // One pointer serves all three lists. It points into `db`, which therefore has to live until
      // the checks are done.
      const MediaData* media = nullptr;
      if (id == DatabaseId::Picture) media = &ReadOne(db, id, c.version, record, db.pictures);
      if (id == DatabaseId::Sound) media = &ReadOne(db, id, c.version, record, db.sounds);
      if (id == DatabaseId::Bgm) media = &ReadOne(db, id, c.version, record, db.bgms);
      EXPECT_EQ(media->mediaValue, c.mediaValue);
      // The texts follow the members in the record, so correct texts show that the value ignored
      // in versions 151 and 152 was still read past.
      EXPECT_EQ(media->name, "jump");
      EXPECT_EQ(media->file, "wave\\Jump.wav");
    }
  }
}

TEST(DatabaseMigration, CharaBitmap) {
  struct Case {
    uint32_t version;
    std::vector<std::string> members;
    int32_t bitmapValue, cellSizeOn, cellSize;
  };
  // The versions sit on both sides of each change: one member is stored by 152 but counts only
  // from 153, and 172 adds the switch and the size.
  const Case cases[] = {
      {151, {}, 0, 0, 0},
      {152, {Le32(7)}, 0, 0, 0},
      {153, {Le32(7)}, 7, 0, 0},
      {171, {Le32(7)}, 7, 0, 0},
      {172, {Le32(7), Le32(1), Le32(3)}, 7, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ProjectDatabases db;
    const CharaBitmapData& bmp = ReadOne(db, DatabaseId::CharaBitmap, c.version,
                                         Generic(c.members, {"boss", "bmp\\chara_sp\\Boss.bmp"}), db.charaBitmaps);
    EXPECT_EQ(bmp.bitmapValue, c.bitmapValue);
    EXPECT_EQ(bmp.cellSizeOn, c.cellSizeOn);
    EXPECT_EQ(bmp.cellSize, c.cellSize);
    EXPECT_EQ(bmp.file, "bmp\\chara_sp\\Boss.bmp");
    // The height is 32 while the switch is off; the last case gives 3 * 32 = 96.
    EXPECT_EQ(bmp.CellHeight(), c.cellSizeOn ? c.cellSize * 32 : 32);
  }
}

TEST(DatabaseMigration, SwordTypeAndItsFrames) {
  // Builds one frame as the given version stores it. Values three and four exist only from 138, so
  // a frame at 137 has eight entries: 11, 22, 55 and on to 110. Every value is different, which
  // makes a shifted read visible.
  auto frame = [](uint32_t version) {
    std::vector<std::string> values;
    for (int v = 1; v <= 10; ++v) {
      if ((v == 3 || v == 4) && version < 138) continue;
      values.push_back(Le32(v * 11));
    }
    return Generic(values, {});
  };
  struct Case {
    uint32_t version;
    std::vector<std::string> members;
    int32_t swordValue;
  };
  // 137 and 138 enclose the change in the frames, 151 to 153 the change in the record's own value.
  const Case cases[] = {
      {137, {}, 0},
      {138, {}, 0},
      {151, {Le32(9)}, 0},
      {152, {Le32(9)}, 0},
      {153, {Le32(9)}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ProjectDatabases db;
    // The frame count follows the texts, and each frame is a generic record with its own member
    // count and an empty text list.
    const std::string record =
        Generic(c.members, {"blade", "bmp\\sword\\Blade.bmp", "two"}) + Le32(2) + frame(c.version) + frame(c.version);
    const SwordTypeData& sword = ReadOne(db, DatabaseId::SwordType, c.version, record, db.swordTypes);
    EXPECT_EQ(sword.swordValue, c.swordValue);
    EXPECT_EQ(sword.file2, "two");
    ASSERT_EQ(sword.frames.size(), 2u);
    const bool switches = c.version >= 138;
    // At 137 the two absent values stay 0 and the later ones keep their places: 55 must land in
    // the fifth slot, not the third.
    const std::array<int32_t, 10> expected = {11, 22, switches ? 33 : 0, switches ? 44 : 0, 55, 66, 77, 88, 99, 110};
    EXPECT_EQ(sword.frames[1].swordFrameValues, expected);
    // Two equal frames add 110 each. The total is the same at 137, where values three and four are
    // 0, so those two take no part in it.
    EXPECT_EQ(TotalSwordTime(sword), 220);
  }
}

TEST(DatabaseMigration, Effect) {
  struct Case {
    uint32_t version;
    std::vector<std::string> members;
    int32_t effectValue1;
  };
  // The added member stands in front of the older three. The version alone tells whether the first
  // entry is 5 or 20, and at 152 the 5 has to be read and dropped for 20, 30 and 40 to reach their
  // fields.
  const Case cases[] = {
      {150, {Le32(20), Le32(30), Le32(40)}, 0},
      {152, {Le32(5), Le32(20), Le32(30), Le32(40)}, 0},
      {153, {Le32(5), Le32(20), Le32(30), Le32(40)}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ProjectDatabases db;
    const std::string record = Generic(c.members, {"hit", "bmp\\effect\\Hit.bmp"}) + Le32(1) +
                               Generic({Le32(3), Le32(4)}, {});
    const EffectData& effect = ReadOne(db, DatabaseId::Effect, c.version, record, db.effects);
    EXPECT_EQ(effect.effectValue1, c.effectValue1);
    EXPECT_EQ(effect.effectValue2, 20);
    EXPECT_EQ(effect.effectValue3, 30);
    EXPECT_EQ(effect.effectValue4, 40);
    EXPECT_EQ(effect.file, "bmp\\effect\\Hit.bmp");
    ASSERT_EQ(effect.frames.size(), 1u);
    EXPECT_EQ(effect.frames[0].cell, 3);
    EXPECT_EQ(effect.frames[0].time, 4);
  }
}

TEST(DatabaseMigration, CharacterAndScreenEffectParameters) {
  using Params = std::array<int32_t, 5>;
  struct Case {
    DatabaseId id;
    uint32_t version;
    int32_t kind;
    Params expected;  // stored as {5, 6, 7, 8, 9}
  };
  // Files before 511 get one parameter replaced, depending on the database and the kind. The same
  // kind number is treated differently in each: at 510, kind 4 changes the fifth parameter of a
  // character effect to 2 but leaves a screen effect alone, while kind 6 does the reverse, giving
  // the screen effect 8.
  const Case cases[] = {
      {DatabaseId::CharaEffect, 510, 10, {5, 6, 7, 2, 9}},  // circle roughness
      {DatabaseId::CharaEffect, 511, 10, {5, 6, 7, 8, 9}},
      {DatabaseId::CharaEffect, 510, 4, {5, 6, 7, 8, 2}},  // wave roughness
      {DatabaseId::CharaEffect, 510, 5, {5, 6, 7, 8, 2}},
      {DatabaseId::CharaEffect, 300, 5, {5, 6, 7, 8, 2}},
      {DatabaseId::CharaEffect, 510, 6, {5, 6, 7, 8, 9}},
      {DatabaseId::CharaEffect, 808, 4, {5, 6, 7, 8, 9}},
      {DatabaseId::ScrEffect, 510, 6, {5, 6, 7, 8, 8}},
      {DatabaseId::ScrEffect, 510, 7, {5, 6, 7, 8, 10}},
      {DatabaseId::ScrEffect, 510, 10, {5, 6, 7, 8, 9}},
      {DatabaseId::ScrEffect, 510, 4, {5, 6, 7, 8, 9}},
      {DatabaseId::ScrEffect, 511, 6, {5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DatabaseFileOf(c.id).fileName) + " v" + std::to_string(c.version) + " kind " +
                 std::to_string(c.kind));
    ProjectDatabases db;
    std::string params;
    for (int32_t p : {5, 6, 7, 8, 9}) params += Le32(p);
    // The member count written here is 2, not 6: the five parameters together form a single entry
    // of 20 bytes.
    const std::string record = Generic({Le32(c.kind), params}, {"fx"});
    const EffectKindData& effect = c.id == DatabaseId::CharaEffect
                                       ? static_cast<const EffectKindData&>(ReadOne(db, c.id, c.version, record, db.charaEffects))
                                       : ReadOne(db, c.id, c.version, record, db.scrEffects);
    EXPECT_EQ(effect.kind, c.kind);
    EXPECT_EQ(effect.params, c.expected);
    EXPECT_EQ(effect.name, "fx");
  }
}

// A stored animation at `version`: its three values from 55, a name, frames.
std::string AnimeRecord(uint32_t version, const std::string& name, int frames) {
  std::vector<std::string> members;
  // The three entries take two, one and two bytes, yet the count before them is 3, as it counts
  // entries and not bytes. The flag is stored as 0 because its default is 1, so the two cases can
  // be told apart.
  if (version >= 55) members = {Le16(-3), Le8(0), Le16(300)};
  std::string s = Generic(members, {name}) + Le32(frames);
  // Only the second frame is marked as a loop start, so the mark can be checked both set and
  // clear.
  for (int j = 0; j < frames; ++j) s += Generic({Le32(j), Le32(2), Le32(j == 1)}, {});
  return s;
}

TEST(DatabaseMigration, Anime) {
  for (const uint32_t version : {54u, 55u, 808u}) {
    SCOPED_TRACE(version);
    ProjectDatabases db;
    const AnimeData& anime = ReadOne(db, DatabaseId::Anime, version, AnimeRecord(version, "run", 2), db.animes);
    const bool stored = version >= 55;
    // Version 54 stores none of the three, so the record must keep its defaults 0, 1 and 0.
    EXPECT_EQ(anime.animeValue1, stored ? -3 : 0);
    EXPECT_EQ(anime.animeFlag, stored ? 0 : 1);
    EXPECT_EQ(anime.animeValue2, stored ? 300 : 0);
    EXPECT_EQ(anime.name, "run");
    ASSERT_EQ(anime.frames.size(), 2u);
    EXPECT_EQ(anime.frames[1].cell, 1);
    EXPECT_EQ(anime.frames[1].loopStart, 1);
    EXPECT_EQ(anime.frames[0].loopStart, 0);
  }
}

TEST(DatabaseMigration, AnimeSetBasicAnimations) {
  const std::string fly = platform::Sjis("飛行"), flyMove = platform::Sjis("飛行移動");
  struct Case {
    uint32_t version;
    int stored;  // animations stored, named a0, a1, …
    std::vector<std::string> names;
    int32_t flyingShift;
  };
  // Before 128 the list is brought to exactly four animations and the last two are named as the
  // flying pair, even if they were stored: at 127 with four stored, "a2" and "a3" lose their
  // names. From 128 on the list stays as it is, even with only two entries.
  const Case cases[] = {
      {118, 2, {"a0", "a1", fly, flyMove}, 0},  // padded, flying pair named
      {118, 5, {"a0", "a1", fly, flyMove}, 0},  // cut to four
      {118, 0, {"", "", fly, flyMove}, 0},
      {127, 2, {"a0", "a1", fly, flyMove}, 9},
      {127, 4, {"a0", "a1", fly, flyMove}, 9},
      {128, 2, {"a0", "a1"}, 9},  // kept as stored
      {808, 5, {"a0", "a1", "a2", "a3", "a4"}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " with " + std::to_string(c.stored));
    std::vector<std::string> members = {Le32(1), Le32(2)};
    // The third member exists from 119; the cases at 118 therefore expect a shift of 0.
    if (c.version >= 119) members.push_back(Le32(9));
    std::string record = Generic(members, {"hero"}) + Le32(c.stored);
    // The nested animations are written in the layout of the same version as the file around them.
    for (int i = 0; i < c.stored; ++i) record += AnimeRecord(c.version, "a" + std::to_string(i), 1);
    ProjectDatabases db;
    const AnimeSetData& set = ReadOne(db, DatabaseId::AnimeSet, c.version, record, db.animeSets);
    EXPECT_EQ(set.invincibleShift, 1);
    EXPECT_EQ(set.blockCharaShift, 2);
    EXPECT_EQ(set.flyingShift, c.flyingShift);
    EXPECT_EQ(set.name, "hero");
    std::vector<std::string> names;
    for (const AnimeData& a : set.animes) names.push_back(a.name);
    EXPECT_EQ(names, c.names);
    // Looks only at animations added by the padding. With two stored these are indexes 2 and 3;
    // with five stored and cut to four, the loop does not run.
    for (size_t i = c.stored; i < set.animes.size(); ++i) EXPECT_EQ(set.animes[i].frames.size(), 1u) << i;
  }
}

TEST(DatabaseMigration, NewRecordsHoldTheirDefaults) {
  const AnimeSetData set;
  // 4 and 8 differ from the 1 and 2 stored in the test above, so that test cannot pass on
  // defaults.
  EXPECT_EQ(set.invincibleShift, 4);
  EXPECT_EQ(set.blockCharaShift, 8);
  ASSERT_EQ(set.animes.size(), 4u);
  const char* names[] = {"立ち", "立ち移動", "飛行", "飛行移動"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(set.animes[i].name, platform::Sjis(names[i]));
  const AnimeData anime;
  EXPECT_EQ(anime.animeFlag, 1);
  ASSERT_EQ(anime.frames.size(), 1u);
  EXPECT_EQ(anime.frames[0].loopStart, 1);
  // Sword types and effects start without frames, whereas a new animation already has one.
  EXPECT_TRUE(SwordTypeData().frames.empty());
  EXPECT_TRUE(EffectData().frames.empty());
}

}  // namespace
}  // namespace data
