#pragma once
// The motion part of a sub-step, per kind of character, in the order the
// stage steps them: block characters first, then hero 1, then the others.
// The flows have run before (the caller fires "常時" and steps them); these
// move the character and resolve it against the blocks, the screen edges
// and the block characters.

#include <cstdint>

namespace play {

struct Character;
struct GameWorld;

// The start of a sub-step: the velocities commands asked for last only one
// sub-step (scroll-carried characters start at the scroll speed), the
// squeeze grace counts down, friction is on and the pushed flags clear.
void BeginSubStep(GameWorld& world, Character& c);

// The velocities a sub-step starts with: `moveX` (and `moveY` of a flyer)
// 0, or the moving scroll speeds for a character carried by the scroll. A
// walker keeps its `moveY`, which carries gravity.
void StartVelocities(Character& c, double scrollX, double scrollY);

// What became of a character in its motion.
enum class MotionEnd : uint8_t { Lives, Dies, Removed };

// How hero 1's motion killed it: the log line of the test ("Dead 1" …
// "Dead 9", "Dead SP"; null while it lives) and whether it was squeezed.
struct HeroDeath {
  const char* log = nullptr;
  bool squeezed = false;
  explicit operator bool() const { return log != nullptr; }
};

// Hero 1's motion from the floor effect to the knock-back decay.
HeroDeath StepHeroMotion(GameWorld& world, Character& hero);
MotionEnd StepBlockCharacterMotion(GameWorld& world, Character& c);
MotionEnd StepCharacterMotion(GameWorld& world, Character& c);

}  // namespace play
