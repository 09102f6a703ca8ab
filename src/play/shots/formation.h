#pragma once
// Where the objects of one formation start and how fast they fly. The shot
// command places each clone's formation with PlaceFormation and launches the
// objects at the positions it returns. Every start position is in map dots,
// truncated to an integer, with the command's launch offset added last.
//
// Angles are degrees; an object at angle α flies at −v · (cos α, sin α), so
// 0° flies left, 90° up, 180° right and 270° down.

#include <array>
#include <cstdint>
#include <vector>

namespace play {

enum Formation : int8_t {
  kFormationLineA = 0,    // "直進A": a line across the direction
  kFormationLineB = 1,    // "直進B": a column on the owner's foot row
  kFormationSpread = 2,   // "拡散": a fan from the launch point
  kFormationThunder = 3,  // "落雷": rows coming in from the screen edge
  kFormationBurst = 4,    // "爆発": a ring of directions from the centre
  kFormationEncircle = 5, // "包囲": a ring around the aim subject, flying inwards
};

// The eight launch directions, in the order of their angles (45° apart).
enum class LaunchDir : int8_t { Left, UpLeft, Up, UpRight, Right, DownRight, Down, DownLeft };

double AngleOf(LaunchDir dir);

struct FormationBox {
  double left = 0;
  double top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct FormationInput {
  int8_t formation = kFormationLineA;
  int32_t count = 1;                   // objects of the formation (per row for "落雷")
  std::array<int16_t, 3> param{};      // the formation's parameters
  LaunchDir dir = LaunchDir::Right;
  double speed = 0;                    // the clone's speed, dots per frame
  FormationBox owner;
  bool ownerFacesRight = true;
  FormationBox subject;                // the aim subject of "落雷" and "包囲"
  bool subjectPresent = true;          // both place nothing around an empty slot
  double cameraX = 0;
  double cameraY = 0;
  int32_t shotWidth = 16;
  int32_t shotHeight = 16;
  double offsetX = 0;                  // the launch offset
  double offsetY = 0;
  double cloneAngle = 0;               // degrees added to the launch angle
  bool aim = false;                    // aim at the target's centre instead of the direction
  double aimX = 0;
  double aimY = 0;
  bool freeAngle = false;              // the objects are placed and launched at an angle of their own
  bool thunderWithoutInterval = false; // system setting 37: "落雷" steps leave the interval out
};

struct FormationShot {
  double x = 0;
  double y = 0;
  double velocityX = 0;  // dots per frame
  double velocityY = 0;
};

// The most objects of one formation and the most rows of "落雷": the stored
// counts are clamped to these before anything is placed.
inline constexpr int32_t kMaxFormationCount = 127;
inline constexpr int32_t kMaxThunderRows = 50;

std::vector<FormationShot> PlaceFormation(const FormationInput& in);

}  // namespace play
