#pragma once
// The observable state of a stage after a frame of play, as one JSON object
// (a line of --trace-state) and its 64-bit hash (--state-hash). Runs are
// compared by these, across builds and compilers, so the keys and the number
// forms never change: doubles in their shortest round-trip form, integers as
// integers, flags as 0/1, a field a frame does not have left out.

#include <cstdint>
#include <string>

namespace play {

struct GameWorld;
class Simulation;

// The frame's JSON object without the "hash" key.
std::string StateJsonBody(const GameWorld& world, const Simulation& simulation);
// FNV-1a (64 bits) of the body's bytes.
uint64_t StateHashOf(const std::string& body);
// The body with "hash" (16 lower-case hex digits) as its last key.
std::string StateJsonLine(const std::string& body, uint64_t hash);
std::string HashText(uint64_t hash);

}  // namespace play
