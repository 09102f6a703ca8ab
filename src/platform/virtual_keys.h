#pragma once
// Windows virtual-key codes, the numbers key configuration files and the key
// state use to name keyboard keys, and their link to the platform's physical
// key positions (SDL scancodes, passed as plain ints so that callers need no
// SDL header).
//
// Every code 0..255 is either tied to a key here or has none: the mouse
// buttons, the IME and OEM codes that no keyboard of this platform reports
// (their rows in virtual_keys.cpp name no scancode), and the reserved and
// unassigned codes (no row). Codes outside 0..255, which a configuration file
// can hold in its 16-bit field, are never down.
//
// Punctuation keys follow the US layout by position (the key right of "L" is
// VK_OEM_1). The keys only Japanese keyboards have map to the codes those
// keyboards give: yen and ro to VK_OEM_5 and VK_OEM_102, henkan and muhenkan
// to VK_CONVERT and VK_NONCONVERT, hankaku/zenkaku to VK_OEM_AUTO.
//
// The generic modifier codes VK_SHIFT, VK_CONTROL and VK_MENU stand for either
// side; a physical key always reports its sided code (VK_LSHIFT, ...), and
// SidedVirtualKeys tells a reader which codes to test for a generic one.

#include <string_view>

namespace platform {

// The virtual-key code of a physical key, 0 when the key has none.
int VirtualKeyFromScancode(int sdlScancode);
// The physical key of a virtual-key code (for a generic modifier, its left
// key), 0 (SDL_SCANCODE_UNKNOWN) when the code has no key here.
int ScancodeFromVirtualKey(int virtualKey);

// For VK_SHIFT, VK_CONTROL and VK_MENU the two sided codes (left, right);
// returns false for every other code.
bool SidedVirtualKeys(int virtualKey, int& left, int& right);

// The name of a code without its "VK_" prefix ("LEFT", "Z", "F1", "NUMPAD0",
// "OEM_1"), nullptr for codes without a name. Letters and digits are named by
// their character.
const char* VirtualKeyName(int virtualKey);
// The code of a name as VirtualKeyName gives it, ignoring ASCII case and an
// optional "VK_" prefix; a few common spellings are accepted too ("ENTER",
// "ESC", "PAGEUP", "PAGEDOWN", "CTRL", "ALT"). -1 for an unknown name.
int VirtualKeyFromName(std::string_view name);

}  // namespace platform
