/*
 * Keeps one atomic flag per key code; codes outside 0..255 are ignored when written and read as
 * up.
 */
#include "platform/key_state.h"

#include <array>
#include <atomic>

namespace platform {
namespace {
// Relaxed access is enough because each flag stands alone and no other data is published through
// it.
std::array<std::atomic<bool>, 256> keys{};
}

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) keys[virtualKey].store(down, std::memory_order_relaxed);
}

bool IsKeyDown(int virtualKey) {
  return virtualKey >= 0 && virtualKey < 256 && keys[virtualKey].load(std::memory_order_relaxed);
}

void ReleaseAllKeys() {
  for (auto& k : keys) k.store(false, std::memory_order_relaxed);
}

}  // namespace platform
