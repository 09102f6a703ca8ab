// The code language: what each statement leaves in the variables and
// statuses, its value, and the error it reports.
#include "play/code/code_evaluator.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "platform/text.h"

namespace play {
namespace {

// Key and GameKey index these three tables with enumerator values, so their order must match
// CodeCharaMember, CodeObject and CodeGameMember; a misplaced entry would silently reach another
// value. Entry 0, "v", is the prefix of the numbered variables.
constexpr std::string_view kCharaMemberNames[] = {"v",     "hp",    "sp",  "mhp", "msp",  "cid",  "z",    "mark",
                                                  "sight", "power", "imp", "def", "impd", "stop", "getsc"};
constexpr std::string_view kObjectNames[] = {"my", "tg1", "tg2", "tg3", "tg4", "pl"};
constexpr std::string_view kGameMemberNames[] = {"time", "scrlx", "scrly", "score", "life"};
constexpr int kVariables = 10;

// Every value the code can reach, by the name the code gives it ("C1",
// "S3", "my.hp", "tg1.v2", "sys.time"); a list index outside 0..9 reaches
// variable 0, as the guarded access does.
class TableObjects : public CodeObjects {
 public:
  // One map for all state lets Check compare everything at once. After the constructor, access
  // goes through at(), which throws on an unknown name where operator[] would add it.
  std::map<std::string, int32_t> values;
  // tg2 has values in the table like the others, so code that stops on it does so because of
  // Present and not for lack of an entry.
  std::set<CodeObject> absent{CodeObject::kTarget2};

  TableObjects() {
    for (int i = 0; i < kVariables; ++i) values["C" + std::to_string(i)] = values["S" + std::to_string(i)] = 0;
    for (std::string_view object : kObjectNames) {
      const std::string o(object);
      for (int i = 1; i <= 8; ++i) values[o + ".v" + std::to_string(i)] = 0;
      for (size_t m = 1; m < std::size(kCharaMemberNames); ++m) values[o + "." + std::string(kCharaMemberNames[m])] = 0;
      values[o + ".hp"] = 10;
      values[o + ".mhp"] = 20;
      values[o + ".sp"] = 5;
      values[o + ".msp"] = 10;
    }
    for (std::string_view member : kGameMemberNames) values["sys." + std::string(member)] = 0;
    values["sys.time"] = 300;
    values["sys.life"] = 3;
  }

  bool Present(CodeObject object) override { return absent.count(object) == 0; }
  // The reference is how a variable gets assigned, as there is no write call for it. Index 99 ends
  // up at variable 0, so C99 = 4 changes C0.
  int32_t& Variable(CodeVariableScope scope, long long index) override {
    if (index < 0 || index >= kVariables) index = 0;
    return values.at((scope == CodeVariableScope::kCommon ? "C" : "S") + std::to_string(index));
  }
  int32_t ReadChara(CodeObject object, CodeCharaMember member, int32_t variable) override {
    return values.at(Key(object, member, variable));
  }
  void WriteChara(CodeObject object, CodeCharaMember member, int32_t variable, int32_t value) override {
    values.at(Key(object, member, variable)) = value;
  }
  int32_t ReadGame(CodeGameMember member) override { return values.at(GameKey(member)); }
  void WriteGame(CodeGameMember member, int32_t value) override { values.at(GameKey(member)) = value; }
  int32_t NextRandom() override { return platform::NextRandom(); }

