/*
 * Translates between Windows virtual-key codes, SDL scancodes and key names by table lookup. One
 * table object is built on first use: static rows and a few loops fill the code-to-scancode and
 * name tables, the scancode-to-code table is derived from the first of these, and the extra
 * physical keys are added last. The two directions are not exact inverses, because several keys
 * may share a code and the generic modifiers borrow the left key's scancode. After construction
 * nothing changes, so lookups need no lock.
 */
#include "platform/virtual_keys.h"

#include <SDL_scancode.h>

#include <array>
#include <string>

#include "platform/text.h"

namespace platform {
namespace {

struct KeyRow {
  int virtualKey;
  SDL_Scancode scancode;  // SDL_SCANCODE_UNKNOWN: named, but no key here
  const char* name;
};

// Keys other than letters, digits, F1..F24 and the keypad digits, which
// Tables() fills by loops.
constexpr KeyRow kKeys[] = {
    {0x01, SDL_SCANCODE_UNKNOWN, "LBUTTON"},
    {0x02, SDL_SCANCODE_UNKNOWN, "RBUTTON"},
    {0x03, SDL_SCANCODE_UNKNOWN, "CANCEL"},
    {0x04, SDL_SCANCODE_UNKNOWN, "MBUTTON"},
    {0x05, SDL_SCANCODE_UNKNOWN, "XBUTTON1"},
    {0x06, SDL_SCANCODE_UNKNOWN, "XBUTTON2"},
    {0x08, SDL_SCANCODE_BACKSPACE, "BACK"},
    {0x09, SDL_SCANCODE_TAB, "TAB"},
    {0x0C, SDL_SCANCODE_CLEAR, "CLEAR"},
    {0x0D, SDL_SCANCODE_RETURN, "RETURN"},
    {0x10, SDL_SCANCODE_LSHIFT, "SHIFT"},
    {0x11, SDL_SCANCODE_LCTRL, "CONTROL"},
    {0x12, SDL_SCANCODE_LALT, "MENU"},
    {0x13, SDL_SCANCODE_PAUSE, "PAUSE"},
    {0x14, SDL_SCANCODE_CAPSLOCK, "CAPITAL"},
    {0x15, SDL_SCANCODE_LANG1, "KANA"},
    {0x16, SDL_SCANCODE_UNKNOWN, "IME_ON"},
    {0x17, SDL_SCANCODE_UNKNOWN, "JUNJA"},
    {0x18, SDL_SCANCODE_UNKNOWN, "FINAL"},
    {0x19, SDL_SCANCODE_LANG2, "KANJI"},
    {0x1A, SDL_SCANCODE_UNKNOWN, "IME_OFF"},
    {0x1B, SDL_SCANCODE_ESCAPE, "ESCAPE"},
    {0x1C, SDL_SCANCODE_INTERNATIONAL4, "CONVERT"},
    {0x1D, SDL_SCANCODE_INTERNATIONAL5, "NONCONVERT"},
    {0x1E, SDL_SCANCODE_UNKNOWN, "ACCEPT"},
    {0x1F, SDL_SCANCODE_UNKNOWN, "MODECHANGE"},
    {0x20, SDL_SCANCODE_SPACE, "SPACE"},
    {0x21, SDL_SCANCODE_PAGEUP, "PRIOR"},
    {0x22, SDL_SCANCODE_PAGEDOWN, "NEXT"},
    {0x23, SDL_SCANCODE_END, "END"},
    {0x24, SDL_SCANCODE_HOME, "HOME"},
    {0x25, SDL_SCANCODE_LEFT, "LEFT"},
    {0x26, SDL_SCANCODE_UP, "UP"},
    {0x27, SDL_SCANCODE_RIGHT, "RIGHT"},
    {0x28, SDL_SCANCODE_DOWN, "DOWN"},
    {0x29, SDL_SCANCODE_SELECT, "SELECT"},
    {0x2A, SDL_SCANCODE_UNKNOWN, "PRINT"},
    {0x2B, SDL_SCANCODE_EXECUTE, "EXECUTE"},
    {0x2C, SDL_SCANCODE_PRINTSCREEN, "SNAPSHOT"},
    {0x2D, SDL_SCANCODE_INSERT, "INSERT"},
    {0x2E, SDL_SCANCODE_DELETE, "DELETE"},
    {0x2F, SDL_SCANCODE_HELP, "HELP"},
    {0x5B, SDL_SCANCODE_LGUI, "LWIN"},
    {0x5C, SDL_SCANCODE_RGUI, "RWIN"},
    {0x5D, SDL_SCANCODE_APPLICATION, "APPS"},
    {0x5F, SDL_SCANCODE_SLEEP, "SLEEP"},
    {0x6A, SDL_SCANCODE_KP_MULTIPLY, "MULTIPLY"},
    {0x6B, SDL_SCANCODE_KP_PLUS, "ADD"},
    {0x6C, SDL_SCANCODE_KP_COMMA, "SEPARATOR"},
    {0x6D, SDL_SCANCODE_KP_MINUS, "SUBTRACT"},
    {0x6E, SDL_SCANCODE_KP_PERIOD, "DECIMAL"},
    {0x6F, SDL_SCANCODE_KP_DIVIDE, "DIVIDE"},
    {0x90, SDL_SCANCODE_NUMLOCKCLEAR, "NUMLOCK"},
    {0x91, SDL_SCANCODE_SCROLLLOCK, "SCROLL"},
    {0x92, SDL_SCANCODE_KP_EQUALS, "OEM_NEC_EQUAL"},
    {0xA0, SDL_SCANCODE_LSHIFT, "LSHIFT"},
    {0xA1, SDL_SCANCODE_RSHIFT, "RSHIFT"},
    {0xA2, SDL_SCANCODE_LCTRL, "LCONTROL"},
    {0xA3, SDL_SCANCODE_RCTRL, "RCONTROL"},
    {0xA4, SDL_SCANCODE_LALT, "LMENU"},
    {0xA5, SDL_SCANCODE_RALT, "RMENU"},
    {0xA6, SDL_SCANCODE_AC_BACK, "BROWSER_BACK"},
    {0xA7, SDL_SCANCODE_AC_FORWARD, "BROWSER_FORWARD"},
    {0xA8, SDL_SCANCODE_AC_REFRESH, "BROWSER_REFRESH"},
    {0xA9, SDL_SCANCODE_AC_STOP, "BROWSER_STOP"},
    {0xAA, SDL_SCANCODE_AC_SEARCH, "BROWSER_SEARCH"},
    {0xAB, SDL_SCANCODE_AC_BOOKMARKS, "BROWSER_FAVORITES"},
    {0xAC, SDL_SCANCODE_AC_HOME, "BROWSER_HOME"},
    {0xAD, SDL_SCANCODE_MUTE, "VOLUME_MUTE"},
    {0xAE, SDL_SCANCODE_VOLUMEDOWN, "VOLUME_DOWN"},
    {0xAF, SDL_SCANCODE_VOLUMEUP, "VOLUME_UP"},
    {0xB0, SDL_SCANCODE_AUDIONEXT, "MEDIA_NEXT_TRACK"},
    {0xB1, SDL_SCANCODE_AUDIOPREV, "MEDIA_PREV_TRACK"},
    {0xB2, SDL_SCANCODE_AUDIOSTOP, "MEDIA_STOP"},
    {0xB3, SDL_SCANCODE_AUDIOPLAY, "MEDIA_PLAY_PAUSE"},
    {0xB4, SDL_SCANCODE_MAIL, "LAUNCH_MAIL"},
    {0xB5, SDL_SCANCODE_MEDIASELECT, "LAUNCH_MEDIA_SELECT"},
    {0xB6, SDL_SCANCODE_COMPUTER, "LAUNCH_APP1"},
    {0xB7, SDL_SCANCODE_CALCULATOR, "LAUNCH_APP2"},
    {0xBA, SDL_SCANCODE_SEMICOLON, "OEM_1"},
    {0xBB, SDL_SCANCODE_EQUALS, "OEM_PLUS"},
    {0xBC, SDL_SCANCODE_COMMA, "OEM_COMMA"},
    {0xBD, SDL_SCANCODE_MINUS, "OEM_MINUS"},
    {0xBE, SDL_SCANCODE_PERIOD, "OEM_PERIOD"},
    {0xBF, SDL_SCANCODE_SLASH, "OEM_2"},
    {0xC0, SDL_SCANCODE_GRAVE, "OEM_3"},
    {0xDB, SDL_SCANCODE_LEFTBRACKET, "OEM_4"},
    {0xDC, SDL_SCANCODE_BACKSLASH, "OEM_5"},
    {0xDD, SDL_SCANCODE_RIGHTBRACKET, "OEM_6"},
    {0xDE, SDL_SCANCODE_APOSTROPHE, "OEM_7"},
    {0xDF, SDL_SCANCODE_UNKNOWN, "OEM_8"},
    {0xE2, SDL_SCANCODE_NONUSBACKSLASH, "OEM_102"},
    {0xE5, SDL_SCANCODE_UNKNOWN, "PROCESSKEY"},
    {0xE7, SDL_SCANCODE_UNKNOWN, "PACKET"},
    {0xF0, SDL_SCANCODE_UNKNOWN, "OEM_ATTN"},
    {0xF1, SDL_SCANCODE_LANG3, "OEM_FINISH"},
    {0xF2, SDL_SCANCODE_INTERNATIONAL2, "OEM_COPY"},
    {0xF3, SDL_SCANCODE_LANG5, "OEM_AUTO"},
    {0xF4, SDL_SCANCODE_UNKNOWN, "OEM_ENLW"},
    {0xF5, SDL_SCANCODE_UNKNOWN, "OEM_BACKTAB"},
    {0xF6, SDL_SCANCODE_UNKNOWN, "ATTN"},
    {0xF7, SDL_SCANCODE_CRSEL, "CRSEL"},
    {0xF8, SDL_SCANCODE_EXSEL, "EXSEL"},
    {0xF9, SDL_SCANCODE_UNKNOWN, "EREOF"},
    {0xFA, SDL_SCANCODE_UNKNOWN, "PLAY"},
    {0xFB, SDL_SCANCODE_UNKNOWN, "ZOOM"},
    {0xFC, SDL_SCANCODE_UNKNOWN, "NONAME"},
    {0xFD, SDL_SCANCODE_UNKNOWN, "PA1"},
    {0xFE, SDL_SCANCODE_UNKNOWN, "OEM_CLEAR"},
};

// Further physical keys that give a code already tied to another key.
struct ExtraKey {
  SDL_Scancode scancode;
  int virtualKey;
};
// These affect only the scancode-to-code direction: the keypad's Enter gives 0x0D, while 0x0D
// still leads back to SDL_SCANCODE_RETURN.
constexpr ExtraKey kExtraKeys[] = {
    {SDL_SCANCODE_KP_ENTER, 0x0D},        // the keypad's Enter is VK_RETURN
    {SDL_SCANCODE_SEPARATOR, 0x6C},
    {SDL_SCANCODE_AUDIOMUTE, 0xAD},
    {SDL_SCANCODE_INTERNATIONAL3, 0xDC},  // yen
    {SDL_SCANCODE_INTERNATIONAL1, 0xE2},  // ro
    {SDL_SCANCODE_LANG4, 0xF2},           // hiragana
};

struct Tables {
  // Indexed by virtual-key code. SDL_SCANCODE_UNKNOWN is 0, so the zero fill is already right for
  // codes that no row mentions.
  std::array<int, 256> scancodeOf{};
  // Empty for a code without a name, which VirtualKeyName turns into nullptr.
  std::array<std::string, 256> nameOf{};
  // Indexed by scancode. 0 means the key has no code, which is unambiguous because no row uses
  // code 0.
  std::array<int, SDL_NUM_SCANCODES> virtualKeyOf{};

