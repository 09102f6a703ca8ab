// The movement commands on small stages: directions and angles, moves to a
// point, turning at ledges, circles, charging and homing at a target,
// keeping on screen, stopping, turning, warping, and jumps that land again.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <numbers>

#include "play/flow_fixture.h"

namespace play {
namespace {

using test::Cmd;
using test::Flow;
using test::FlowWorld;
using test::MoveCmd;

// Four empty rows above a floor whose top is at 128 dots. A character of 32 dots placed at y = 96
// stands right on it; one placed higher is in the air, where a walker falls.
const std::vector<std::string> kOpen = {
    "............",
    "............",
    "............",
    "............",
    "############",
};

double Deg(double d) { return d * std::numbers::pi / 180.0; }

// The velocity one sub-step of the command asks for.
std::pair<double, double> FirstVelocity(FlowWorld& fw, Character& c, const flow::cFlowCmd& cmd) {
  // Installing afresh starts the command from its beginning. The velocity is cleared as well, so a
  // second call on the same character does not read what the first one left.
  fw.Install(c, {Flow({cmd})});
  c.moveX = c.moveY = 0;
  // Only the flows run here, so the velocity is read as the command set it, before gravity or
  // blocks can change it.
  fw.FlowsOnly(c);
  return {c.moveX, c.moveY};
}

TEST(LinearMove, DirectionsAndAngles) {
  struct Row {
    const char* name;
    int8_t dir;
    int16_t angle;
    int8_t mirrorAngle;
    int32_t startFacing;
    int32_t movementType;
    // The degrees count from left over up to right: left is 0, up 90 and right 180. NaN serves as
    // the switch because 0 is a valid angle.
    double degrees;  // NaN: the angle-0 rule
    double vx, vy;   // for the angle-0 rule
  };
  const double k = 1 / std::sqrt(2.0);
  const double nan = std::nan("");
  // Up-right is 135 degrees, so with 5 added it is 140, which gives a velocity of about (0.77,
  // -0.64). Mirroring takes the angle off instead, 130, but only for a character created facing
  // right. With angle 0 a walker keeps just the sideways part: up-right becomes full speed to the
  // right, and up gives no movement.
  const Row rows[] = {
      {"up-right + 5", 10, 5, 0, 0, kFlyThrough, 140, 0, 0},
      {"up-right + 5 mirrored, created facing right", 10, 5, 1, 1, kFlyThrough, 130, 0, 0},
      {"up-right + 5 mirrored, created facing left", 10, 5, 1, 0, kFlyThrough, 140, 0, 0},
      {"left + 30 mirrored, created facing right", 2, 30, 1, 1, kFlyThrough, 330, 0, 0},
      {"left + 30 mirrored, created facing left", 2, 30, 1, 0, kFlyThrough, 30, 0, 0},
      {"up-right flying", 10, 0, 0, 0, kFlyThrough, nan, k, -k},
      {"up-right walking", 10, 0, 0, 0, kWalk, nan, 1, 0},
      {"up walking", 6, 0, 0, 0, kWalk, nan, 0, 0},
      {"ahead facing right", 0, 0, 0, 1, kFlyThrough, nan, 1, 0},
      {"behind-Y facing right", 5, 0, 0, 1, kFlyThrough, nan, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(100, 0, false, row.movementType, row.startFacing);
    c.facing = row.startFacing;
    flow::cFlowCmd cmd = MoveCmd(flow::kCmdLinearMove);
    cmd.move->dir = row.dir;
    cmd.move->angle = row.angle;
    cmd.move->mirrorAngle = row.mirrorAngle;
    cmd.move->speed = 10;  // one dot per sub-step at S = 1
    auto [vx, vy] = FirstVelocity(fw, c, cmd);
    // NaN is unequal to everything, itself included, so it has to be asked for with isnan.
    if (std::isnan(row.degrees)) {
      EXPECT_NEAR(vx, row.vx, 1e-12);
      EXPECT_NEAR(vy, row.vy, 1e-12);
    } else {
      // Both parts are negated because 0 degrees points left and y grows downwards.
      EXPECT_NEAR(vx, -std::cos(Deg(row.degrees)), 1e-12);
      EXPECT_NEAR(vy, -std::sin(Deg(row.degrees)), 1e-12);
    }
  }
}

TEST(LinearMove, ToAPointEndsOnArrivalWhateverItsTime) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(32, 32, false, kFlyThrough);
  flow::cFlowCmd cmd = MoveCmd(flow::kCmdLinearMove, 100);
  cmd.move->mode = 1;
  cmd.move->coordKind = 1;  // relative to where it is
  cmd.move->targetXDot = 100;
  cmd.move->speed = 60;
  fw.Install(c, {Flow({cmd})});
  const double start = c.left;
  // Speed 60 is 6 dots a sub-step. After 15 sub-steps 90 of the 100 dots are done, and the 10 that
  // remain are more than one step.
  for (int i = 0; i < 15; ++i) fw.SubStep(c);
  EXPECT_TRUE(c.flows.states[0]->running);
  fw.SubStep(c);
  EXPECT_FALSE(c.flows.states[0]->running);
  // The sixteenth step brings it to 96 dots. The last 4 are less than a step and are not made up,
  // so the character stops short of the point. The command's own time, 100 tenths, would have run
  // far longer.
  EXPECT_DOUBLE_EQ(c.left - start, 16 * 6.0);
  EXPECT_EQ(c.facing, 1);
}

TEST(LinearMove, TimingByDistanceSetsTheSpeedOrTheTime) {
  // The level is the number of sub-steps in a frame. Speeds per sub-step shrink with it and
  // durations in sub-steps grow, so that the way covered per frame stays the same.
  for (int level : {1, 3}) {
    SCOPED_TRACE(level);
    FlowWorld fw(kOpen, level);
    Character& c = fw.Add(32, 32, false, kFlyThrough);
    flow::cFlowCmd bySpeed = MoveCmd(flow::kCmdLinearMove, 10);
    bySpeed.move->timing = 1;  // time and distance: speed = distance / duration
    bySpeed.move->distance = 6;  // hbl
    flow::cFlowCmd byTime = MoveCmd(flow::kCmdLinearMove, 10);
    byTime.move->timing = 2;  // speed and distance: duration = distance / speed
    byTime.move->distance = -48;
    byTime.move->distanceUnit = 1;
    byTime.move->speed = 20;
    fw.Install(c, {Flow({bySpeed, byTime})});
    // Speed and duration are worked out at installation; no step runs before they are read.
    const auto& cmds = c.flows.states[0]->cmds;
    // 6 half blocks are 96 dots, and 10 tenths are 60 sub-steps at level 1 and 180 at level 3.
    EXPECT_DOUBLE_EQ(cmds[0].prepared.speed, 96.0 / (60 * level));
    EXPECT_EQ(cmds[1].duration, 24 * level);  // 48 dots at 2 / S a sub-step, made positive
  }
}

TEST(GroundTurnMove, AWalkerTurnsAtTheEndOfItsLedge) {
  const std::vector<std::string> rows = {
      "............",
      "............",
      "............",
      "......####..",
      "............",
      "............",
  };
  FlowWorld fw(rows);
  // It starts on the ledge's first column, 6, facing right; the ledge reaches to column 9.
  Character& c = fw.Add(6 * 32, 2 * 32, false, kWalk, 1);
  flow::cFlowCmd cmd = MoveCmd(flow::kCmdGroundTurnMove, 100);
  cmd.move->speed = 20;
  fw.Install(c, {Flow({cmd})});
  double minLeft = c.left;
  double maxLeft = c.left;
  bool turnedLeft = false;
  // At 2 dots a frame, 300 frames cover up to 600 dots, several times the length of the ledge, so
  // both ends are reached.
  for (int frame = 0; frame < 300; ++frame) {
    fw.Frame();
    minLeft = std::min(minLeft, c.left);
    maxLeft = std::max(maxLeft, c.left);
    // The facing may be right again by the last frame, so having turned once is remembered.
    turnedLeft |= c.facing == 0;
  }
  EXPECT_TRUE(turnedLeft);
  EXPECT_EQ(c.RowBottom(), kMapMargin + 2);  // never fell off
  // At each limit one dot of the 32-dot box is still over the ledge: its right edge on the first
  // dot of column 6, or its left edge on the last dot of column 9.
  EXPECT_GE(minLeft, (kMapMargin + 6) * 32 - 31);
  EXPECT_LE(maxLeft, (kMapMargin + 10) * 32 - 1);
}

TEST(CircleMove, TheRadiusIsClampedTo20HalfBlocks) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(100, 32, false, kFlyThrough);
  // The clone number must be set before Install, which works out the radius. 15 half blocks and 5
  // for each of 2 make 25, above the limit of 20; those 20 of 16 dots each are 320.
  c.flows.clone = 2;
  flow::cFlowCmd cmd = MoveCmd(flow::kCmdCircleMove, 10);
  cmd.move->radius = 15;
  cmd.move->radiusPerClone = 5;
  cmd.move->distance = 360;
  fw.Install(c, {Flow({cmd})});
  EXPECT_DOUBLE_EQ(c.flows.states[0]->cmds[0].prepared.radius, 320);
}

TEST(CircleMove, AFullTurnComesBackToTheStart) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(100, 32, false, kFlyThrough);
  flow::cFlowCmd cmd = MoveCmd(flow::kCmdCircleMove, 10);  // 60 sub-steps for 360°
  cmd.move->radius = 2;
  cmd.move->distance = 360;
  // The long wait keeps the flow from beginning another circle once the first is done.
  fw.Install(c, {Flow({cmd, Cmd(flow::kCmdWait, 100)})});
  const double x0 = c.left;
  const double y0 = c.top;
  double farthest = 0;
  for (int i = 0; i < 60; ++i) {
    fw.SubStep(c);
    // A character that never moved would also end at its start, so the farthest point is needed to
    // show that it went round. A radius of 2 half blocks is 32 dots.
    farthest = std::max(farthest, std::hypot(c.left - x0, c.top - y0));
  }
  EXPECT_NEAR(c.left, x0, 0.5);
  EXPECT_NEAR(c.top, y0, 0.5);
  EXPECT_NEAR(farthest, 64, 1.0);  // the diameter
}

