/*
 * A function-local static holds the one set, built on first call.
 */
#include "data/database_counts.h"

namespace data {

DatabaseCounts& BoundDatabaseCounts() {
  static DatabaseCounts counts;
  return counts;
}

}  // namespace data
