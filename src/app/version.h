#pragma once
namespace app {
// The data version this player reads and writes; the report log's first line
// names it.
inline constexpr const char* kVersionText = "808";
}  // namespace app