TEST(ChargeAndHoming, MoveTowardsTheTargetAndNotWithoutOne) {
  // Both commands must give the same first step, since a homing move has had no time yet to differ
  // from a charge.
  for (int type : {flow::kCmdChargeMove, flow::kCmdHomingMove}) {
    SCOPED_TRACE(type);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(200, 32, false, kFlyThrough, 1);
    Character& target = fw.Add(100, 132, false, kFlyThrough);
    flow::cFlowCmd cmd = MoveCmd(type);
    cmd.move->speed = 50;
    auto [vx, vy] = FirstVelocity(fw, c, cmd);
    EXPECT_EQ(vx, 0);  // the slot is empty
    EXPECT_EQ(vy, 0);
    // The target goes into slot 0 and the command is installed anew. It lies 100 dots left and 100
    // down, so a speed of 5 dots splits evenly into 5 / √2 each way.
    fw.runtime->SetTarget(c, 0, &target);
    std::tie(vx, vy) = FirstVelocity(fw, c, cmd);
    EXPECT_NEAR(vx, -5 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(vy, 5 / std::sqrt(2.0), 1e-9);
    // The character was created facing right and turns to the side it moves to.
    EXPECT_EQ(c.facing, 0);
  }
}

TEST(AvoidOffscreenMove, StepsBackOntoAStillScreen) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 32, false, kFlyThrough);
  flow::cFlowCmd cmd = MoveCmd(flow::kCmdAvoidOffscreenMove);
  // The direction asks for both axes, but an axis on which the character is not leaving the screen
  // gets no velocity. Only the step to the right is needed here, at the full 3 dots.
  cmd.move->dir = 11;  // down-right
  cmd.move->speed = 30;
  fw.world.scrollX.position = c.left + 40;  // its right edge is 9 dots left of the screen
  fw.world.scrollY.position = c.top - 100;
  auto [vx, vy] = FirstVelocity(fw, c, cmd);
  EXPECT_DOUBLE_EQ(vx, 3);
  EXPECT_DOUBLE_EQ(vy, 0);  // its bottom is well inside
}

