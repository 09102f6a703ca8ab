#pragma once
// The keyboard as the game polls it: whether each key is down now, by Windows
// virtual-key code (0..255), which is how key configuration files name keys.
// The window thread writes it from the platform's key events; any thread reads.

namespace platform {

void SetKeyDown(int virtualKey, bool down);
bool IsKeyDown(int virtualKey);
void ReleaseAllKeys();  // focus lost: no key stays held

}  // namespace platform
