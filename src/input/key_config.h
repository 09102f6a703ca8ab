#pragma once
// The key configuration, kept in "user_data\KeyConfig.dat": exactly 108
// bytes, little-endian, no version header.
//
//   0 + 8*i  int32  device of entry i (i = 0..11): 8 keyboard, 0..7 joystick
//   4 + 8*i  int16  code: a virtual-key code for the keyboard; for a joystick
//                   256 X left, 512 X right, 1024 Y up, 2048 Y down, or a
//                   button bit (1, 2, 4, ..., 128)
//   6 + 8*i  int16  unused
//   96       int32  number of entries (12): left, right, up, down, buttons 1..8
//   100      int32  joysticks to poll
//   104      int32  1 = use this mapping, 0 = use the fixed default one

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace input {

constexpr size_t kKeyConfigSize = 108;
constexpr int kKeyConfigEntries = 12;
constexpr int32_t kKeyboardDevice = 8;
constexpr int16_t kAxisLeft = 256, kAxisRight = 512, kAxisUp = 1024, kAxisDown = 2048;
extern const char kKeyConfigPath[];  // "user_data\KeyConfig.dat"
// The keys of the fixed mapping and of the default configuration, in entry
// order: arrows left, right, up, down, then Z X C V A S D F.
constexpr std::array<int16_t, kKeyConfigEntries> kDefaultKeys = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};

struct KeyEntry {
  int32_t device = kKeyboardDevice;
  int16_t code = 0;
  int16_t unused = 0;
};

struct KeyConfig {
  std::array<KeyEntry, kKeyConfigEntries> entries{};
  int32_t count = kKeyConfigEntries;
  int32_t joystickCount = 1;
  int32_t mode = 0;
};

// Keyboard arrows for the directions, Z X C V A S D F for buttons 1..8, one
// joystick, the fixed mapping in use.
KeyConfig DefaultKeyConfig();

std::string EncodeKeyConfig(const KeyConfig& config);  // always 108 bytes
// The configuration in the first 108 bytes; nullopt for fewer bytes.
std::optional<KeyConfig> DecodeKeyConfig(std::string_view bytes);

// The stored configuration, or the defaults when the file is missing or short.
KeyConfig LoadKeyConfig(const std::filesystem::path& path);
// Writes the whole file or leaves the old one; false on failure.
bool SaveKeyConfig(const std::filesystem::path& path, const KeyConfig& config);

}  // namespace input
