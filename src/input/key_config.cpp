/*
 * Converts the key configuration to and from its fixed 108-byte form and loads or saves that form
 * as a file. Loading falls back to the defaults as a whole, so a short file never yields a
 * half-filled configuration.
 */
#include "input/key_config.h"

#include "platform/files.h"
#include "platform/little_endian.h"

namespace input {
const char kKeyConfigPath[] = "user_data\\KeyConfig.dat";

KeyConfig DefaultKeyConfig() {
  KeyConfig config;
  for (int i = 0; i < kKeyConfigEntries; ++i) config.entries[i] = {kKeyboardDevice, kDefaultKeys[i], 0};
  return config;
}

std::string EncodeKeyConfig(const KeyConfig& config) {
  // The twelve entries of 8 bytes fill offsets 0..95, and the three int32 fields end at 108. These
  // offsets must match DecodeKeyConfig.
  std::string out(kKeyConfigSize, '\0');
  for (int i = 0; i < kKeyConfigEntries; ++i) {
    const KeyEntry& e = config.entries[i];
    platform::PutLe(&out[8 * i], static_cast<uint32_t>(e.device), 4);
    platform::PutLe(&out[8 * i + 4], static_cast<uint16_t>(e.code), 2);
    platform::PutLe(&out[8 * i + 6], static_cast<uint16_t>(e.unused), 2);
  }
  platform::PutLe(&out[96], static_cast<uint32_t>(config.count), 4);
  platform::PutLe(&out[100], static_cast<uint32_t>(config.joystickCount), 4);
  platform::PutLe(&out[104], static_cast<uint32_t>(config.mode), 4);
  return out;
}

std::optional<KeyConfig> DecodeKeyConfig(std::string_view bytes) {
  // Longer input is accepted and the rest ignored. Field values are not range-checked here;
  // PollConfigured clamps the counts and checks the device numbers when it uses them.
  if (bytes.size() < kKeyConfigSize) return std::nullopt;
  KeyConfig config;
  for (int i = 0; i < kKeyConfigEntries; ++i) {
    KeyEntry& e = config.entries[i];
    e.device = static_cast<int32_t>(platform::GetLe(bytes, 8 * i, 4));
    e.code = static_cast<int16_t>(platform::GetLe(bytes, 8 * i + 4, 2));
    e.unused = static_cast<int16_t>(platform::GetLe(bytes, 8 * i + 6, 2));
  }
  config.count = static_cast<int32_t>(platform::GetLe(bytes, 96, 4));
  config.joystickCount = static_cast<int32_t>(platform::GetLe(bytes, 100, 4));
  config.mode = static_cast<int32_t>(platform::GetLe(bytes, 104, 4));
  return config;
}

KeyConfig LoadKeyConfig(const std::filesystem::path& path) {
  if (auto bytes = platform::ReadWholeFile(path)) {
    if (auto config = DecodeKeyConfig(*bytes)) return *config;
  }
  return DefaultKeyConfig();
}

bool SaveKeyConfig(const std::filesystem::path& path, const KeyConfig& config) {
  // The bytes are complete before the write starts, and the atomic write keeps the old file if it
  // fails.
  return platform::WriteFileAtomic(path, EncodeKeyConfig(config));
}

}  // namespace input
