/*
 * Feeds literal texts to ParseSystemIni and checks both its return value and the SystemIni it
 * fills. The struct is first filled by SystemIniDefaults from the same key table that the parser
 * gets, since a key absent from the text leaves its field as it was. The return value tells how
 * the text ended: an Exit line or a NUL gives true, and running out of text or of lines gives
 * false. A false result does not undo the values stored before it.
 */
#include <gtest/gtest.h>

#include "app/system_ini.h"

namespace {

using app::FactoryConfigKeys;
using app::ParseSystemIni;
using app::SystemIni;
using app::SystemIniDefaults;

// The value fields are compared even when parsed is false: "Bpp=16\n" without Exit fails, yet bpp
// must be 16.
struct IniCase {
  const char* name;
  std::string text;
  bool parsed;
  int bpp;
  int windowMode;
  std::string freeStage;
};

TEST(SystemIni, ParsesTheKit_sRules) {
  // 259 characters is the longest name accepted. The refused case appends one more and expects
  // freeStage to stay empty, not cut short.
  const std::string longName(259, 'a');
  // Texts holding a NUL pass their length explicitly, because a plain literal would stop at it: 7
  // characters, the NUL and "junk" make 12.
  const IniCase cases[] = {
      {"plain", "Bpp=16\nExit\n", true, 16, 0, ""},
      {"comment after the value", "Bpp=16 // a comment\nExit\n", true, 16, 0, ""},
      {"comment right after the value", "Bpp=16//x\nExit\n", true, 16, 0, ""},
      {"CR LF lines", "Bpp=16\r\nWindowMode=1\r\nExit\r\n", true, 16, 1, ""},
      {"blanks around the key", " \tBpp =8\nExit\n", true, 8, 0, ""},
      {"no Exit line", "Bpp=16\n", false, 16, 0, ""},
      {"Exit without its line feed", "Bpp=16\nExit", false, 16, 0, ""},
      {"a NUL ends the file", std::string("Bpp=16\n\0junk", 12), true, 16, 0, ""},
      {"a NUL ends a value", std::string("Bpp=16\0", 7), true, 16, 0, ""},
      {"ends inside a value", "Exitx\nBpp=16", false, 0, 0, ""},
      {"keys are case-sensitive", "bpp=16\nExit\n", true, 0, 0, ""},
      {"unknown keys are ignored", "Colour=3\nExit\n", true, 0, 0, ""},
      {"line without = ignored", "hello\nBpp=32\nExit\n", true, 32, 0, ""},
      {"the rest of a line is read as a key", "Bpp=16 WindowMode=1\nExit\n", true, 16, 1, ""},
      {"a value is parsed as a decimal", "Bpp=  16x\nExit\n", true, 0, 0, ""},
      {"signs and junk", "Bpp=-8z\nWindowMode=+2\nExit\n", true, -8, 2, ""},
      {"FreeStage of 1 character is refused", "FreeStage=a\nExit\n", true, 0, 0, ""},
      {"FreeStage of 2 characters", "FreeStage=ab\nExit\n", true, 0, 0, "ab"},
      {"FreeStage of 259 characters", "FreeStage=" + longName + "\nExit\n", true, 0, 0, longName},
      {"FreeStage of 260 characters is refused", "FreeStage=" + longName + "b\nExit\n", true, 0, 0, ""},
      {"Exit after text on the line is not Exit", "Bpp=16\nExit now\n", false, 16, 0, ""},
      {"the first Exit ends the parse", "Exit\nBpp=16\n", true, 0, 0, ""},
      {"empty file", "", false, 0, 0, ""},
  };
  for (const IniCase& c : cases) {
    SCOPED_TRACE(c.name);
    SystemIni ini = SystemIniDefaults(FactoryConfigKeys());
    EXPECT_EQ(ParseSystemIni(c.text, FactoryConfigKeys(), ini), c.parsed);
    EXPECT_EQ(ini.bpp, c.bpp);
    EXPECT_EQ(ini.windowMode, c.windowMode);
    EXPECT_EQ(ini.freeStage, c.freeStage);
  }
}

TEST(SystemIni, DefaultsComeFromTheKeyTable) {
  SystemIni ini = SystemIniDefaults(FactoryConfigKeys());
  EXPECT_EQ(ini.direct3D, 2);
  EXPECT_EQ(ini.windowMode, 0);
  EXPECT_EQ(ini.bpp, 0);
  EXPECT_EQ(ini.vSync, 2);
  EXPECT_EQ(ini.d3dFontCache, 0);
  EXPECT_EQ(ini.ddFontCache, 1);
  EXPECT_EQ(ini.ddVideoStretch, 0);
  EXPECT_EQ(ini.showFps, 1);
  EXPECT_EQ(ini.english, 0);

  // A project may rename keys and change their defaults; "English" always
  // starts at 0.
  app::ConfigKeys keys = FactoryConfigKeys();
  // The position in the table picks the field and the entry supplies its name, so slot 2 still
  // fills bpp. "Bpp" is then an unknown key: Bpp=32 is ignored and Depth=8 wins.
  keys[2] = {"Depth", "16"};
  keys[9] = {"English", "1"};
  ini = SystemIniDefaults(keys);
  EXPECT_EQ(ini.bpp, 16);
  EXPECT_EQ(ini.english, 0);
  ASSERT_TRUE(ParseSystemIni("Bpp=32\nDepth=8\nEnglish=1\nExit\n", keys, ini));
  EXPECT_EQ(ini.bpp, 8);
  EXPECT_EQ(ini.english, 1);
}

TEST(SystemIni, StopsAfterTenThousandLines) {
  std::string text(10000, '\n');
  text += "Exit\n";
  SystemIni ini = SystemIniDefaults(FactoryConfigKeys());
  EXPECT_FALSE(ParseSystemIni(text, FactoryConfigKeys(), ini));
  std::string shorter(9999, '\n');
  shorter += "Exit\n";
  EXPECT_TRUE(ParseSystemIni(shorter, FactoryConfigKeys(), ini));
}

}  // namespace
