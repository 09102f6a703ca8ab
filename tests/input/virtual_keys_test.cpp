/*
 * Checks the translation between Windows virtual key codes and SDL scancodes in both directions,
 * and the lookup of key names. A hand-kept set of codes without a key is compared with the whole
 * range 0 to 255, so a mapping gained or lost by accident fails. The translation is not one to
 * one: generic modifiers come back as a sided key, and both Enter keys share one code.
 */
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <set>

#include "input/key_config.h"
#include "platform/virtual_keys.h"

namespace {

using platform::ScancodeFromVirtualKey;
using platform::VirtualKeyFromScancode;

// Codes 0..255 with no key on this platform: mouse buttons and cancel
// (0x01-0x06), reserved or unassigned codes, IME codes without a key, and
// OEM and device codes that keyboards here do not report.
std::set<int> CodesWithoutKey() {
  // Giving one of these codes a key in the platform table means removing it here, or the
  // full-range test fails.
  std::set<int> codes = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0A, 0x0B, 0x0E, 0x0F,
                         0x16, 0x17, 0x18, 0x1A, 0x1E, 0x1F, 0x2A, 0x5E, 0xB8, 0xB9, 0xDF, 0xE0,
                         0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xF0, 0xF4, 0xF5, 0xF6, 0xFF};
  // The range bounds are inclusive; this one adds the seven codes between the digits and the
  // letters.
  for (int vk = 0x3A; vk <= 0x40; ++vk) codes.insert(vk);
  for (int vk = 0x88; vk <= 0x8F; ++vk) codes.insert(vk);
  for (int vk = 0x93; vk <= 0x9F; ++vk) codes.insert(vk);
  for (int vk = 0xC1; vk <= 0xDA; ++vk) codes.insert(vk);
  for (int vk = 0xE9; vk <= 0xEF; ++vk) codes.insert(vk);
  for (int vk = 0xF9; vk <= 0xFE; ++vk) codes.insert(vk);
  return codes;
}

TEST(VirtualKeys, EveryCodeHasAKeyOrIsKnownToHaveNone) {
  const std::set<int> without = CodesWithoutKey();
  for (int vk = 0; vk < 256; ++vk) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << vk);
    const int scancode = ScancodeFromVirtualKey(vk);
    // Comparing the two conditions checks both directions: a listed code must have no key, and an
    // unlisted one must have one.
    EXPECT_EQ(scancode == SDL_SCANCODE_UNKNOWN, without.count(vk) == 1);
    if (scancode == SDL_SCANCODE_UNKNOWN) continue;
    // The key gives its code back; a generic modifier comes back sided.
    int left, right;
    // left is read only when SidedVirtualKeys returns true. Shift, 0x10, is expected back as left
    // shift, 0xA0; an ordinary code is expected back as itself.
    const int expected = platform::SidedVirtualKeys(vk, left, right) ? left : vk;
    EXPECT_EQ(VirtualKeyFromScancode(scancode), expected);
  }
  // These are the neighbours just outside the range and the extremes of the 16-bit code field in a
  // stored key configuration.
  for (int vk : {-1, 256, 32767, -32768}) EXPECT_EQ(ScancodeFromVirtualKey(vk), SDL_SCANCODE_UNKNOWN);
}

TEST(VirtualKeys, KeysOfTheDefaultsAndCommonKeys) {
  const struct {
    SDL_Scancode scancode;
    int virtualKey;
  } kKeys[] = {
      {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},       {SDL_SCANCODE_Z, 90},           {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_0, 0x30},        {SDL_SCANCODE_9, 0x39},         {SDL_SCANCODE_1, 0x31},
      {SDL_SCANCODE_KP_0, 0x60},     {SDL_SCANCODE_KP_9, 0x69},      {SDL_SCANCODE_F1, 0x70},
      {SDL_SCANCODE_F12, 0x7B},      {SDL_SCANCODE_F13, 0x7C},       {SDL_SCANCODE_F24, 0x87},
      {SDL_SCANCODE_SPACE, 0x20},    {SDL_SCANCODE_RETURN, 0x0D},    {SDL_SCANCODE_KP_ENTER, 0x0D},
      {SDL_SCANCODE_ESCAPE, 0x1B},   {SDL_SCANCODE_LSHIFT, 0xA0},    {SDL_SCANCODE_RCTRL, 0xA3},
      {SDL_SCANCODE_INTERNATIONAL3, 0xDC}, {SDL_SCANCODE_INTERNATIONAL1, 0xE2},
  };
  // Checked from scancode to code only, because Return and keypad Enter both give 0x0D and one
  // code cannot lead back to both.
  for (const auto& k : kKeys) {
    SCOPED_TRACE(k.virtualKey);
    EXPECT_EQ(VirtualKeyFromScancode(k.scancode), k.virtualKey);
  }
  // A default key without a scancode could never be pressed, leaving its action out of reach until
  // reconfigured.
  for (int16_t vk : input::kDefaultKeys) EXPECT_NE(ScancodeFromVirtualKey(vk), SDL_SCANCODE_UNKNOWN);
  // Zero is the answer for no key. SDL_NUM_SCANCODES is one past the last valid scancode, so it
  // catches an off-by-one bound.
  for (int sc : {-5, 0, int(SDL_NUM_SCANCODES), 100000}) EXPECT_EQ(VirtualKeyFromScancode(sc), 0);
}

TEST(VirtualKeys, NamesRoundTrip) {
  for (int vk = 0; vk < 256; ++vk) {
    const char* name = platform::VirtualKeyName(vk);
    // Codes without a name are skipped. Two codes sharing a name would fail here, since the name
    // can lead back to only one.
    if (name) {
      EXPECT_EQ(platform::VirtualKeyFromName(name), vk) << name;
    }
  }
  // Case is ignored and the VK_ prefix is optional, but a bare prefix or an empty name gives -1.
  // LEFTT shows that a name must match in full, not just begin like a known one.
  const struct {
    const char* name;
    int virtualKey;
  } kNames[] = {{"left", 37}, {"VK_F1", 0x70}, {"vk_numpad7", 0x67}, {"enter", 0x0D}, {"Esc", 0x1B},
                {"z", 90},    {"5", 0x35},     {"", -1},            {"VK_", -1},      {"LEFTT", -1}};
  for (const auto& n : kNames) EXPECT_EQ(platform::VirtualKeyFromName(n.name), n.virtualKey) << n.name;
}

}  // namespace
