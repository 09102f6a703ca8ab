// Variable references in message texts: which characters make a reference,
// how a value is written (width, plus sign, leading zeros or spaces,
// negative values), the "." that ends one, double-byte characters passed
// over whole, and references that stay as they are written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/close_request.h"
#include "platform/text.h"
#include "play/text_displays/variable_references.h"

namespace play {
namespace {

TEST(VariableReferences, ExpandEveryRule) {
  std::vector<int32_t> common(1000, 0);
  std::vector<int32_t> stage(1000, 0);
  common[1] = 7;
  common[2] = -42;
  common[3] = 0;
  common[12] = 1234;
  common[999] = 99;
  stage[1] = 5;
  stage[5] = -3;
  struct Row {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Row rows[] = {
      {"a common variable", "HP #C1", "HP 7"},
      {"lower case and the letter after the number", "#1c!", "7!"},
      {"a stage variable", "#S1", "5"},
      {"both letters: the common variable", "#S1C", "7"},
      {"a number of several digits", "#C12", "1234"},
      {"a negative value", "#C2", "-42"},
      {"zero", "#C3", "0"},
      {"width pads with spaces", "[#C1_3]", "[  7]"},
      {"width with Z pads with zeros", "[#C1_3Z]", "[007]"},
      {"zero with a width keeps its last digit", "#C3_3", "  0"},
      {"the last width digit counts", "#C1_52", " 7"},
      {"a width below the digits cuts nothing", "#C12_2", "1234"},
      {"P puts a plus in front", "#C1_P", "+7"},
      {"P with zero", "#C3_p", "+0"},
      {"P does not touch a negative value", "#C2_P", "-42"},
      {"the sign stands before the spaces", "#S5_4", "-   3"},
      {"the sign stands before the zeros", "#S5_4zP", "-0003"},
      {"a dot ends the reference and goes with it", "#C1.5", "75"},
      {"only one dot goes", "#C1..", "7."},
      {"the scan goes on after a reference", "#C1/#C12 #S1", "7/1234 5"},
      {"the highest number", "#C999", "99"},
      {"no letter: unchanged", "#1_3 left", "#1_3 left"},
      {"no number: unchanged", "#C_3.", "#C_3."},
      {"number 0: unchanged", "#C0", "#C0"},
      {"number past 1000: unchanged", "#C1001.", "#C1001."},
      {"a huge number: unchanged", "#C99999999999999999999", "#C99999999999999999999"},
      {"a lone hash", "# #", "# #"},
      {"a hash at the end", "x#", "x#"},
      {"a letter after the underscore ends it", "#C1_3S", "  7S"},
      {"an underscore after the format ends it", "#C1_2_", " 7_"},
      {"double-byte characters around it", platform::Sjis("残り#C1機"), platform::Sjis("残り7機")},
      // "ソ" is 0x83 0x5C and "ム" 0x83 0x80: trail bytes that are not references.
      {"a double-byte character whose trail byte looks like text", platform::Sjis("ム#C1ソ"), platform::Sjis("ム7ソ")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExpandVariableReferences(row.text, common, stage), row.shown);
  }
}

TEST(VariableReferences, ALeadByteWithoutItsTrailIsOneCharacter) {
  // A lead byte with a "#" after it is no pair: the "#" starts a reference.
  // A valid pair whose trail byte is a letter ("ア" = 0x83 0x41) is passed
  // over whole.
  const std::vector<int32_t> common = {0, 3};
  EXPECT_EQ(ExpandVariableReferences("\x83\x41#C1", common, {}), "\x83\x41" "3");
  EXPECT_EQ(ExpandVariableReferences("\x83#C1", common, {}), "\x83" "3");
}

TEST(VariableReferences, ANumberPastTheListIsReportedAndReadsTheFirstVariable) {
  platform::ResetCloseRequestCount();
  const std::vector<int32_t> common = {11, 22};
  EXPECT_EQ(ExpandVariableReferences("#C1000", common, {}), "11");
  EXPECT_EQ(ExpandVariableReferences("#S3", common, {}), "0") << "an empty list reads 0";
  EXPECT_EQ(platform::CloseRequestCount(), 2) << "each bad number asks the program to close";
  platform::ResetCloseRequestCount();
}

}  // namespace
}  // namespace play
