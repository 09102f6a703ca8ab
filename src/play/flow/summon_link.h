#pragma once
// How a character stands to the characters of its summons: who summoned it
// (its parent), whom it summoned last, and whether it counts as its parent's
// attack. Characters are named by id (0: none), as they may leave the stage.

#include <cstdint>

namespace play {

struct SummonLink {
  int32_t parent = 0;     // the summoner's id
  int32_t lastChild = 0;  // the id of the last character it summoned
  bool isAttack = false;  // its hits count as the parent's attack
  int32_t attackIndex = 0;  // the selector its hits pass to the attack triggers
};

}  // namespace play
