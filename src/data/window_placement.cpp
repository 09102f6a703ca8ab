/*
 * Registers the window's position, client size and maximised flag alike for every data version.
 */
#include "data/window_placement.h"

namespace data {

void WindowPlacement::RegisterMembers(uint32_t) {
  AddMember("x", x);
  AddMember("y", y);
  AddMember("clientWidth", clientWidth);
  AddMember("clientHeight", clientHeight);
  AddMember("maximised", maximised);
}

}  // namespace data