TEST(CancelMove, StopsEveryVelocityAndGravity) {
  FlowWorld fw(kOpen);
  // Placed in the air as a walker may be, it would fall in the sub-step below if gravity still
  // acted.
  Character& c = fw.Add(100, 0);
  c.moveY = 3;
  c.inertiaX = 2;
  c.knockbackX = 1;
  fw.Install(c, {Flow({MoveCmd(flow::kCmdCancelMove, 1)})});
  const double top = c.top;
  const double left = c.left;
  // A whole sub-step runs, movement included, so an unchanged place shows that none of the
  // velocities set above was carried out.
  fw.SubStep(c);
  EXPECT_EQ(c.top, top);
  EXPECT_EQ(c.left, left);
  EXPECT_EQ(c.inertiaX, 0);
  EXPECT_EQ(c.knockbackX, 0);
}

TEST(TurnCommand, ActsOnlyWhileTheFacingIsFixed) {
  struct Row {
    const char* name;
    int32_t how;
    bool fixed;
    bool withTarget;
    int32_t expectedFacing;
  };
  // The character starts facing left, 0, so a row that expects 0 means it was not turned, or was
  // turned to where it already looked. The target stands 100 dots to its right: turning towards it
  // gives 1 and away from it 0.
  for (const Row& row : {Row{"not fixed", 1, false, false, 0}, Row{"face right", 1, true, false, 1},
                         Row{"towards target 1 on the right", 2, true, true, 1},
                         Row{"away from target 1", 3, true, true, 0}, Row{"empty slot", 2, true, false, 0},
                         Row{"towards the last block hit (right)", 10, true, false, 1}}) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(100, 32, false, kFlyThrough, 0);
    Character& t = fw.Add(200, 32, false, kFlyThrough);
    c.flows.status.facingFixed = row.fixed ? 1 : 0;
    // Set in every row, but only the turn numbered 10 reads it; 1 means right.
    c.flows.status.lastBlockSide = 1;
    if (row.withTarget) fw.runtime->SetTarget(c, 0, &t);
    flow::cFlowCmd cmd = Cmd(flow::kCmdTurn, 1);
    cmd.param[0] = row.how;
    fw.Install(c, {Flow({cmd})});
    fw.Frame(false);
    EXPECT_EQ(c.facing, row.expectedFacing);
  }
}

