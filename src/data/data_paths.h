#pragma once
// The folders and files of a game project, as stored paths relative to the
// game folder (with "\"; platform::GamePath turns them into paths on disk).
// Only the "data" entries of the databases, the common palette, the world map
// and the system settings are opened by the player; the "default" entries are
// reached only by copying the default folder to "data", and the editing
// tool's own files (work folders, project options, variable names) are never
// opened.

#include <array>
#include <cstddef>

namespace data {

inline constexpr std::array<const char*, 48> kPathTable = {{
    "data\\",                              // 0
    "default\\",                           // 1
    "data\\stg4\\old_ver\\",               // 2
    "data\\work\\",                        // 3
    "e_data\\EditConfig.dat",              // 4
    "data\\PrjOption.dat",                 // 5
    "default\\PrjOption.dat",              // 6
    "data\\CommonPalette.cplt4",           // 7
    "default\\CommonPalette.cplt4",        // 8
    "data\\GValInfo.dat",                  // 9
    "default\\GValInfo.dat",               // 10
    "data\\stg4\\Default.stg4_***",        // 11
    "default\\stg4\\Default.stg4_***",     // 12
    "data\\WorldMap.dat",                  // 13
    "default\\WorldMap.dat",               // 14
    "data\\database\\AnimeSet.dat",        // 15
    "default\\database\\AnimeSet.dat",     // 16
    "data\\database\\Anime.dat",           // 17
    "default\\database\\Anime.dat",        // 18
    "data\\database\\Bmp_CharaExc.dat",    // 19
    "default\\database\\Bmp_CharaExc.dat", // 20
    "data\\database\\SwordType.dat",       // 21
    "default\\database\\SwordType.dat",    // 22
    "data\\database\\Effect.dat",          // 23
    "default\\database\\Effect.dat",       // 24
    "data\\database\\CharaEffect.dat",     // 25
    "default\\database\\CharaEffect.dat",  // 26
    "data\\database\\ScrEffect.dat",       // 27
    "default\\database\\ScrEffect.dat",    // 28
    "data\\database\\Picture.dat",         // 29
    "default\\database\\Picture.dat",      // 30
    "data\\database\\Sound.dat",           // 31
    "default\\database\\Sound.dat",        // 32
    "data\\database\\Bgm.dat",             // 33
    "default\\database\\Bgm.dat",          // 34
    "data\\System.dat",                    // 35
    "default\\System.dat",                 // 36
    "data\\stg4\\c",                       // 37 challenge stages: "c01-1.stg4" …
    "user_data\\story\\",                  // 38
    "user_data\\challenge\\",              // 39
    "user_data\\free\\",                   // 40
    "user_data\\story\\Story",             // 41
    "user_data\\challenge\\Challenge.dat", // 42
    "user_data\\Option.dat",               // 43
    "user_data\\",                         // 44
    "user_data\\KeyConfig.dat",            // 45
    "user_data\\Boot.dat",                 // 46
    "user_data\\Window.dat",               // 47
}};

// Indices of the entries other code names.
enum PathIndex : size_t {
  kPathData = 0,
  kPathDefault = 1,
  kPathCommonPalette = 7,
  kPathWorldMap = 13,
  kPathAnimeSet = 15,
  kPathAnime = 17,
  kPathBmpCharaExc = 19,
  kPathSwordType = 21,
  kPathEffect = 23,
  kPathCharaEffect = 25,
  kPathScrEffect = 27,
  kPathPicture = 29,
  kPathSound = 31,
  kPathBgm = 33,
  kPathSystem = 35,
  kPathChallengeStages = 37,
  kPathStoryFolder = 38,
  kPathChallengeFolder = 39,
  kPathFreeFolder = 40,
  kPathStorySaves = 41,
  kPathChallenge = 42,
  kPathOption = 43,
  kPathUserData = 44,
  kPathKeyConfig = 45,
  kPathBoot = 46,
  kPathWindow = 47,
};

// The file extensions: stage files "stg4", ranking files "rkg"; "cplt4" and
// "plt4" are named here only.
inline constexpr std::array<const char*, 4> kExtensionTable = {{"cplt4", "stg4", "plt4", "rkg"}};
enum ExtensionIndex : size_t { kExtCommonPalette = 0, kExtStage = 1, kExtPalette = 2, kExtRanking = 3 };

// The folders the start-up makes sure of, in the order it creates them.
inline constexpr std::array<const char*, 22> kStartupFolders = {{
    "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data", "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4",
    "bmp", "bmp\\back", "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert",
    "bmp\\plt", "bmp\\hbt", "wave", "bgm",
}};

}  // namespace data
