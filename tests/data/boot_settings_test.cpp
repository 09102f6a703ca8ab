// "Boot.dat": defaults, a round trip through the disk, a missing file.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/boot_settings.h"
#include "data/record_io.h"
#include "platform/files.h"
#include "test_records.h"

namespace data {
namespace {

namespace fs = std::filesystem;

// Checks the stored bytes of the boot settings and their way through a file. The first test pins
// the defaults and the layout: version, member count 2, the values 1 and 0, and a text count of 0.
// The second loads from a path not yet written, then saves there and loads into a fresh object.
TEST(BootSettings, DefaultsAndLayout) {
  BootSettings boot;
  EXPECT_EQ(boot.driverChoice, 1);
  EXPECT_EQ(boot.skipDialog, 0);
  using testing::Le32;
  EXPECT_EQ(SaveDataToBytes(boot), Le32(808) + Le32(2) + Le32(1) + Le32(0) + Le32(0));
}

TEST(BootSettings, RoundTripThroughTheDisk) {
  const fs::path dir = fs::temp_directory_path() / ("q4_boot_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "Boot.dat";

  BootSettings missing;
  EXPECT_EQ(LoadData(missing, path).status, LoadStatus::Unreadable);
  EXPECT_EQ(missing.driverChoice, 1);  // a missing file keeps the defaults

  BootSettings boot;
  // Both values are the opposite of their defaults, so a load that changed nothing would fail
  // below.
  boot.driverChoice = 0;
  boot.skipDialog = 1;
  ASSERT_TRUE(SaveData(boot, path));
  BootSettings back;
  EXPECT_TRUE(LoadData(back, path).ok());
  EXPECT_EQ(back.driverChoice, 0);
  EXPECT_EQ(back.skipDialog, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace data