TEST(Warp, APlaceInsideABlockIsNotTaken) {
  const std::vector<std::string> rows = {
      "............",
      "......#.....",
      "............",
      "############",
  };
  // The character starts in column 4, with the block in column 6 of the same row. A distance of 2
  // half blocks lands it in column 5, 4 in the block itself and 6 in column 7. Only the place of
  // arrival counts, so the block in between does not stop the last one.
  struct Row {
    const char* name;
    int16_t distance;  // hbl to the right
    double moved;
  };
  for (const Row& row : {Row{"beside the block", 2, 32}, Row{"into the block", 4, 0}, Row{"past the block", 6, 96},
                         Row{"off the map", 100, 0}}) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(rows);
    Character& c = fw.Add(4 * 32, 32, false, kWalk, 1);
    flow::cFlowCmd cmd = MoveCmd(flow::kCmdWarp, 1);
    cmd.move->dir = 0;  // ahead
    cmd.move->distance = row.distance;
    fw.Install(c, {Flow({cmd})});
    const double left = c.left;
    // Just the flows run, so the difference is the warp alone, without any later movement.
    fw.FlowsOnly(c);
    EXPECT_DOUBLE_EQ(c.left - left, row.moved);
  }
}

TEST(Warp, ToATargetAndToAnAbsoluteBlock) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  Character& t = fw.Add(200, 64, false, kFlyThrough, 1);
  // Slots count from 0, so slot 1 is the target that mode 2 names.
  fw.runtime->SetTarget(c, 1, &t);
  flow::cFlowCmd fromTarget = MoveCmd(flow::kCmdWarp, 0);
  fromTarget.move->mode = 2;  // from target 2
  fromTarget.move->dir = 0;   // ahead of the target, which faces right
  fromTarget.move->distance = 3;
  fw.Install(c, {Flow({fromTarget})});
  fw.FlowsOnly(c);
  // Ahead is taken from the target's facing, not the character's own: 3 half blocks are 48 dots to
  // the right.
  EXPECT_DOUBLE_EQ(c.left, t.left + 48);
  EXPECT_DOUBLE_EQ(c.top, t.top);
  flow::cFlowCmd absolute = MoveCmd(flow::kCmdWarp, 0);
  absolute.move->mode = 5;
  absolute.move->coordKind = 1;
  absolute.move->targetXBl = 2;
  absolute.move->targetYBl = 1;
  absolute.move->targetXDot = 3;
  fw.Install(c, {Flow({absolute})});
  fw.FlowsOnly(c);
  // Stage blocks count from inside the map's margin, so the margin is added. The left edge is
  // expected half a dot into its column with the 3 extra dots on top, while the top edge lies
  // exactly on the row.
  EXPECT_DOUBLE_EQ(c.left, (kMapMargin + 2) * 32 + 0.5 + 3);
  EXPECT_DOUBLE_EQ(c.top, (kMapMargin + 1) * 32);
}

