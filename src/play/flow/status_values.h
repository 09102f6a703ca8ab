#pragma once
// Reading and writing the statuses that conditions compare, status commands
// change and code reads and assigns:
// a character's statuses, the game's, the subject a flow names, and the
// range each status lives in.

#include <cstdint>

#include "flow/flow_enums.h"

namespace play {

class FlowRuntime;
struct Character;
struct GameWorld;

struct StatusValue {
  bool ok = false;  // the status exists for that subject
  int64_t v = 0;
};

// The character a subject names: 1..4 a target slot (nullptr when empty),
// anything else the character itself. The system subject is handled apart.
Character* SubjectCharacter(Character& self, int32_t subject);

// A character status (`varIndex` picks the character variable of status
// 0); "視界範囲" exists only for heroes.
StatusValue CharStatusOf(FlowRuntime& rt, Character& c, int32_t status, long long varIndex);
// A game status. An infinite count of lives cannot be compared on the left
// side; read as a value it is 0.
StatusValue SystemStatusOf(const GameWorld& w, int32_t status, bool leftSide);
// A status of a subject (a character or the game).
StatusValue SubjectStatus(FlowRuntime& rt, Character& self, int32_t subject, int32_t status, long long varIndex,
                          bool leftSide);

// Stores a character status that is neither HP nor SP (nor anything for an
// unknown number); the character's copy of its definition follows, as the
// drawing and the hits read some of them there.
void WriteCharStatus(FlowRuntime& rt, Character& c, int32_t status, long long varIndex, int32_t v);
// Stores a game status; a scroll speed takes effect on its axis at once, and
// unlimited lives are never changed.
void WriteSystemStatus(GameWorld& w, int32_t status, int32_t v);

// The range of a character status; HP and SP end at the character's maxima.
flow::StatusRange CharStatusRange(const Character& c, int32_t status);
flow::StatusRange SubjectRange(Character& self, int32_t subject, int32_t status);

// A scroll speed in tenths of a dot per frame, as the game status reads it.
int64_t ScrollSpeedTenths(const GameWorld& w, int axis);

}  // namespace play
