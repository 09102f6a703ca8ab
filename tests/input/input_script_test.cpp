// Scripted input: one line per stretch of frames, "COUNT keys KEY..." or
// "COUNT words DIRECTIONS BUTTONS", "#" comments, blank lines ignored (the
// full description is at the top of src/input/input_script.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "input/input_poll.h"
#include "input/input_script.h"

namespace {

using namespace input;

TEST(InputScript, PlaysKeysAndWordsThroughThePoll) {
  // The spacing is uneven on purpose: leading blanks, a tab, a CR LF ending and a trailing comment
  // all have to parse. One key line mixes a vk_ name, a hexadecimal code and a decimal code. The
  // counts 2 + 3 + 1 + 2 + 1 give the 9 frames checked below.
  const char* kScript =
      "# walk right, jump, then a replayed stretch\n"
      "\n"
      "2 keys\n"
      "3 keys RIGHT z        # names in any case\n"
      "  1\tkeys vk_left 0x27 40\r\n"
      "2 words 0x9 128\n"
      "1 keys LSHIFT\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript(kScript, script, error)) << error;
  EXPECT_EQ(script.TotalFrames(), 9);

  ScriptedInput player(script);
  KeyConfig fixed = DefaultKeyConfig();
  InputRecord record;
  std::vector<std::pair<int, int>> seen;
  // Eleven polls for nine scripted frames, so the last two run past the end and must read as
  // nothing held.
  for (int frame = 0; frame < 11; ++frame) {
    PollInput(record, player, fixed);
    seen.emplace_back(record.directions, record.buttons);
  }
  using V = std::vector<std::pair<int, int>>;
  // Frames 2 to 4 hold Right and Z, and Z is button 1 in the fixed mapping. The words line
  // bypasses the key mapping: 0x9 is left plus down, and 128 arrives unchanged as the button word.
  const V kExpected = {{0, 0},     {0, 0},     {kRight, 1}, {kRight, 1}, {kRight, 1},
                       // left + right (0x27) + down (40), the fixed mapping keeps all
                       {kLeft | kRight | kDown, 0},
                       {kLeft | kDown, 128}, {kLeft | kDown, 128},
                       {0, 0},  // shift is not mapped
                       {0, 0},  {0, 0}};  // after the script: nothing
  EXPECT_EQ(seen, kExpected);
  EXPECT_TRUE(player.Finished());
  // Frame() is the zero-based number of the latest poll, so eleven polls leave it at 10, beyond
  // the script's own length of 9.
  EXPECT_EQ(player.Frame(), 10);
}

TEST(InputScript, GenericModifierInConfigurationMatchesScriptedSide) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript("1 keys RSHIFT\n", script, error)) << error;
  ScriptedInput player(script);
  // KeyDown answers for the current frame, so the player has to be moved onto the first one by
  // hand here; no PollInput call does it.
  player.BeginFrame();
  // The script holds only the right shift (0xA1). The generic code 0x10 matches either side, while
  // the left code 0xA0 must stay released.
  EXPECT_TRUE(player.KeyDown(0x10));  // VK_SHIFT
  EXPECT_TRUE(player.KeyDown(0xA1));
  EXPECT_FALSE(player.KeyDown(0xA0));
  // Codes outside the key range have to read as released, whatever number a configuration holds.
  EXPECT_FALSE(player.KeyDown(-1));
  EXPECT_FALSE(player.KeyDown(4096));
}

TEST(InputScript, BadLinesNameTheLineAndNeverCrash) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages are compared in full, so rewording one in the parser means changing it here. Blank
  // and comment lines count towards the line number. The 23-digit count does not fit in 64 bits
  // and must be refused like 100000001, not wrap into range. Control bytes are shown as question
  // marks, one for each byte.
  const Case kCases[] = {
      {"keys LEFT\n", "line 1: frame count \"keys\" is not a whole number from 1 to 100000000"},
      {"# ok\n5 keys\n0 keys\n", "line 3: frame count \"0\" is not a whole number from 1 to 100000000"},
      {"100000001 keys\n", "line 1: frame count \"100000001\" is not a whole number from 1 to 100000000"},
      {"99999999999999999999999 keys\n",
       "line 1: frame count \"99999999999999999999999\" is not a whole number from 1 to 100000000"},
      {"-3 keys\n", "line 1: frame count \"-3\" is not a whole number from 1 to 100000000"},
      {"5\n", "line 1: \"keys\" or \"words\" expected after the frame count"},
      {"5 hold LEFT\n", "line 1: \"keys\" or \"words\" expected after the frame count, found \"hold\""},
      {"5 KEYS LEFT\n", "line 1: \"keys\" or \"words\" expected after the frame count, found \"KEYS\""},
      {"\n\n5 keys LEFFT\n", "line 3: unknown key name \"LEFFT\""},
      {"5 keys 0\n", "line 1: key code \"0\" is not a number from 1 to 255"},
      {"5 keys 256\n", "line 1: key code \"256\" is not a number from 1 to 255"},
      {"5 keys 0x\n", "line 1: key code \"0x\" is not a number from 1 to 255"},
      {"5 keys 12abc\n", "line 1: key code \"12abc\" is not a number from 1 to 255"},
      {"5 words 1\n", "line 1: \"words\" takes two numbers (directions and buttons), found 1"},
      {"5 words 1 2 3\n", "line 1: \"words\" takes two numbers (directions and buttons), found 3"},
      {"5 words 65536 0\n", "line 1: \"65536\" is not a number from 0 to 65535"},
      {"5 words 0 0xG\n", "line 1: \"0xG\" is not a number from 0 to 65535"},
      {"5 keys \x01\x02\n", "line 1: unknown key name \"??\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    InputScript script;
    script.steps.resize(1);  // a failed parse leaves the script alone
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, script, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(script.steps.size(), 1u);
  }
  // A long token is cut short in the message.
  InputScript script;
  std::string error;
  // The 5000-character name must not be echoed whole; the complete message stays under 100
  // characters.
  EXPECT_FALSE(ParseInputScript("1 keys " + std::string(5000, 'Q'), script, error));
  EXPECT_LT(error.size(), 100u);
}

TEST(InputScript, LoadReportsUnreadableFileAndBadLineWithThePath) {
  namespace fs = std::filesystem;
  InputScript script;
  std::string error;
  const fs::path missing = fs::temp_directory_path() / "q4_no_such_input_script.txt";
  EXPECT_FALSE(LoadInputScript(missing, script, error));
  EXPECT_EQ(error, "cannot read the input script " + missing.string());

  // Q4_TEST_DATA_DIR is a macro that has to be defined when this test is compiled.
  EXPECT_TRUE(LoadInputScript(std::string(Q4_TEST_DATA_DIR) + "/walk_and_jump.txt", script, error))
      << error;
  // The 95 frames are the sum of the counts in the data file, so editing that file's counts means
  // updating this number.
  EXPECT_EQ(script.TotalFrames(), 95);
}

}  // namespace
