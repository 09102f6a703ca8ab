// "user_data\Window.dat": the window's place when the game last closed.
#include "data/window_placement.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
RegisterFileType<RecordFileType<data::WindowPlacement>> window("Window", {"Window.dat"});
}  // namespace
}  // namespace q4data
