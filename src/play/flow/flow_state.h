#pragma once
// The flow side of a live character: its own copy of its flows and their
// run states, the target slots, the flow groups and the character variables.

namespace play {

struct CharacterFlows {};

}  // namespace play