 private:
  static std::string Key(CodeObject object, CodeCharaMember member, int32_t variable) {
    std::string key = std::string(kObjectNames[static_cast<size_t>(object)]) + "." +
                      std::string(kCharaMemberNames[static_cast<size_t>(member)]);
    // The number is appended for the numbered variables alone: object 1 with variable 2 gives
    // "tg1.v2", while "tg1.hp" ignores it.
    if (member == CodeCharaMember::kVariable) key += std::to_string(variable);
    return key;
  }
  static std::string GameKey(CodeGameMember member) {
    return "sys." + std::string(kGameMemberNames[static_cast<size_t>(member)]);
  }
};

using Values = std::vector<std::pair<std::string, int32_t>>;

struct Row {
  std::string code;
  Values before;
  Values changed;  // every value that differs afterwards
  std::optional<int32_t> value;
  CodeOutcome outcome = CodeOutcome::kDone;
  const char* message = "";  // the error box's text, UTF-8 here
  // With it set, the next operator of a chain starts from the untouched right operand instead of
  // the last result. C1 = C2 = 3 with C2 at 9 assigns 9 to C1, then 3 to C2; without it the second
  // = finds the plain value 9 on its left and is an error.
  bool rightOperandStays = false;
};

std::string Nested(int depth, const std::string& inner) {
  return std::string(static_cast<size_t>(depth), '(') + inner + std::string(static_cast<size_t>(depth), ')');
}

void Check(const Row& row) {
  SCOPED_TRACE(row.code);
  TableObjects objects;
  for (const auto& [name, v] : row.before) objects.values.at(name) = v;
  // Copied after the starting values are in, so a row lists only what the code changes. The
  // comparison at the end covers the whole table, so a stray write fails the row, after an error
  // too.
  std::map<std::string, int32_t> expected = objects.values;
  for (const auto& [name, v] : row.changed) expected.at(name) = v;
  // Seeded for each row, so that its draws do not depend on the rows before it.
  platform::SeedRandom(1);  // draws 41, 18467, 6334, …

  // The evaluator takes Shift-JIS text while the rows are UTF-8, so the code is converted here and
  // the expected message likewise.
  const CodeResult result = EvaluateCode(platform::Sjis(row.code), objects, {row.rightOperandStays});

  EXPECT_EQ(result.outcome, row.outcome);
  EXPECT_EQ(result.message, platform::Sjis(row.message));
  if (row.value) {
    EXPECT_EQ(result.value, *row.value);
  }
  EXPECT_EQ(objects.values, expected);
}

TEST(CodeEvaluatorTest, OperatorsAndPrecedence) {
  // Equal ranks run left to right: 7 % 4 * 2 is 3 * 2 = 6. Arithmetic wraps at 32 bits, and those
  // rows divide by 10000 because the variables' limit of 999999 would hide the result: 2147483647
  // + 1 becomes -2147483648, which divided and cut toward zero is -214748. The remainder by -1 is
  // 0, C1's starting value, so no change is listed.
  const Row rows[] = {
      {"C1 = 2 + 3 * 4", {}, {{"C1", 14}}, 14},
      {"C1 = 2 * 3 + 4 * 5", {}, {{"C1", 26}}, 26},
      {"C1 = 10 - 4 - 3", {}, {{"C1", 3}}},
      {"C1 = 100 / 10 / 5", {}, {{"C1", 2}}},
      {"C1 = 7 % 4 * 2", {}, {{"C1", 6}}},
      {"C1 = 1 + 2 + 3", {}, {{"C1", 6}}, 6},
      {"C1 = 1 + 2 + 3", {}, {{"C1", 3}}, 3, CodeOutcome::kDone, "", true},
      {"C1 = 8 - 2 * 3", {}, {{"C1", 2}}, 2, CodeOutcome::kDone, "", true},  // 2 * 3, then 8 - 6
      {"C1 = C2 = 3", {{"C2", 9}}, {{"C1", 9}, {"C2", 3}}, 3, CodeOutcome::kDone, "", true},
      {"C1 = ( 2 + 3 ) * 4", {}, {{"C1", 20}}},
      {"C1 = ( C2 = 3 )", {}, {{"C1", 3}, {"C2", 3}}},
      {"C1 = ((2))", {}, {{"C1", 2}}},
      {"C1 = ( 1 + ( 2 * ( 3 + 4 ) ) ) - 5", {}, {{"C1", 10}}},
      {"S3 = 7 / 2", {}, {{"S3", 3}}},
      {"S3 = -7 / 2", {}, {{"S3", -3}}},
      {"S3 = -7 % 2", {}, {{"S3", -1}}},
      {"S3 = 7 % -2", {}, {{"S3", 1}}},
      {"C1 = ( 2147483647 + 1 ) / 10000", {}, {{"C1", -214748}}},
      {"C1 = ( 65536 * 65536 ) + 5", {}, {{"C1", 5}}},
      {"C1 = ( -2147483648 - 1 ) / 10000", {}, {{"C1", 214748}}},
      {"C1 = ( -2147483648 / -1 ) / 10000", {}, {{"C1", -214748}}},
      {"C1 = -2147483648 % -1", {}, {}},
      {"1 + 2", {}, {}, 3},
      {"", {}, {}, 0},
      {"C1", {{"C1", 5}}, {}, 5},
      {"( C1 )", {{"C1", 5}}, {}, 5},
  };
  for (const Row& row : rows) Check(row);
}

TEST(CodeEvaluatorTest, TokensAndConstants) {
  // A token that starts like a number is read as far as its digits go: 12abc gives 12, and abc
  // gives 0. Rows that expect a written 0 start C1 at 8, so that an assignment that never happened
  // would show.
  const Row rows[] = {
      {"C1 = C1 + 1", {{"C1", 4}}, {{"C1", 5}}},
      {"C1=C1+1", {{"C1", 4}}, {}, 4},  // one token, read as C1: nothing changes
      {"C1    =  5 ", {}, {{"C1", 5}}},
      {"C1 =\t5", {}, {}, 0},         // a tab belongs to its token
      {"C1 = 5\n", {}, {{"C1", 5}}},  // "5\n" reads 5
      {"C1 = 12abc", {}, {{"C1", 12}}},
      {"C1 = abc", {{"C1", 8}}, {{"C1", 0}}},
      {"C1 = +7", {}, {{"C1", 7}}},
      {"C1 = 2(3)", {}, {{"C1", 2}}},            // not a function: the token reads 2
      {"C1 = (2+3)", {{"C1", 8}}, {{"C1", 2}}},  // the inner text is one token, read as 2
      {"C1 = myrand(1,6)", {{"C1", 8}}, {{"C1", 0}}},
      {"C1 = " + Nested(150, "7"), {}, {{"C1", 7}}},
  };
  for (const Row& row : rows) Check(row);
}

TEST(CodeEvaluatorTest, VariablesAndStatusesAreClampedIntoTheirRanges) {
  // The clamped value is also the value of the expression, as the rows with 999999 and 20 check.
  // Where a clamp ends at 0, as in my.z = -1, the value starts above 0, or a skipped write would
  // pass. A name without an object belongs to my, and tg means tg1. Game members are reached
  // through character objects too: my.time + sys.life is 300 + 3.
  const Row rows[] = {
      {"S2 = C5", {{"C5", 77}}, {{"S2", 77}}},
      {"C1 = 5000000", {}, {{"C1", 999999}}, 999999},
      {"S1 = -5000000", {}, {{"S1", -999999}}},
      {"C99 = 4", {}, {{"C0", 4}}},
      {"my.C3 = 2", {}, {{"C3", 2}}},
      {"Score = 6", {}, {{"S0", 6}}},  // "S" and the number after it
      {"my.hp = my.hp + 9999999", {}, {{"my.hp", 20}}, 20},
      {"hp = -5", {}, {{"my.hp", 0}}},
      {"my.sp = 100", {}, {{"my.sp", 10}}},
      {"my.mhp = 0", {}, {{"my.mhp", 1}}},
      {"my.msp = 5000000", {}, {{"my.msp", 999999}}},
      {"my.cid = 150", {}, {{"my.cid", 99}}},
      {"my.z = -1", {{"my.z", 3}}, {{"my.z", 0}}},
      {"my.z = 9", {}, {{"my.z", 7}}},
      {"my.mark = 200", {}, {{"my.mark", 119}}},
      {"my.sight = 50", {}, {{"my.sight", 40}}},
      {"my.power = -2000000", {}, {{"my.power", -999999}}},
      {"my.imp = -30", {}, {{"my.imp", -20}}},
      {"my.def = -1", {{"my.def", 5}}, {{"my.def", 0}}},
      {"my.impd = 25", {}, {{"my.impd", 20}}},
      {"my.stop = 300", {}, {{"my.stop", 200}}},
      {"my.getsc = 1234", {}, {{"my.getsc", 1234}}},
      {"v3 = 42", {}, {{"my.v3", 42}}},
      {"my.v8 = 1000000", {}, {{"my.v8", 999999}}},
      {"tg.hp = 3", {}, {{"tg1.hp", 3}}},
      {"tg1.v1 = pl.hp * 2", {{"pl.hp", 15}}, {{"tg1.v1", 30}}},
      {"tg4.sp = tg3.msp", {{"tg3.msp", 7}}, {{"tg4.sp", 7}}},
      {"C1 = zz.hp", {{"my.hp", 13}}, {{"C1", 13}}},  // a later token's unknown object is "my"
      {"sys.time = 1500", {}, {{"sys.time", 999}}},
      {"sys.scrlx = -999", {}, {{"sys.scrlx", -480}}},
      {"pl.scrly = 500", {}, {{"sys.scrly", 480}}},
      {"sys.score = -5", {{"sys.score", 9}}, {{"sys.score", 0}}},
      {"sys.life = 120", {}, {{"sys.life", 99}}},
      {"C1 = my.time + sys.life", {}, {{"C1", 303}}},
  };
  for (const Row& row : rows) Check(row);
}

// The bounds may come in either order. From -3 to 3 there are 7 values, so the result is -3 + 41 %
// 7 = 3. The full int32_t range has 2^32 values, too many for a 32-bit count, and still gives its
// low bound plus 41. Arguments are evaluated before their number is checked, so C2 = 4 stays
// although the call fails.
TEST(CodeEvaluatorTest, RandDrawsFromTheGameRandomSource) {
  // After seed 1 the draws are 41, 18467, 6334.
  const Row rows[] = {
      {"C1 = rand(1,6)", {}, {{"C1", 6}}},  // 1 + 41 % 6
      {"C1 = rand(6,1)", {}, {{"C1", 6}}},
      {"C1 = rand(0,32767)", {}, {{"C1", 41}}},
      {"C1 = rand(-3,3)", {}, {{"C1", 3}}},
      {"C1 = rand( 10 , 10 )", {}, {{"C1", 10}}},
      {"C1 = rand(1,6) * 10 + rand(1,100)", {}, {{"C1", 128}}},  // 6 × 10 + (1 + 18467 % 100)
      {"C1 = rand(( 1 + 1 ),rand(2,2))", {}, {{"C1", 2}}},
      {"rand(-2147483648,2147483647)", {}, {}, -2147483648 + 41},
      {"C1 = rand(1)", {}, {}, std::nullopt, CodeOutcome::kError, "関数 rand の引数が不正です！"},
      {"C1 = rand()", {}, {}, std::nullopt, CodeOutcome::kError, "関数 rand の引数が不正です！"},
      {"C1 = rand(C2 = 4,2,3)", {}, {{"C2", 4}}, std::nullopt, CodeOutcome::kError, "関数 rand の引数が不正です！"},
  };
  for (const Row& row : rows) Check(row);
}

TEST(CodeEvaluatorTest, ErrorsStopTheEvaluationAndKeepEarlierAssignments) {
  // Parentheses are worked out first and replaced by their value, which is why the message shows
  // 10 / 0 for ( C2 - C2 ) and why C2 = 4 is already written when the division fails. An absent
  // object stops the code with an empty message, even for tg2.time, though time belongs to the
  // game. An unknown object is an error here, as the code's first token.
  const Row rows[] = {
      {"C1 = ( 1 + 2", {}, {}, std::nullopt, CodeOutcome::kError, "\")\"が見つかりません！"},
      {"C1 = rand(1,2", {}, {}, std::nullopt, CodeOutcome::kError, "\")\"が見つかりません！"},
      {"zz.hp = 1", {}, {}, std::nullopt, CodeOutcome::kError, "オブジェクト \"zz.\" が認識できません！"},
      {"あ.hp = 1", {}, {}, std::nullopt, CodeOutcome::kError, "オブジェクト \"あ.\" が認識できません！"},
      {"5 = 3", {}, {}, std::nullopt, CodeOutcome::kError, "代入先が不正です！"},
      {"my.v9 = 3", {}, {}, std::nullopt, CodeOutcome::kError, "代入先が不正です！"},
      {"C1 = C2 = 3", {{"C2", 9}}, {{"C1", 9}}, std::nullopt, CodeOutcome::kError, "代入先が不正です！"},
      {"C1 = 10 / ( C2 - C2 )",
       {{"C1", 8}},
       {},
       std::nullopt,
       CodeOutcome::kError,
       "0除算が行われました！(C1 = 10 / 0)"},
      {"C1 = 5 % 0", {}, {}, std::nullopt, CodeOutcome::kError, "0除算が行われました！(C1 = 5 % 0)"},
      {"C1 = ( C2 = 4 ) / 0", {}, {{"C2", 4}}, std::nullopt, CodeOutcome::kError, "0除算が行われました！(C1 = 4 / 0)"},
      {"sys.hp = 1", {}, {}, std::nullopt, CodeOutcome::kError, "オブジェクトの設定エラー!"},
      {"C1 = " + Nested(kCodeMostNesting + 1, "7"),
       {},
       {},
       std::nullopt,
       CodeOutcome::kError,
       "括弧の入れ子が深すぎます！"},
      {"tg2.hp = 1", {}, {}, std::nullopt, CodeOutcome::kStopped},
      {"C1 = tg2.time", {}, {}, std::nullopt, CodeOutcome::kStopped},
      {"C1 = ( C2 = 4 ) + tg2.hp", {}, {{"C2", 4}}, std::nullopt, CodeOutcome::kStopped},
  };
  for (const Row& row : rows) Check(row);
}

TEST(CodeEvaluatorTest, AnOperatorWithoutANeighbourIsABadOperandAccess) {
  struct Case {
    const char* code;
    long long index;
    size_t count;
  };
  // The index counts tokens, operators included: in "C1 = 2 *" the * is token 3, so its right
  // neighbour would be 4, one past the last of 4 tokens. "+ 1" asks for the token before the
  // first, -1.
  const Case cases[] = {{"C1 =", 2, 2}, {"+ 1", -1, 2}, {"C1 = 2 *", 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TableObjects objects;
    const CodeResult result = EvaluateCode(c.code, objects);
    EXPECT_EQ(result.outcome, CodeOutcome::kMissingOperand);
    EXPECT_EQ(result.badIndex, c.index);
    EXPECT_EQ(result.operandCount, c.count);
    // In the last case the * fails before the = is reached, so nothing is assigned there either.
    EXPECT_EQ(objects.values.at("C1"), 0);
  }
}

}  // namespace
}  // namespace play
