#pragma once
// The entry counts of the ten project databases, against which records
// repair the database indices they store (an item's sound, a character's
// animation set, a command's effect). The database loader sets them once the
// databases are read at start-up. Until then every count is unknown and the
// repairs leave the stored indices alone, so that a tool reading a single
// file keeps what the file holds.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace data {

struct DatabaseCounts {
  std::optional<size_t> animeSets, animes, charaBitmaps, swordTypes, effects, charaEffects, screenEffects,
      pictures, sounds, music;
};

// The process-wide counts (all unknown until the databases are loaded).
DatabaseCounts& BoundDatabaseCounts();

// Whether `index` must be repaired: the count is known and the index is not
// one of its entries (a negative index never is).
inline bool OutsideDatabase(long long index, const std::optional<size_t>& count) {
  return count && (index < 0 || static_cast<unsigned long long>(index) >= *count);
}

}  // namespace data
