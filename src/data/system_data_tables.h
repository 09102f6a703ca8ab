#pragma once
// Tables of the system settings record, private to src/data: per setting the
// version from which files store it, its value in a new project and the value
// files older than that version get; the factory keys of "System.ini"; the
// factory system sound names.

#include <array>
#include <cstdint>

namespace data {

// How a file older than the setting's version gets its value.
enum class OlderRule : uint8_t {
  Value,             // `older`
  OneWithoutRgbKey,  // 1 when setting 25 (RGB transparent colour) is 0, else 0
  OneUpTo616,        // 1 for files of version 616 or lower, else 0
};

struct SettingSpec {
  uint32_t from;    // 0: stored by every version
  int32_t factory;  // a new project
  int32_t older;    // files older than `from`
  OlderRule rule = OlderRule::Value;
};

// Settings 1–61 at index number − 1.
inline constexpr std::array<SettingSpec, 61> kSettings = {{
    {185, 0, 1},   {0, 100, 0},   {0, 1, 0},     {0, 0, 0},     {205, 60, 60},  // 1–5
    {170, 0, 0},   {113, 0, 0},   {184, 1, 1},   {157, 1, 0},   {0, 1, 0},      // 6–10
    {191, 1, 0},   {191, 1, 0},   {0, 40, 0},    {0, 1, 0},     {167, 1, 1},    // 11–15
    {167, 1, 1},   {188, 1, 1},   {224, 1, 0},   {167, 1, 1},   {167, 1, 1},    // 16–20
    {188, 1, 1},   {224, 1, 0},   {188, 1, 1},   {192, 0, 1},   {187, 0, 0},    // 21–25
    {187, 0, 0},   {187, 0, 177}, {187, 0, 0},   {214, 0, 1},   {261, 0, 1},    // 26–30
    {272, 0, 0},   {287, 0, 0},   {515, 16, 16},                                // 31–33
    {289, 0, 0, OlderRule::OneWithoutRgbKey},                                   // 34
    {757, 1, 0},   {525, 0, 1},   {555, 0, 1},                                  // 35–37
    {637, 0, 0, OlderRule::OneUpTo616},                                         // 38
    {669, 0, 1},   {677, 0, 1},                                                 // 39–40
    {695, 0, 1},   {696, 0, 1},   {697, 0, 1},   {721, 0, 1},   {728, 0, 1},    // 41–45
    {733, 0, 1},   {744, 0, 1},   {749, 0, 1},   {752, 0, 1},   {763, 0, 1},    // 46–50
    {763, 0, 1},   {768, 0, 1},   {773, 0, 1},   {781, 0, 1},   {782, 0, 1},    // 51–55
    {783, 0, 1},   {793, 0, 1},   {805, 0, 1},   {808, 0, 1},   {670, 0, 0},    // 56–60
    {670, 2, 2},                                                                // 61
}};

struct FactoryKey {
  const char* key;
  int32_t defaultValue;
};

inline constexpr std::array<FactoryKey, 10> kFactoryConfigKeys = {{
    {"Direct3D", 2},
    {"WindowMode", 0},
    {"Bpp", 0},
    {"VSync", 2},
    {"D3D_FontCache", 0},
    {"DD_FontCache", 1},
    {"DD_VideoStretch", 0},
    {"ShowFps", 1},
    {"FreeStage", 0},
    {"English", 0},
}};

// Positions of the keys in the list, for the upgrades that insert them.
inline constexpr size_t kKeyDirect3D = 0;
inline constexpr size_t kKeyD3DFontCache = 4;
inline constexpr size_t kKeyDDFontCache = 5;
inline constexpr size_t kKeyDDVideoStretch = 6;
inline constexpr size_t kKeyEnglish = 9;

// Sound effects 0–16: 0 cursor, 1 decide, 2 cancel, 3 refusal, 4 world map
// cancel, 5 save, 6 ranking genre, 11 message, 16 ranking registration; the
// others are played by the stage and its flows.
inline constexpr std::array<const char*, 17> kFactorySystemSounds = {{
    "wave\\sys_cursor.wav",
    "wave\\sys_decide.wav",
    "wave\\sys_cancel.wav",
    "wave\\sys_refuse.wav",
    "wave\\sys_map_cancel.wav",
    "wave\\sys_save.wav",
    "wave\\sys_genre.wav",
    "wave\\sys_07.wav",
    "wave\\sys_08.wav",
    "wave\\sys_09.wav",
    "wave\\sys_10.wav",
    "wave\\sys_message.wav",
    "wave\\sys_12.wav",
    "wave\\sys_13.wav",
    "wave\\sys_14.wav",
    "wave\\sys_15.wav",
    "wave\\sys_ranking.wav",
}};

}  // namespace data