TEST(Inertia, AMoveFeedsTheInertiaUpToItsLimitAndBrakesAgainstIt) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(100, 32, false, kFlyThrough, 1);
  flow::cFlowCmd cmd = MoveCmd(flow::kCmdLinearMove, 10);
  cmd.move->dir = 3;
  cmd.move->speed = 10;
  cmd.move->inertia = 1;
  cmd.move->inertiaMax = 25;
  cmd.move->brake = 2.0;
  fw.Install(c, {Flow({cmd})});
  // Each sub-step moves 1 dot and adds 1 to the inertia, so five would reach 5. The limit of 25
  // tenths holds it at 2.5.
  for (int i = 0; i < 5; ++i) fw.FlowsOnly(c);
  EXPECT_DOUBLE_EQ(c.inertiaX, 2.5);
  // A move that drives the inertia its own way switches the friction off on that axis.
  EXPECT_FALSE(c.frictionOnX);
  // The inertia now runs against the move, so what the move adds is multiplied by the brake, and
  // the friction set here must be left on.
  c.inertiaX = -1;
  c.frictionOnX = true;
  fw.FlowsOnly(c);
  EXPECT_DOUBLE_EQ(c.inertiaX, 1);  // −1 + 1 × 2
  EXPECT_TRUE(c.frictionOnX);
}