  // Does not check vk, so callers must keep it within 0..255. A second call for the same code
  // replaces the first.
  void Add(int vk, SDL_Scancode sc, std::string name) {
    scancodeOf[vk] = sc;
    nameOf[vk] = std::move(name);
  }

  Tables() {
    for (const KeyRow& row : kKeys) Add(row.virtualKey, row.scancode, row.name);
    for (int i = 0; i < 26; ++i) {
      // The codes of the letters equal their ASCII values, and SDL numbers A..Z without gaps: i =
      // 25 ties 0x5A to SDL_SCANCODE_Z under the name "Z".
      Add(0x41 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), std::string(1, char('A' + i)));
    }
    // SDL numbers the digit row 1..9 then 0; so does the keypad.
    Add(0x30, SDL_SCANCODE_0, "0");
    Add(0x60, SDL_SCANCODE_KP_0, "NUMPAD0");
    for (int i = 1; i <= 9; ++i) {
      // SDL's run starts at 1, hence the - 1: i = 9 gives code 0x39 and SDL_SCANCODE_1 + 8, which
      // is SDL_SCANCODE_9.
      Add(0x30 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1), std::string(1, char('0' + i)));
      Add(0x60 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i - 1), "NUMPAD" + std::to_string(i));
    }
    for (int i = 1; i <= 24; ++i) {
      // SDL numbers F1..F12 and F13..F24 as two separate runs, while the codes run on from 0x70 to
      // 0x87: i = 13 gives SDL_SCANCODE_F13 and 0x7C.
      SDL_Scancode sc = i <= 12 ? static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i - 1)
                                : static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + i - 13);
      Add(0x6F + i, sc, "F" + std::to_string(i));
    }
    // Scancode to code: the sided modifier codes win over the generic ones,
    // which share their scancodes, so rows are taken in code order with the
    // generic three skipped.
    for (int vk = 0; vk < 256; ++vk) {
      int left, right;
      // Codes without a key are left out, or they would all write to slot 0. For the left Shift,
      // 0x10 is skipped and 0xA0 fills the slot. The call needs left and right, but their values
      // are not used.
      if (scancodeOf[vk] != SDL_SCANCODE_UNKNOWN && !SidedVirtualKeys(vk, left, right)) {
        virtualKeyOf[scancodeOf[vk]] = vk;
      }
    }
    // No code above is tied to any of these scancodes, so this only fills slots that are still 0.
    for (const ExtraKey& extra : kExtraKeys) virtualKeyOf[extra.scancode] = extra.virtualKey;
  }
};

