#pragma once
// What the code of "コードの実行" reads and writes: variables, the statuses
// of the characters it names and those of the game. The evaluator knows the
// language; the stage answers for the objects (and tests answer with a
// plain table).

#include <cstdint>

namespace play {

// The object part of a token ("my.hp": "my").
enum class CodeObject : int8_t {
  kMy = 0,  // the character running the code
  kTarget1,
  kTarget2,
  kTarget3,
  kTarget4,
  kHero1,
  kGame,  // "sys": no character
};

enum class CodeCharaMember : int8_t {
  kVariable = 0,  // "v1" … "v8", with the variable's number
  kHp,
  kSp,
  kMaxHp,
  kMaxSp,
  kCharaId,
  kZ,
  kMark,
  kSight,
  kTacklePower,
  kTackleImpact,
  kDefence,
  kImpactResist,
  kStopEase,
  kScore,
};

enum class CodeGameMember : int8_t {
  kTime = 0,
  kScrollX,
  kScrollY,
  kScore,
  kLives,
};

enum class CodeVariableScope : int8_t { kCommon = 0, kStage = 1 };

class CodeObjects {
 public:
  virtual ~CodeObjects() = default;
  // Whether a character object names a character now (an empty target slot
  // does not).
  virtual bool Present(CodeObject object) = 0;
  // Where a common or stage variable lives. An index outside its list is
  // reported as a bad access and variable 0 is handed out.
  virtual int32_t& Variable(CodeVariableScope scope, long long index) = 0;
  // A status of a present character; `variable` is the number of a "v" member.
  virtual int32_t ReadChara(CodeObject object, CodeCharaMember member, int32_t variable) = 0;
  // Stores a value already brought into the member's range, with what the
  // change sets off on the stage.
  virtual void WriteChara(CodeObject object, CodeCharaMember member, int32_t variable, int32_t value) = 0;
  virtual int32_t ReadGame(CodeGameMember member) = 0;
  virtual void WriteGame(CodeGameMember member, int32_t value) = 0;
  // The game's random source: 0 … 32767.
  virtual int32_t NextRandom() = 0;
};

}  // namespace play