// Runs a jump flow until the character stands again; returns the height
// risen in dots.
double JumpHeight(FlowWorld& fw, Character& c, int frames, const std::function<void(int)>& perFrame = nullptr) {
  // The character must already stand on the floor when this is called, since its place now is both
  // the zero of the height and the row it has to land on.
  const double ground = c.top;
  double highest = ground;
  for (int frame = 0; frame < frames; ++frame) {
    // Called before the frame, so that key input set here counts for that same frame.
    if (perFrame) perFrame(frame);
    fw.Frame();
    // y grows downwards, so the highest point is the smallest top.
    highest = std::min(highest, c.top);
  }
  // Landed back on the row it started on, on the last dot row above the floor.
  EXPECT_EQ(CellOf(c.bottom), CellOf(ground + c.height - 1));
  EXPECT_EQ(DotInBlock(c.bottom), 31);
  return ground - highest;
}

TEST(Jump, AComputerCharacterRisesItsHeightAndLandsBack) {
  for (int level : {1, 3, 10}) {
    SCOPED_TRACE(level);
    FlowWorld fw(kOpen, level);
    Character& c = fw.Add(100, 96, false, kWalk);
    for (int i = 0; i < 3; ++i) fw.Frame();  // settle on the floor
    flow::cFlowCmd jump = Cmd(flow::kCmdJump);
    jump.param[2] = 2;  // 2 hbl = 32 dots
    // A flow that waits for a trigger runs once when it is fired, so the height measured comes
    // from a single jump.
    flow::cFlow f = Flow({jump}, flow::kTriggerHitChara);
    fw.Install(c, {f});
    fw.runtime->FireTrigger(c, flow::kTriggerHitChara, nullptr, 0);
    const double h = JumpHeight(fw, c, 120);
    // The rise is made of whole sub-steps, so it can miss 32 dots by a part of one. More sub-steps
    // a frame make each smaller, and the margin shrinks from 6.5 dots at level 1 to 1.1 at level
    // 10.
    EXPECT_NEAR(h, 32, 6.0 / level + 0.5);
    EXPECT_FALSE(c.falling);
  }
}

