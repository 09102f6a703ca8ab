/*
 * Registers both start-up members for every data version, driverChoice first.
 */
#include "data/boot_settings.h"

namespace data {

void BootSettings::RegisterMembers(uint32_t) {
  AddMember("driverChoice", driverChoice);
  AddMember("skipDialog", skipDialog);
}

}  // namespace data
