/*
 * Checks the stored key configuration: its byte layout, the encode and decode round trip, the
 * fallback to defaults, and loading and saving at start-up. The expected bytes are assembled by
 * hand, so an encoder and decoder that share the same mistake still fail. Tests that touch the
 * disk use a fixture that makes a temporary folder the game root, which is where InitInput and the
 * one-argument SaveKeyConfig look for the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "input/input_system.h"
#include "input/key_config.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using namespace input;

// The default configuration as the file holds it, written out by hand.
std::string DefaultBytes() {
  std::string bytes;
  // Shifting out the low byte first gives little-endian data whatever the byte order of the host.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes += char(v >> (8 * i)); };
  auto put16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) bytes += char(v >> (8 * i)); };
  // Each entry takes 8 bytes: a 32-bit device (8 is the keyboard), a 16-bit code and a 16-bit
  // unused field. Twelve entries fill 96 bytes, and count, joystickCount and mode follow at
  // offsets 96, 100 and 104, making 108.
  for (int key : {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70}) {
    put32(8);
    put16(static_cast<uint16_t>(key));
    put16(0);
  }
  put32(12);
  put32(1);
  put32(0);
  return bytes;
}

class KeyConfigFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("q4_keyconfig_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "user_data");
    platform::SetGameRoot(dir_);
    path_ = dir_ / "user_data" / "KeyConfig.dat";
  }
  void TearDown() override {
    // The game root is process-wide state, so it is put back before the folder it points to is
    // deleted.
    platform::SetGameRoot(".");
    fs::remove_all(dir_);
  }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

  fs::path dir_, path_;
};

TEST(KeyConfig, DefaultsEncodeToTheStoredLayout) {
  EXPECT_EQ(EncodeKeyConfig(DefaultKeyConfig()), DefaultBytes());
  EXPECT_EQ(DefaultBytes().size(), kKeyConfigSize);
}

TEST(KeyConfig, RoundTripKeepsEveryField) {
  KeyConfig config;
  for (int i = 0; i < kKeyConfigEntries; ++i) {
    // Codes run from -6000 to 5000 and the unused field goes negative, so a lost sign or a dropped
    // field shows up.
    config.entries[i] = {i % 9, static_cast<int16_t>(i * 1000 - 6000), static_cast<int16_t>(-i)};
  }
  config.count = 7;
  config.joystickCount = -2;
  config.mode = 1;
  auto decoded = DecodeKeyConfig(EncodeKeyConfig(config));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(EncodeKeyConfig(*decoded), EncodeKeyConfig(config));
  EXPECT_EQ(decoded->entries[11].code, 5000);
  EXPECT_EQ(decoded->entries[1].unused, -1);
  EXPECT_EQ(decoded->joystickCount, -2);
}

TEST_F(KeyConfigFile, LoadGivesDefaultsForMissingOrShortFiles) {
  const std::string full = DefaultBytes();
  std::string configured = full;
  // Offset 104 is the low byte of mode, so mode 1 shows that the file was used and mode 0 that the
  // defaults were. The 107-byte case still contains this byte, which proves that a short file is
  // rejected whole.
  configured[104] = 1;
  const struct {
    const char* name;
    const char* bytes;  // nullptr: no file
    size_t size;
    int mode;
  } kCases[] = {
      {"no file", nullptr, 0, 0},
      {"empty", "", 0, 0},
      {"one byte short", configured.data(), 107, 0},
      {"exact", configured.data(), 108, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove(path_);
    // The explicit size is needed because the data contains zero bytes, which would end a plain C
    // string early.
    if (c.bytes) Write(std::string(c.bytes, c.size));
    KeyConfig config = LoadKeyConfig(path_);
    EXPECT_EQ(config.mode, c.mode);
    EXPECT_EQ(config.entries[4].code, 90);
  }
}

TEST_F(KeyConfigFile, StartUpLoadsTheUserFileAndSavingReplacesIt) {
  InputSystem input;
  InitInput(input);  // no file yet
  ASSERT_EQ(input.records.size(), 1u);
  EXPECT_EQ(EncodeKeyConfig(input.keyConfig), DefaultBytes());
  EXPECT_FALSE(fs::exists(path_));  // the defaults are not written

  input.keyConfig.mode = 1;
  input.keyConfig.entries[4] = {0, 8, 0};
  ASSERT_TRUE(SaveKeyConfig(input));
  EXPECT_EQ(fs::file_size(path_), kKeyConfigSize);

  InputSystem again;
  // Existing records keep their number but are reset, unlike the empty list above, which gains one
  // record.
  again.records.resize(2);
  again.records[1].buttons = 5;
  InitInput(again);
  EXPECT_EQ(again.records.size(), 2u);
  EXPECT_EQ(again.records[1].buttons, 0);
  EXPECT_EQ(again.keyConfig.mode, 1);
  EXPECT_EQ(again.keyConfig.entries[4].device, 0);
  EXPECT_EQ(again.keyConfig.entries[4].code, 8);
}

TEST_F(KeyConfigFile, FailedSaveIsReported) {
  // With a regular file where the parent folder should be, opening the target fails whatever
  // permissions the test runs with.
  Write("not a folder");
  EXPECT_FALSE(SaveKeyConfig(path_ / "KeyConfig.dat", DefaultKeyConfig()));
}

}  // namespace