TEST(Jump, AHeroJumpsHigherWhileTheKeyIsHeld) {
  auto heroJump = [](int holdFrames) {
    FlowWorld fw(kOpen);
    Character& hero = fw.Add(100, 96, true, kWalk, 1);
    for (int i = 0; i < 3; ++i) {
      fw.Input(0, 0);
      fw.Frame();
    }
    flow::cFlowCmd jump = Cmd(flow::kCmdJump);
    jump.param[0] = 1;   // height by the key
    jump.param[1] = 12;  // full height when held 12 sub-steps
    jump.param[2] = 2;
    flow::cFlow f = Flow({jump});
    flow::cKeyCond press;
    // The list needs an entry for each key; those left at 0 put no condition on theirs.
    press.keys.assign(flow::kKeyCount, 0);
    press.keys[11] = flow::kKeyHeld;
    press.anyDuration = 1;
    f.keys = {press};
    fw.Install(hero, {f});
    // The key is down in the first holdFrames frames and up from then on. 30 frames are well
    // beyond the 12 sub-steps needed for the full height.
    return JumpHeight(fw, hero, 120, [&](int frame) { fw.Input(0, frame < holdFrames ? 1 : 0); });
  };
  const double tapped = heroJump(1);
  const double held = heroJump(30);
  // Held: the damped jump velocity of a hero rises about 0.98² of 32 dots;
  // released after one frame: 30 % of the speed is left.
  EXPECT_NEAR(held, 32 * 0.98 * 0.98, 1.0);
  // Height goes with the square of the speed, so 30 % of the speed gives only about a tenth of the
  // height, plus what was risen before the release.
  EXPECT_LT(tapped, held / 3);
  EXPECT_GT(tapped, 0);
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(Jump, FromACarrierOnTheLastSubStepOfTheFrameAndStronger) {
  test::FlowWorld fw(kOpen, 2);
  Character& hero = fw.Add(100, 96, true, kWalk, 1);
  hero.riding = true;
  hero.carrierId = 99;
  flow::cFlowCmd jump = test::Cmd(flow::kCmdJump);
  jump.param[2] = 2;
  fw.Install(hero, {test::Flow({jump})});
  // Read before the jump runs, as the plain velocity that the carrier's factor is applied to.
  const double velocity = hero.flows.states[0]->cmds[0].prepared.jumpVelocity;
  // At level 2 a frame has two sub-steps. On the first the jump is put off: no velocity is set and
  // the hero goes on riding.
  fw.world.counters.subStepIndex = 1;
  fw.FlowsOnly(hero);
  EXPECT_EQ(hero.moveY, 0);
  EXPECT_TRUE(hero.riding);
  fw.world.counters.subStepIndex = 2;
  fw.FlowsOnly(hero);
  // Jumping off a carrier gives 2 % more velocity and ends the ride in the same sub-step.
  EXPECT_DOUBLE_EQ(hero.moveY, velocity * 1.02);
  EXPECT_FALSE(hero.riding);
}

TEST(Jump, ACharacterNotReadyWaitsUnlessSetting48SaysOtherwise) {
  struct Row {
    const char* name;
    int32_t setting48;
    int readyAfter;  // sub-steps
    bool jumps;
  };
  // At one sub-step a frame the wait lasts 4 sub-steps. After 3 unready ones the jump still comes;
  // after 6 the command has given up. With setting 48 on, a single unready sub-step is enough to
  // lose the jump.
  for (const Row& row : {Row{"waits", 0, 3, true}, Row{"gives up after 4 × S", 0, 6, false},
                         Row{"setting 48: no wait", 1, 1, false}}) {
    SCOPED_TRACE(row.name);
    test::FlowWorld fw(kOpen);
    fw.system.SetSetting(48, row.setting48);
    Character& c = fw.Add(100, 96, false, kWalk);
    c.falling = true;
    flow::cFlowCmd jump = test::Cmd(flow::kCmdJump);
    jump.param[2] = 2;
    fw.Install(c, {test::Flow({jump})});
    const double velocity = c.flows.states[0]->cmds[0].prepared.jumpVelocity;
    for (int i = 0; i < row.readyAfter; ++i) fw.FlowsOnly(c);
    // The character is made ready by hand, as if it had landed. The velocity is cleared too, so
    // that only a jump in the next sub-step can bring it to the expected value.
    c.falling = false;
    c.airCount = 0;
    c.moveY = 0;
    fw.FlowsOnly(c);
    EXPECT_EQ(c.moveY == velocity, row.jumps);
  }
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(LinearMove, TurnsWithACharacterWhoseFixedFacingIsTurned) {
  struct Row {
    const char* name;
    int8_t followTurn;
    int8_t mode;
    int32_t setting56;
    double after;
  };
  // A move by direction reverses when the character is turned, provided followTurn is set. A move
  // to a point ignores the turn even then, unless setting 56 is on.
  for (const Row& row : {Row{"direction", 1, 0, 0, -1}, Row{"not following", 0, 0, 0, 1},
                         Row{"to a point", 1, 1, 0, 1}, Row{"to a point, setting 56", 1, 1, 1, -1}}) {
    SCOPED_TRACE(row.name);
    test::FlowWorld fw(kOpen);
    fw.system.SetSetting(56, row.setting56);
    Character& c = fw.Add(32, 32, false, kFlyThrough, 1);
    // With the facing fixed, the move does not turn the character itself, so the change made by
    // hand below is the only turn.
    c.flows.status.facingFixed = 1;
    flow::cFlowCmd cmd = test::MoveCmd(flow::kCmdLinearMove, 10);
    cmd.move->mode = row.mode;
    cmd.move->followTurn = row.followTurn;
    cmd.move->dir = 3;
    cmd.move->coordKind = 1;
    cmd.move->targetXDot = 200;
    cmd.move->mirrorX = 0;
    // The move must not end by reaching its point, since the second step is the one under test.
    cmd.move->endOnArrival = 0;
    cmd.move->speed = 10;
    fw.Install(c, {test::Flow({cmd})});
    fw.FlowsOnly(c);
    EXPECT_DOUBLE_EQ(c.moveX, 1);
    c.facing = 0;  // a "向き変更" turned it
    // The first step's velocity is wiped, so the value checked below was set after the turn.
    c.moveX = 0;
    fw.FlowsOnly(c);
    EXPECT_DOUBLE_EQ(c.moveX, row.after);
  }
}

TEST(LinearMove, TargetPointsByTheirCoordinateKind) {
  struct Row {
    const char* name;
    int8_t coordKind;
    double dx, dy;  // offset from the centre to the target point
  };
  // Placed with its box at map dots (320, 416), moved to (384, 416): its
  // centre is at (400, 432). The camera shows from (368, 384). The target is
  // 2 blocks right and 1 up (64, -32).
  for (const Row& row : {Row{"from the placement", 0, 320 + 16 + 64 - 400, 416 + 16 - 32 - 432},
                         Row{"relative", 1, 64, -32},
                         Row{"absolute stage point", 2, 320 + 64 + 16 - 400, 320 - 32 + 16 - 432},
                         Row{"screen point", 3, 64 + 16 - 32, -32 + 16 - 48}}) {
    SCOPED_TRACE(row.name);
    test::FlowWorld fw(kOpen);
    Character& c = fw.Add(0, 96, false, kFlyThrough, 0);
    // Moving it after the placement separates the first two kinds, which would otherwise give the
    // same point.
    c.SetLeft(c.left + 64);
    fw.world.scrollX.position = 368;
    fw.world.scrollY.position = 384;
    flow::cFlowCmd cmd = test::MoveCmd(flow::kCmdLinearMove, 10);
    cmd.move->mode = 1;
    cmd.move->coordKind = row.coordKind;
    cmd.move->targetXBl = 2;
    cmd.move->targetYBl = -1;
    cmd.move->endOnArrival = 0;
    cmd.move->speed = 10;
    fw.Install(c, {test::Flow({cmd})});
    fw.FlowsOnly(c);
    // The speed is one dot a sub-step, so the expected velocity is the offset divided by its own
    // length.
    const double r = std::hypot(row.dx, row.dy);
    EXPECT_NEAR(c.moveX, row.dx / r, 1e-12);
    EXPECT_NEAR(c.moveY, row.dy / r, 1e-12);
  }
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(Jump, AHeroJumpsHigherTheFasterItRuns) {
  struct Row {
    double inertiaTenths;  // tenths of a dot per frame
    double heightHbl;
  };
  // Speeds 20 and 60; full height 4 hbl, half of it at 20 and below.
  for (const Row& row : {Row{0, 2}, Row{20, 2}, Row{40, 3}, Row{60, 4}, Row{90, 4}}) {
    SCOPED_TRACE(row.inertiaTenths);
    test::FlowWorld fw(kOpen, 2);
    Character& hero = fw.Add(100, 96, true, kWalk, 1);
    // From tenths to dots, then halved because a frame has two sub-steps here: 60 becomes 3.
    hero.inertiaX = row.inertiaTenths / 10 / 2;
    flow::cFlowCmd jump = test::Cmd(flow::kCmdJump);
    jump.param[0] = 2;
    jump.param[1] = 10;
    jump.param[2] = 4;
    jump.param[3] = 20;
    jump.param[4] = 60;
    fw.Install(hero, {test::Flow({jump})});
    fw.world.counters.subStepIndex = 1;
    fw.FlowsOnly(hero);
    // The height goes in as dots, 16 to a half block, so 3 half blocks are 48.
    EXPECT_DOUBLE_EQ(hero.moveY, fw.world.physics->JumpVelocity(row.heightHbl * 16, true));
  }
}

}  // namespace
}  // namespace play
