/*
 * Logs the failed access, then requests the close and returns normally, leaving the caller to
 * yield a substitute or throw.
 */
#include "data/at.h"

#include "platform/close_request.h"
#include "platform/log.h"

namespace data {

void ReportBadIndex(char kind, long long index, size_t count, size_t elementSize) {
  platform::ReportAndTrace("err %c[%d] ( %d , %d )", kind, static_cast<int>(index), static_cast<int>(count),
                           static_cast<int>(elementSize));
  platform::RequestClose();
}

}  // namespace data
