// Start positions and velocities of the formations. The owner is a 32 x 32
// box at (320, 320), so L = T = 320, R = B = 351, ⌊W/2⌋ = 16 and the centre
// is (336, 336); the shots are 16 x 16 (⌊w/2⌋ = 8); k = 1/√2 ≈ 0.7071.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/shots/formation.h"

namespace play {
namespace {

struct Pos {
  double x;
  double y;
};

FormationInput BaseInput(int8_t formation, LaunchDir dir, int32_t count, int16_t interval = 0) {
  FormationInput in;
  in.formation = formation;
  in.dir = dir;
  in.count = count;
  in.param = {interval, 0, 0};
  in.speed = 6;
  in.owner = {320, 320, 32, 32};
  return in;
}

void ExpectPositions(const std::vector<FormationShot>& shots, const std::vector<Pos>& expected) {
  ASSERT_EQ(shots.size(), expected.size());
  for (size_t j = 0; j < expected.size(); ++j) {
    SCOPED_TRACE("object " + std::to_string(j));
    EXPECT_EQ(shots[j].x, expected[j].x);
    EXPECT_EQ(shots[j].y, expected[j].y);
  }
}

TEST(ShotFormation, PositionsOfTheAxisAndDiagonalPlacements) {
  struct Case {
    const char* name;
    int8_t formation;
    LaunchDir dir;
    int32_t count;
    int16_t interval;  // hbl
    bool facesRight;
    std::vector<Pos> expected;
  };
  const std::vector<Case> cases = {
      // Launch points: left (L − w + 1, cy − 8); right (R + 1, cy − 8); up (cx − 8, T − h); down (cx − 8, B + 1).
      {"spread left", kFormationSpread, LaunchDir::Left, 1, 0, true, {{305, 328}}},
      {"spread right", kFormationSpread, LaunchDir::Right, 2, 0, true, {{352, 328}, {352, 328}}},
      {"spread up", kFormationSpread, LaunchDir::Up, 1, 0, true, {{328, 304}}},
      {"spread down", kFormationSpread, LaunchDir::Down, 1, 0, true, {{328, 352}}},
      // Diagonals: left x 328 − k·23 = 311.74; right x 328 + k·24 = 344.97; up y 328 − k·24 = 311.03;
      // down y 328 + k·24 = 344.97; all truncated.
      {"spread up-left", kFormationSpread, LaunchDir::UpLeft, 1, 0, true, {{311, 311}}},
      {"spread up-right", kFormationSpread, LaunchDir::UpRight, 1, 0, true, {{344, 311}}},
      {"spread down-left", kFormationSpread, LaunchDir::DownLeft, 1, 0, true, {{311, 344}}},
      {"spread down-right", kFormationSpread, LaunchDir::DownRight, 1, 0, true, {{344, 344}}},
      // "直進A" right, n = 3, i = 16: x 352; first y = 336 − 2·16/2 − 3·8 = 296; step i + h = 32.
      {"line A right", kFormationLineA, LaunchDir::Right, 3, 1, true, {{352, 296}, {352, 328}, {352, 360}}},
      // "直進A" up, n = 2, i = 0: first x = 336 − 0 − 2·8 = 320, y = T − h = 304; step i + w = 16.
      {"line A up", kFormationLineA, LaunchDir::Up, 2, 0, true, {{320, 304}, {336, 304}}},
      // "直進A" up-left, n = 2, i = 16: the launch point (311.74, 311.03) moved left by k·1·(8 + 8) = 11.31
      // and down by the same: (300.42, 322.34); step (32, −32).
      {"line A up-left", kFormationLineA, LaunchDir::UpLeft, 2, 1, true, {{300, 322}, {332, 290}}},
      // "直進A" down-left, n = 2, i = 16: launch point (311.74, 344.97) moved left 11.31 and up 11.31:
      // (300.42, 333.66); step (32, 32).
      {"line A down-left", kFormationLineA, LaunchDir::DownLeft, 2, 1, true, {{300, 333}, {332, 365}}},
      // "直進B": x = L − w + 1 = 305 to the left, R + 1 = 352 to the right; first y = B − h + 1 = 336,
      // step −(i + h).
      {"line B left", kFormationLineB, LaunchDir::Left, 2, 0, true, {{305, 336}, {305, 320}}},
      {"line B down-right", kFormationLineB, LaunchDir::DownRight, 2, 1, true, {{352, 336}, {352, 304}}},
      // Up and down take the side the owner faces.
      {"line B up facing right", kFormationLineB, LaunchDir::Up, 1, 0, true, {{352, 336}}},
      {"line B up facing left", kFormationLineB, LaunchDir::Up, 1, 0, false, {{305, 336}}},
      // "爆発": every object at (cx − 8, cy − 8).
      {"burst", kFormationBurst, LaunchDir::Right, 3, 0, true, {{328, 328}, {328, 328}, {328, 328}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormationInput in = BaseInput(c.formation, c.dir, c.count, c.interval);
    in.ownerFacesRight = c.facesRight;
    ExpectPositions(PlaceFormation(in), c.expected);
  }
}

TEST(ShotFormation, LaunchOffsetIsAddedAfterTruncation) {
  FormationInput in = BaseInput(kFormationSpread, LaunchDir::UpLeft, 1);
  in.offsetX = -5;
  in.offsetY = 7;
  // (311.74, 311.03) truncated to (311, 311), then the offset.
  ExpectPositions(PlaceFormation(in), {{306, 318}});
}

TEST(ShotFormation, VelocitiesFollowTheDirectionAndTheFan) {
  const double k = 1 / std::sqrt(2.0);
  struct Case {
    const char* name;
    int8_t formation;
    LaunchDir dir;
    int32_t count;
    int16_t param;
    double cloneAngle;
    std::vector<Pos> velocities;
  };
  const std::vector<Case> cases = {
      // Axes and diagonals are exact: (±v, 0), (0, ±v), (±v·k, ±v·k).
      {"left", kFormationLineA, LaunchDir::Left, 1, 0, 0, {{-6, 0}}},
      {"down", kFormationLineA, LaunchDir::Down, 1, 0, 0, {{0, 6}}},
      {"up-right", kFormationLineB, LaunchDir::UpRight, 1, 0, 0, {{6 * k, -6 * k}}},
      // A clone angle of 90 turns "right" (180°) to 270°: −6·(cos 270°, sin 270°) = (0, 6), down.
      {"clone angle", kFormationLineA, LaunchDir::Right, 1, 0, 90, {{0, 6}}},
      // "拡散" right, 3 objects 30° apart: 150°, 180°, 210°; −6·(cos 150°, sin 150°) = (5.196, −3).
      {"spread", kFormationSpread, LaunchDir::Right, 3, 30, 0, {{5.196152, -3}, {6, 0}, {5.196152, 3}}},
      // Two objects fan at ±15° (n / 2 − 0.5 steps back): 165° and 195°.
      {"spread even", kFormationSpread, LaunchDir::Right, 2, 30, 0, {{5.795555, -1.552914}, {5.795555, 1.552914}}},
      // "爆発" of 4 from 180°: 180°, 270°, 360°, 450° → right, down, left, up.
      {"burst", kFormationBurst, LaunchDir::Right, 4, 0, 0, {{6, 0}, {0, 6}, {-6, 0}, {0, -6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormationInput in = BaseInput(c.formation, c.dir, c.count);
    in.param[0] = c.param;
    in.cloneAngle = c.cloneAngle;
    const std::vector<FormationShot> shots = PlaceFormation(in);
    ASSERT_EQ(shots.size(), c.velocities.size());
    for (size_t j = 0; j < shots.size(); ++j) {
      SCOPED_TRACE("object " + std::to_string(j));
      EXPECT_NEAR(shots[j].velocityX, c.velocities[j].x, 1e-5);
      EXPECT_NEAR(shots[j].velocityY, c.velocities[j].y, 1e-5);
    }
  }
}

TEST(ShotFormation, AxisVelocitiesHaveNoStrayComponent) {
  // Exactly zero, not 1e-16: a shot fired right must stay on its row forever.
  for (LaunchDir dir : {LaunchDir::Left, LaunchDir::Right, LaunchDir::Up, LaunchDir::Down}) {
    SCOPED_TRACE(static_cast<int>(dir));
    const FormationShot s = PlaceFormation(BaseInput(kFormationLineA, dir, 1))[0];
    EXPECT_TRUE(s.velocityX == 0 || s.velocityY == 0);
  }
}

TEST(ShotFormation, AimingTurnsOnlyTheVelocityOfAnAxisPlacement) {
  FormationInput in = BaseInput(kFormationLineA, LaunchDir::Right, 1);
  in.aim = true;
  in.aimX = 336;  // straight below the owner's centre
  in.aimY = 436;
  const FormationShot s = PlaceFormation(in)[0];
  EXPECT_EQ(s.x, 352);  // still the launch point to the right
  EXPECT_EQ(s.y, 328);
  EXPECT_NEAR(s.velocityX, 0, 1e-9);
  EXPECT_NEAR(s.velocityY, 6, 1e-9);
}

TEST(ShotFormation, FreeAngleTurnsTheLaunchPoint) {
  struct Case {
    const char* name;
    int8_t formation;
    LaunchDir dir;
    double cloneAngle;
    int32_t count;
    int16_t interval;
    std::vector<Pos> expected;
  };
  // tx = ty = k·(31 − 16 + 8 + 1) = 24k; with θ = α + 225°, the point is
  // (328 + ty·sin θ + tx·cos θ, 328 + tx·sin θ − ty·cos θ).
  const std::vector<Case> cases = {
      // α = 180°: θ = 45°, (328 + 12 + 12, 328 + 12 − 12): the axis launch point to the right.
      {"right", kFormationSpread, LaunchDir::Right, 0, 1, 0, {{352, 328}}},
      // α = 90°: θ = 315°, (328 − 12 + 12, 328 − 12 − 12): the launch point above.
      {"up", kFormationSpread, LaunchDir::Up, 0, 1, 0, {{328, 304}}},
      // α = 200°: θ = 65°, 24k·(sin 65° + cos 65°) = 22.55, 24k·(sin 65° − cos 65°) = 8.21.
      {"200 degrees", kFormationSpread, LaunchDir::Right, 20, 1, 0, {{350, 336}}},
      // "直進A" at α = 180°, n = 2, i = 16: s = 0, q = −1 differ in sign, so the first object moves by
      // (0, −q·1·(8 + 8)) = (0, 16) to (352, 344) and the step is (−s·32, q·32) = (0, −32).
      {"line A right", kFormationLineA, LaunchDir::Right, 0, 2, 1, {{352, 344}, {352, 312}}},
      // α = 90°: s = 1, q = 0 share a sign: moved by (−1·16, 0) to (312, 304), step (32, 0).
      {"line A up", kFormationLineA, LaunchDir::Up, 0, 2, 1, {{312, 304}, {344, 304}}},
      // "直進B" keeps its axis placement.
      {"line B", kFormationLineB, LaunchDir::Right, 20, 1, 0, {{352, 336}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormationInput in = BaseInput(c.formation, c.dir, c.count, c.interval);
    in.freeAngle = true;
    in.cloneAngle = c.cloneAngle;
    ExpectPositions(PlaceFormation(in), c.expected);
  }
}

TEST(ShotFormation, ThunderComesInFromTheScreenEdge) {
  struct Case {
    const char* name;
    LaunchDir dir;
    int32_t count;
    std::array<int16_t, 3> param;  // interval, rows, row spacing (hbl)
    bool withoutInterval;
    std::vector<Pos> expected;
  };
  // Camera (100, 200); the subject is a 32 x 32 box at (400, 300), centre (416, 316).
  const std::vector<Case> cases = {
      // Left: first (X0 + 640 − w, csy − 8) = (724, 308), step −(w + i) = −32.
      {"left", LaunchDir::Left, 2, {1, 1, 0}, false, {{724, 308}, {692, 308}}},
      // Setting 37: the step leaves the interval out, −16.
      {"left without interval", LaunchDir::Left, 2, {1, 1, 0}, true, {{724, 308}, {708, 308}}},
      // Up: (csx − 8, Y0 + 480 − h) = (408, 664), step −(h + i) = −16.
      {"up", LaunchDir::Up, 2, {0, 1, 0}, false, {{408, 664}, {408, 648}}},
      // Down, two rows 32 apart across: moved back by 0 + 16 (even): x 392 and 424 at Y0.
      {"down two rows", LaunchDir::Down, 1, {0, 2, 2}, false, {{392, 200}, {424, 200}}},
      // Right, three rows 32 apart: moved back by ⌊2/2⌋·32 = 32: y 276, 308, 340 at X0.
      {"right three rows", LaunchDir::Right, 1, {0, 3, 2}, false, {{100, 276}, {100, 308}, {100, 340}}},
      // Down-right: back along the diagonal, the top edge (116 away) is nearer than the left (316):
      // (416 − 116 − 8, Y0) = (292, 200); step k·(16, 16) = 11.31.
      {"down-right", LaunchDir::DownRight, 2, {0, 1, 0}, false, {{292, 200}, {303, 211}}},
      // Up-left: back along the diagonal, the right edge (740 − 416 = 324) against the bottom
      // (680 − 316 = 364): the right edge, x = 740 − 16 = 724, y = 316 + 324 − 8 = 632.
      {"up-left", LaunchDir::UpLeft, 1, {0, 1, 0}, false, {{724, 632}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormationInput in = BaseInput(kFormationThunder, c.dir, c.count);
    in.param = c.param;
    in.cameraX = 100;
    in.cameraY = 200;
    in.subject = {400, 300, 32, 32};
    in.thunderWithoutInterval = c.withoutInterval;
    ExpectPositions(PlaceFormation(in), c.expected);
  }
}

TEST(ShotFormation, EncircleRingsTheSubjectAndFliesInwards) {
  struct Case {
    const char* name;
    LaunchDir dir;
    int32_t count;
    int16_t radius;  // hbl
    double cloneAngle;
    double offsetX, offsetY;
    std::vector<Pos> expected;
    std::vector<Pos> velocities;
  };
  const double k = 6 / std::sqrt(2.0);
  // The subject is a 32 x 32 box at (400, 300), centre (416, 316); the shots are 16 x 16, so each
  // starts at the point on the circle less (8, 8), at speed 6.
  const std::vector<Case> cases = {
      // From the left's 0° on, 90° apart, 32 dots out: right of, below, left of and above the centre.
      {"four around, from the left", LaunchDir::Left, 4, 2, 0, 0, 0,
       {{440, 308}, {408, 340}, {376, 308}, {408, 276}},
       {{-6, 0}, {0, -6}, {6, 0}, {0, 6}}},
      // A radius of 0: every shot starts on the centre.
      {"radius 0, from up", LaunchDir::Up, 2, 0, 0, 0, 0, {{408, 308}, {408, 308}}, {{0, -6}, {0, 6}}},
      // 45°: 416 + 22.63 − 8 and 316 + 22.63 − 8, truncated; the offset comes after.
      {"one at 45°, offset", LaunchDir::Left, 1, 2, 45, 5, -3, {{435, 327}}, {{-k, -k}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormationInput in = BaseInput(kFormationEncircle, c.dir, c.count, c.radius);
    in.subject = {400, 300, 32, 32};
    in.cloneAngle = c.cloneAngle;
    in.offsetX = c.offsetX;
    in.offsetY = c.offsetY;
    const std::vector<FormationShot> shots = PlaceFormation(in);
    ExpectPositions(shots, c.expected);
    for (size_t j = 0; j < shots.size() && j < c.velocities.size(); ++j) {
      SCOPED_TRACE("object " + std::to_string(j));
      EXPECT_NEAR(shots[j].velocityX, c.velocities[j].x, 1e-12);
      EXPECT_NEAR(shots[j].velocityY, c.velocities[j].y, 1e-12);
    }
  }
  FormationInput alone = BaseInput(kFormationEncircle, LaunchDir::Left, 4, 2);
  alone.subjectPresent = false;
  EXPECT_TRUE(PlaceFormation(alone).empty());
}

TEST(ShotFormation, StoredExtremesStayBounded) {
  FormationInput in = BaseInput(kFormationBurst, LaunchDir::Right, 0);
  EXPECT_TRUE(PlaceFormation(in).empty());  // no objects, and no division by the count
  in.count = -5;
  EXPECT_TRUE(PlaceFormation(in).empty());
  in.count = 100000;
  EXPECT_EQ(PlaceFormation(in).size(), static_cast<size_t>(kMaxFormationCount));

  FormationInput thunder = BaseInput(kFormationThunder, LaunchDir::Left, 2);
  thunder.param = {0, 32767, 1};
  EXPECT_EQ(PlaceFormation(thunder).size(), static_cast<size_t>(2 * kMaxThunderRows));
  thunder.param = {0, -3, 1};  // fewer than one row is one row
  EXPECT_EQ(PlaceFormation(thunder).size(), 2u);
  thunder.subjectPresent = false;
  EXPECT_TRUE(PlaceFormation(thunder).empty());
}

}  // namespace
}  // namespace play