const Tables& GetTables() {
  // Built by the first caller; other threads that arrive meanwhile wait until it is complete.
  static const Tables tables;
  return tables;
}

}  // namespace

int VirtualKeyFromScancode(int sdlScancode) {
  if (sdlScancode <= 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  return GetTables().virtualKeyOf[sdlScancode];
}

// A round trip may change the code: 0x10 gives the left Shift's scancode, and
// VirtualKeyFromScancode turns that into 0xA0.
int ScancodeFromVirtualKey(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return SDL_SCANCODE_UNKNOWN;
  return GetTables().scancodeOf[virtualKey];
}

// On false, left and right keep whatever they held. The Tables constructor calls this, so it must
// not use GetTables(), which would re-enter the initialisation of the static object.
bool SidedVirtualKeys(int virtualKey, int& left, int& right) {
  switch (virtualKey) {
    case 0x10: left = 0xA0; right = 0xA1; return true;
    case 0x11: left = 0xA2; right = 0xA3; return true;
    case 0x12: left = 0xA4; right = 0xA5; return true;
    default: return false;
  }
}

const char* VirtualKeyName(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return nullptr;
  // The reference matters: c_str() then points into the static table and stays valid after the
  // return, where a local copy's would dangle.
  const std::string& name = GetTables().nameOf[virtualKey];
  return name.empty() ? nullptr : name.c_str();
}

int VirtualKeyFromName(std::string_view name) {
  std::string wanted = FoldAsciiCase(name);
  // Tested in lower case because the name is already folded: "VK_F5" becomes "f5", which is found
  // at 0x74.
  if (wanted.rfind("vk_", 0) == 0) wanted.erase(0, 3);
  // Codes without a name hold an empty string, so an empty `wanted` (from "" or a bare "VK_")
  // would otherwise match code 0 below.
  if (wanted.empty()) return -1;
  static constexpr struct {
    const char* spelling;
    int virtualKey;
  } kSpellings[] = {{"ENTER", 0x0D}, {"ESC", 0x1B},   {"PAGEUP", 0x21}, {"PAGEDOWN", 0x22},
                    {"CTRL", 0x11},  {"ALT", 0x12},   {"BACKSPACE", 0x08}};
  // These spellings are not names in the table, where 0x0D is "RETURN" and 0x21 is "PRIOR". "CTRL"
  // and "ALT" give the generic codes 0x11 and 0x12, not a sided one.
  for (const auto& s : kSpellings) {
    if (wanted == FoldAsciiCase(s.spelling)) return s.virtualKey;
  }
  const Tables& tables = GetTables();
  for (int vk = 0; vk < 256; ++vk) {
    if (FoldAsciiCase(tables.nameOf[vk]) == wanted) return vk;
  }
  return -1;
}

}  // namespace platform
