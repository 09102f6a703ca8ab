/*
 * Evaluates a text of arithmetic and assignments against game values, which it reaches through
 * CodeObjects. Evaluate replaces parenthesised parts and rand calls by their decimal results,
 * recursing for the inside, until the text is flat. Reduce then splits that text at spaces, turns
 * the tokens into operands and applies the operators level by level. An operator is recognised
 * only as a token of its own, so it needs spaces around it. The first failure fills in the result
 * and ends the evaluation through a chain of false returns.
 */
#include "play/code/code_evaluator.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/parse_decimal.h"
#include "platform/text.h"

namespace play {
namespace {

struct Range {
  int32_t min;
  int32_t max;
};

constexpr Range kVariableRange{-999999, 999999};

struct ObjectName {
  std::string_view name;
  CodeObject object;
};

constexpr std::array<ObjectName, 7> kObjects{{
    {"my", CodeObject::kMy},
    {"tg", CodeObject::kTarget1},
    {"tg1", CodeObject::kTarget1},
    {"tg2", CodeObject::kTarget2},
    {"tg3", CodeObject::kTarget3},
    {"tg4", CodeObject::kTarget4},
    {"pl", CodeObject::kHero1},
}};
constexpr std::string_view kGameObject = "sys";

// A character member: its name, the range an assignment is brought into and
// the width it is stored with. HP and SP end at the character's maximum.
struct CharaMemberName {
  std::string_view name;
  CodeCharaMember member;
  int32_t variable;
  Range range;
  int8_t bits;
};

// The 0 maximum of hp and sp is a filler: Assign replaces it with the character's kMaxHp or kMaxSp
// at the moment of the assignment.
constexpr std::array<CharaMemberName, 22> kCharaMembers{{
    {"v1", CodeCharaMember::kVariable, 1, kVariableRange, 32},
    {"v2", CodeCharaMember::kVariable, 2, kVariableRange, 32},
    {"v3", CodeCharaMember::kVariable, 3, kVariableRange, 32},
    {"v4", CodeCharaMember::kVariable, 4, kVariableRange, 32},
    {"v5", CodeCharaMember::kVariable, 5, kVariableRange, 32},
    {"v6", CodeCharaMember::kVariable, 6, kVariableRange, 32},
    {"v7", CodeCharaMember::kVariable, 7, kVariableRange, 32},
    {"v8", CodeCharaMember::kVariable, 8, kVariableRange, 32},
    {"hp", CodeCharaMember::kHp, 0, {0, 0}, 32},
    {"sp", CodeCharaMember::kSp, 0, {0, 0}, 32},
    {"mhp", CodeCharaMember::kMaxHp, 0, {1, 999999}, 32},
    {"msp", CodeCharaMember::kMaxSp, 0, {1, 999999}, 32},
    {"cid", CodeCharaMember::kCharaId, 0, {0, 99}, 8},
    {"z", CodeCharaMember::kZ, 0, {0, 7}, 8},
    {"mark", CodeCharaMember::kMark, 0, {0, 119}, 16},
    {"sight", CodeCharaMember::kSight, 0, {0, 40}, 8},
    {"power", CodeCharaMember::kTacklePower, 0, kVariableRange, 32},
    {"imp", CodeCharaMember::kTackleImpact, 0, {-20, 20}, 8},
    {"def", CodeCharaMember::kDefence, 0, {0, 999999}, 32},
    {"impd", CodeCharaMember::kImpactResist, 0, {0, 20}, 8},
    {"stop", CodeCharaMember::kStopEase, 0, {0, 200}, 16},
    {"getsc", CodeCharaMember::kScore, 0, kVariableRange, 32},
}};

struct GameMemberName {
  std::string_view name;
  CodeGameMember member;
  Range range;
};

constexpr std::array<GameMemberName, 5> kGameMembers{{
    {"time", CodeGameMember::kTime, {0, 999}},
    {"scrlx", CodeGameMember::kScrollX, {-480, 480}},
    {"scrly", CodeGameMember::kScrollY, {-480, 480}},
    {"score", CodeGameMember::kScore, {0, 999999}},
    {"life", CodeGameMember::kLives, {0, 99}},
}};

// Exact, case-sensitive match. The pointer leads into a static table, so an Operand may keep it;
// null means the name is unknown.
template <class Table>
auto Find(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

enum class OperandKind : uint8_t { kConstant, kVariable, kCharaMember, kGameMember, kOperator };

// One token of the flat text during the reduction. Variables and members
// keep where they were read from, so that "=" can store into them.
struct Operand {
  OperandKind kind = OperandKind::kConstant;
  int32_t value = 0;
  char op = 0;
  // Has to stay valid until the reduction ends, because Assign writes through it only after all
  // tokens have been converted.
  int32_t* variable = nullptr;
  CodeObject object = CodeObject::kMy;
  const CharaMemberName* chara = nullptr;
  const GameMemberName* game = nullptr;
};

int OperatorLevel(char op) {
  switch (op) {
    case '*':
    case '/':
    case '%': return 0;
    case '+':
    case '-': return 1;
    default: return 2;  // "="
  }
}

// Only a single character counts, so "-" is an operator while "-5" goes on to be read as a number.
bool IsOperator(std::string_view token) {
  return token.size() == 1 && std::string_view("*/%+-=").find(token[0]) != std::string_view::npos;
}

// The ")" that closes the "(" at `open`, or npos.
size_t MatchingClose(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// Assign clamps first and the ranges in the tables fit their widths, so the cast changes no value
// now. A range up to 200 kept in 8 bits would turn 200 into -56.
int32_t StoredWidth(int32_t v, int8_t bits) {
  if (bits == 8) return static_cast<int8_t>(v);
  if (bits == 16) return static_cast<int16_t>(v);
  return v;
}

class Evaluator {
 public:
  Evaluator(CodeObjects& objects, CodeOptions options) : objects_(objects), options_(options) {}

  // Rewrites the parenthesised parts and calls of `text`, then reduces it.
  // False when the evaluation stopped (`result` says why).
  bool Evaluate(std::string text, int depth, int32_t& value);

  CodeResult result;

 private:
  bool Call(std::string& text, size_t nameStart, size_t open, int depth);
  bool Reduce(const std::string& flat, int32_t& value);
  bool Convert(std::string_view token, bool first, Operand& out);
  bool Operate(const Operand& left, char op, const Operand& right, const std::string& flat, int32_t& out);
  bool Assign(const Operand& target, int32_t v, int32_t& out);

  bool Fail(std::string message) {
    result.outcome = CodeOutcome::kError;
    result.message = std::move(message);
    return false;
  }
  bool Stop() {
    result.outcome = CodeOutcome::kStopped;
    return false;
  }
  bool MissingOperand(long long index, size_t count) {
    result.outcome = CodeOutcome::kMissingOperand;
    result.badIndex = index;
    result.operandCount = count;
    return false;
  }

  CodeObjects& objects_;
  CodeOptions options_;
};

bool Evaluator::Evaluate(std::string text, int depth, int32_t& value) {
  // The outermost call has depth 0; each parenthesised part or rand argument adds one, which
  // bounds the recursion.
  if (depth > kCodeMostNesting) return Fail(platform::Sjis("括弧の入れ子が深すぎます！"));
  // Start of the token that i is in. A "(" found right there opens a group; one found later has a
  // name touching it.
  size_t tokenStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      tokenStart = ++i;
      continue;
    }
    if (text[i] != '(') {
      ++i;
      continue;
    }
    const size_t close = MatchingClose(text, i);
    if (close == std::string::npos) return Fail(platform::Sjis("\")\"が見つかりません！"));
    if (i == tokenStart) {
      int32_t inner = 0;
      if (!Evaluate(text.substr(i + 1, close - i - 1), depth + 1, inner)) return false;
      // The result goes back in as text: "2 * (3 + 4)" becomes "2 * 7". It is then a plain
      // constant, so a name in parentheses cannot be the target of "=".
      text.replace(i, close - i + 1, std::to_string(inner));
      i = tokenStart;
      continue;
    }
    if (std::string_view(text).substr(tokenStart, i - tokenStart) != "rand") {
      ++i;  // not a function: the "(" is part of the token
      continue;
    }
    if (!Call(text, tokenStart, i, depth)) return false;
    i = tokenStart;
  }
  return Reduce(text, value);
}

// "rand( a , b )": replaces the call from its name to its ")" by the value.
bool Evaluator::Call(std::string& text, size_t nameStart, size_t open, int depth) {
  const std::string name = text.substr(nameStart, open - nameStart);
  std::vector<int32_t> args;
  size_t argStart = open + 1;
  int nesting = 0;
  size_t i = argStart;
  // Splits at commas outside inner parentheses and leaves those to Evaluate: "rand(1,(2 + 3))"
  // gives the arguments "1" and "(2 + 3)".
  for (;; ++i) {
    if (i >= text.size()) {
      return Fail(platform::Sjis("関数 ") + name + platform::Sjis(" で\")\"が見つかりません！"));
    }
    const char c = text[i];
    if (c == '(') {
      ++nesting;
      continue;
    }
    if (nesting > 0) {
      if (c == ')') --nesting;
      continue;
    }
    if (c != ',' && c != ')') continue;
    int32_t arg = 0;
    if (!Evaluate(text.substr(argStart, i - argStart), depth + 1, arg)) return false;
    args.push_back(arg);
    argStart = i + 1;
    if (c == ')') break;
  }
  // An empty argument counts as 0, so "rand(,6)" has two arguments, while "rand()" has one and
  // fails.
  if (args.size() != 2) return Fail(platform::Sjis("関数 ") + name + platform::Sjis(" の引数が不正です！"));
  // The bounds may come in either order. For "rand(6,1)" low is 1 and the span is 6, so a random
  // number of 20 gives 1 + 20 % 6 = 3. In 64 bits even the span of the widest bounds cannot
  // overflow.
  const int64_t low = std::min(args[0], args[1]);
  const int64_t high = std::max(args[0], args[1]);
  const int64_t drawn = low + objects_.NextRandom() % (high - low + 1);
  text.replace(nameStart, i - nameStart + 1, std::to_string(drawn));
  return true;
}

// Reads the token's value at once. It tries operator, variable, character member and game member
// in that order and leaves the rest to ParseDecimal as a constant.
bool Evaluator::Convert(std::string_view token, bool first, Operand& out) {
  if (IsOperator(token)) {
    out.kind = OperandKind::kOperator;
    out.op = token[0];
    return true;
  }
  CodeObject object = CodeObject::kMy;
  std::string_view member = token;
  // Without a dot the object is kMy. An unknown name before the dot is an error only in the first
  // token; in later ones the object stays kMy and the part after the dot is used.
  if (const size_t dot = token.find('.'); dot != std::string_view::npos) {
    const std::string_view name = token.substr(0, dot);
    member = token.substr(dot + 1);
    if (name == kGameObject) {
      object = CodeObject::kGame;
    } else if (const ObjectName* known = Find(kObjects, name)) {
      object = known->object;
    } else if (first) {
      return Fail(platform::Sjis("オブジェクト \"") + std::string(name) + platform::Sjis(".\" が認識できません！"));
    }
  }
  // Applies to constants and variables too: unless it is an operator or names "sys", a token stops
  // the evaluation when its object is absent.
  if (object != CodeObject::kGame && !objects_.Present(object)) return Stop();
  out.object = object;

  // Variables belong to no object: after the presence check, "tg.C5" and "C5" mean the same one.
  // No member name starts with a capital, so none is hidden by this test.
  if (!member.empty() && (member[0] == 'C' || member[0] == 'S')) {
    const CodeVariableScope scope = member[0] == 'C' ? CodeVariableScope::kCommon : CodeVariableScope::kStage;
    out.kind = OperandKind::kVariable;
    out.variable = &objects_.Variable(scope, platform::ParseDecimal(member.substr(1)));
    out.value = *out.variable;
    return true;
  }
  if (const CharaMemberName* chara = Find(kCharaMembers, member)) {
    // The game has no character whose status could be read.
    if (object == CodeObject::kGame) return Fail(platform::Sjis("オブジェクトの設定エラー!"));
    out.kind = OperandKind::kCharaMember;
    out.chara = chara;
    out.value = objects_.ReadChara(object, chara->member, chara->variable);
    return true;
  }
  if (const GameMemberName* game = Find(kGameMembers, member)) {
    out.kind = OperandKind::kGameMember;
    out.game = game;
    out.value = objects_.ReadGame(game->member);
    return true;
  }
  out.kind = OperandKind::kConstant;
  out.value = platform::ParseDecimal(member);
  return true;
}

bool Evaluator::Reduce(const std::string& flat, int32_t& value) {
  std::vector<Operand> operands;
  size_t start = 0;
  while (start < flat.size()) {
    size_t end = flat.find(' ', start);
    if (end == std::string::npos) end = flat.size();
    if (end > start) {
      Operand operand;
      // All tokens are read before the first operator runs, so an assignment in this flat text
      // does not change operands already read from the same variable.
      if (!Convert(std::string_view(flat).substr(start, end - start), operands.empty(), operand)) return false;
      operands.push_back(operand);
    }
    start = end + 1;
  }

  // Without an operator the text stands for its one operand ("rand(1,6)"
  // reads its arguments so); an empty text is 0.
  value = operands.empty() ? 0 : operands.front().value;
  // Each round takes the leftmost operator of the level: "2 + 3 * 4" goes to "2 + 12" and then to
  // 14.
  for (int level = 0; level <= 2; ++level) {
    for (;;) {
      const auto op = std::find_if(operands.begin(), operands.end(), [level](const Operand& o) {
        return o.kind == OperandKind::kOperator && OperatorLevel(o.op) == level;
      });
      if (op == operands.end()) break;
      const size_t at = static_cast<size_t>(op - operands.begin());
      // Index -1 means the operator has nothing to its left. At the other end, "1 +" reports index
      // 2 with a count of 2. The count covers operators too, as left by the operations already
      // done.
      if (at == 0) return MissingOperand(-1, operands.size());
      if (at + 1 >= operands.size()) return MissingOperand(static_cast<long long>(at + 1), operands.size());
      int32_t computed = 0;
      if (!Operate(operands[at - 1], op->op, operands[at + 1], flat, computed)) return false;
      value = computed;
      operands[at - 1] = Operand{OperandKind::kConstant, computed};
      // Normally the operator and its right operand go. With rightOperandStays only the operator
      // goes: "10 - 4 - 3" becomes 6, 4, "-", 3, the next round computes 4 - 3, and the value ends
      // as 1 instead of 3.
      const auto eraseEnd =
          operands.begin() + static_cast<std::ptrdiff_t>(options_.rightOperandStays ? at + 1 : at + 2);
      operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(at), eraseEnd);
    }
  }
  return true;
}

bool Evaluator::Operate(const Operand& left, char op, const Operand& right, const std::string& flat, int32_t& out) {
  const int64_t l = left.value;
  const int64_t r = right.value;
  switch (op) {
    case '+': out = Wrap(l + r); return true;
    case '-': out = Wrap(l - r); return true;
    case '*': out = Wrap(l * r); return true;
    case '/':
    case '%':
      if (r == 0) return Fail(platform::Sjis("0除算が行われました！(") + flat + ")");
      // In 64 bits the lowest value divided by -1 wraps instead of trapping.
      out = Wrap(op == '/' ? l / r : l % r);
      return true;
    default: return Assign(left, right.value, out);
  }
}

// Hands back what was stored, not what was asked for, and that becomes the value of the "=": "z =
// 12" stores 7 and yields 7. A constant as target fails before anything is written.
bool Evaluator::Assign(const Operand& target, int32_t v, int32_t& out) {
  Range range = kVariableRange;
  int8_t bits = 32;
  switch (target.kind) {
    case OperandKind::kVariable: break;
    case OperandKind::kCharaMember:
      range = target.chara->range;
      bits = target.chara->bits;
      if (target.chara->member == CodeCharaMember::kHp) {
        range.max = objects_.ReadChara(target.object, CodeCharaMember::kMaxHp, 0);
      } else if (target.chara->member == CodeCharaMember::kSp) {
        range.max = objects_.ReadChara(target.object, CodeCharaMember::kMaxSp, 0);
      }
      break;
    case OperandKind::kGameMember: range = target.game->range; break;
    default: return Fail(platform::Sjis("代入先が不正です！"));
  }
  // The lower end wins over a maximum below it (an HP never goes negative).
  out = StoredWidth(std::max(std::min(v, range.max), range.min), bits);
  // The first switch has turned away constants and operators, so the default here can only be a
  // game member.
  switch (target.kind) {
    case OperandKind::kVariable: *target.variable = out; break;
    case OperandKind::kCharaMember:
      objects_.WriteChara(target.object, target.chara->member, target.chara->variable, out);
      break;
    default: objects_.WriteGame(target.game->member, out); break;
  }
  return true;
}

}  // namespace

// The value is copied over only on success. Writes made before a failure are not undone: in "(C1 =
// 5) / 0" the variable keeps 5 although the evaluation fails.
CodeResult EvaluateCode(std::string_view text, CodeObjects& objects, CodeOptions options) {
  Evaluator evaluator(objects, options);
  int32_t value = 0;
  if (evaluator.Evaluate(std::string(text), 0, value)) evaluator.result.value = value;
  return evaluator.result;
}

}  // namespace play
