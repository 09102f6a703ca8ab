// The shot and sword commands in a running flow: the clones' angles,
// speeds, ranges, lives and offsets, aiming, the formations around an aim
// subject, the once-a-frame repetition with its sound, and a sword that
// swings through its frames and hits.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/databases.h"
#include "data/sword_type_data.h"
#include "play/flow_fixture.h"
#include "play/commands/object_limits.h"
#include "play/shots/angles.h"
#include "play/shots/formation.h"
#include "play/shots/shot_motion.h"
#include "play/status/attacks.h"
#include "play/status_fixture.h"

namespace play {
namespace {

using test::Cmd;
using test::Flow;
using test::FlowWorld;

const std::vector<std::string> kOpen = test::OpenRows(12, 5);

// A flow world that records its sounds; a command's flow is started by a
// one-off trigger, so that it runs once.
struct AttackWorld : FlowWorld {
  test::RecordingSound sound;
  data::ProjectDatabases databases;

  explicit AttackWorld(int level = 1) : FlowWorld(kOpen, level) {
    world.sound = &sound;
    world.databases = &databases;
  }

  // Starts `cmd` in a flow of its own on `c`.
  void Start(Character& c, flow::cFlowCmd cmd) {
    Install(c, {Flow({std::move(cmd)}, flow::kTriggerDamaged)});
    runtime->FireTrigger(c, flow::kTriggerDamaged, nullptr, 0);
  }

  // The flows of `c` in sub-steps `from` .. S of one frame.
  void FlowFrame(Character& c, int from = 1) {
    runtime->ResetFrameFlags(c);
    for (int i = from; i <= S(); ++i) {
      world.counters.subStepIndex = i;
      FlowsOnly(c);
    }
  }
};

// A shot command: one shot of "拡散" at one dot per frame.
flow::cFlowCmd ShotCmd(int16_t time = 0) {
  flow::cFlowCmd c = Cmd(flow::kCmdShot, time);
  c.shot = std::make_unique<flow::cEdShot>();
  c.shot->count = 1;
  c.shot->formation = kFormationSpread;
  c.shot->speed = 10;
  return c;
}

// The angle a shot flies at (0° left, 90° up, 180° right).
double FlightAngle(const Shot& s) { return AngleTowards(0, 0, s.travelX, s.travelY); }

TEST(ShotCommand, ClonesTurnByTheirAngleMirroredWhileFacingRight) {
  struct Row {
    const char* name;
    int32_t facing;
    int8_t mirrorAngle;
    std::vector<double> angles;  // flight angles of clones 0, 1, 2
  };
  // Clone angles 10°, 15°, 20°; facing right with the mirror they become
  // 350°, 345°, 340° added to the right's 180°.
  const Row rows[] = {
      {"facing left", 0, 1, {10, 15, 20}},
      {"facing right, mirrored", 1, 1, {170, 165, 160}},
      {"facing right, not mirrored", 1, 0, {190, 195, 200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AttackWorld w;
    Character& c = w.Add(100, 64, false, kFlyThrough, row.facing);
    flow::cFlowCmd cmd = ShotCmd();
    cmd.shot->clones = 2;
    cmd.shot->angle = 10;
    cmd.shot->anglePerClone = 5;
    cmd.shot->mirrorAngle = row.mirrorAngle;
    w.Start(c, std::move(cmd));
    w.FlowFrame(c);
    ASSERT_EQ(w.world.shots.size(), row.angles.size());
    for (size_t k = 0; k < row.angles.size(); ++k) {
      EXPECT_NEAR(FlightAngle(*w.world.shots[k]), row.angles[k], 1e-9) << "clone " << k;
    }
  }
}

TEST(ShotCommand, EachCloneTakesItsSpeedLifeAndMirroredOffset) {
  AttackWorld w(2);
  Character& c = w.Add(100, 64, false, kFlyThrough, 1);
  c.faction = 3;
  flow::cFlowCmd cmd = ShotCmd();
  flow::cEdShot& s = *cmd.shot;
  s.formation = kFormationBurst;  // every shot starts at the owner's centre
  s.clones = 1;
  s.speed = 20;
  s.speedPerClone = 10;
  s.lifeLimited = 1;
  s.life = 3;
  s.lifePerClone = 1;
  s.offsetX = 4;
  s.offsetXPerClone = 2;
  s.offsetY = 6;
  s.offsetYPerClone = 1;
  s.mirrorOffsetX = 1;  // negated while facing right
  s.mirrorOffsetY = 0;
  s.ownerFaction = 0;
  s.faction = 5;
  s.pierceChars = 1;
  s.hitItemList = 2;
  s.hitItem = 4;
  w.Start(c, std::move(cmd));
  w.FlowFrame(c);
  ASSERT_EQ(w.world.shots.size(), 2u);
  const double cx = c.left + 16 - 8;  // the centre less half a shot
  const double cy = c.top + 16 - 8;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const Shot& shot = *w.world.shots[static_cast<size_t>(k)];
    EXPECT_EQ(shot.left, cx - (4 + 2 * k));
    EXPECT_EQ(shot.top, cy + 6 + k);
    // (20 + 10 k) tenths of a dot per frame, over S = 2 sub-steps.
    EXPECT_DOUBLE_EQ(std::hypot(shot.travelX, shot.travelY), (20 + 10 * k) / 10.0 / 2);
    EXPECT_EQ(shot.lifeCount, (3 + k) * 6 * 2);
    EXPECT_EQ(shot.cloneIndex, k);
    EXPECT_EQ(shot.faction, 5);
    EXPECT_EQ(shot.owner, c.id);
    EXPECT_EQ(shot.flowSerial, c.flows.states[0]->serial);
    EXPECT_TRUE(shot.pierceChars);
    EXPECT_EQ(shot.hitItemTable, 2);
    EXPECT_EQ(shot.hitItem, 4);
  }
}

TEST(ShotCommand, AimsAtTheTargetInItsSlotOrFliesTheDirection) {
  struct Row {
    const char* name;
    bool targetPresent;
    int8_t aimSlot;
    double angle;
  };
  // The owner's centre is (116, 80) in stage dots; the target's (216, 180):
  // down and to the right, at 225°. Without a target the shot flies ahead (left).
  const Row rows[] = {
      {"target in the slot", true, 2, 225},
      {"empty slot", false, 2, 0},
      {"slot number outside the four", true, 7, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AttackWorld w;
    Character& c = w.Add(100, 64, false, kFlyThrough, 0);
    Character& target = w.Add(200, 164);
    if (row.targetPresent) w.runtime->SetTarget(c, 2, &target);
    flow::cFlowCmd cmd = ShotCmd();
    cmd.shot->aimAtTarget = 1;
    cmd.shot->aimSlot = row.aimSlot;
    w.Start(c, std::move(cmd));
    w.FlowFrame(c);
    ASSERT_EQ(w.world.shots.size(), 1u);
    EXPECT_NEAR(FlightAngle(*w.world.shots[0]), row.angle, 1e-9);
  }
}

TEST(ShotCommand, FormationsAroundAnAimSubjectNeedOne) {
  struct Row {
    const char* name;
    int8_t formation;
    int8_t aimSubject;
    bool slotFilled;
    size_t shots;
  };
  const Row rows[] = {
      {"包囲 around the target", kFormationEncircle, 0, true, 4},
      {"包囲 around an empty slot", kFormationEncircle, 0, false, 0},
      {"包囲 around hero 1, who is missing", kFormationEncircle, 1, true, 0},
      {"包囲 around itself", kFormationEncircle, 2, false, 4},
      {"落雷 around an empty slot", kFormationThunder, 0, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AttackWorld w;
    Character& c = w.Add(100, 64, false, kFlyThrough, 0);
    Character& target = w.Add(200, 64);
    if (row.slotFilled) w.runtime->SetTarget(c, 1, &target);
    flow::cFlowCmd cmd = ShotCmd();
    cmd.shot->formation = row.formation;
    cmd.shot->count = 4;
    cmd.shot->formationParam = {2, 1, 0};
    cmd.shot->aimSubject = row.aimSubject;
    cmd.shot->aimSlot = 1;
    w.Start(c, std::move(cmd));
    w.FlowFrame(c);
    EXPECT_EQ(w.world.shots.size(), row.shots);
  }
}

TEST(AttackRepetition, ActsOnTheFirstSubStepOfEachFrameWithItsSound) {
  struct Row {
    const char* name;
    int16_t time;      // tenths of a second
    int startSubStep;  // the sub-step of the first frame the command starts in
    bool onScreenSound;
    bool onScreen;
    size_t shots;
    int sounds;
  };
  // S = 2: a command of one tenth runs 12 sub-steps, 6 frames.
  const Row rows[] = {
      {"time 0 acts once, even on a later sub-step", 0, 2, false, true, 1, 1},
      {"one tenth from the first sub-step", 1, 1, false, true, 6, 6},
      {"one tenth from the second sub-step", 1, 2, false, true, 6, 6},
      {"a sound for the screen, on the screen", 1, 1, true, true, 6, 6},
      {"a sound for the screen, off the screen", 1, 1, true, false, 6, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AttackWorld w(2);
    Character& c = w.Add(100, 64, false, kFlyThrough, 0);
    if (!row.onScreen) w.world.scrollX.position = 4000;
    flow::cFlowCmd cmd = ShotCmd(row.time);
    cmd.sound = 5;
    cmd.onScreenSound = row.onScreenSound ? 1 : 0;
    cmd.shot->speed = 0;  // the shots stay where they are counted
    w.Start(c, std::move(cmd));
    w.FlowFrame(c, row.startSubStep);
    for (int frame = 0; frame < 10; ++frame) w.FlowFrame(c);
    EXPECT_EQ(w.world.shots.size(), row.shots);
    EXPECT_EQ(w.sound.Count(test::DatabaseSound(5)), row.sounds);
    EXPECT_EQ(w.sound.played.size(), static_cast<size_t>(row.sounds));
  }
}

data::SwordFrame SwordFrame(int32_t width, int32_t height, int32_t tenths) {
  data::SwordFrame f;
  f.swordFrameValues = {0, 0, 0, 0, 0, 0, 0, width, height, tenths};
  return f;
}

TEST(SwordCommand, ASwordSwungLastsItsFramesAndHits) {
  // Time 0, and the time the command is given at load (the swing's two
  // tenths): either way one sword is swung, not one a frame.
  for (int16_t time : {int16_t{0}, int16_t{2}}) {
    SCOPED_TRACE(time);
    AttackWorld w;
    // Two frames of one tenth each: 12 frames at S = 1.
    data::SwordTypeData type;
    type.frames = {SwordFrame(20, 10, 1), SwordFrame(24, 12, 1)};
    w.databases.swordTypes = {data::SwordTypeData{}, type};
    Character& owner = w.Add(100, 64, false, kWalk, 1);
    owner.faction = 0;
    Character& enemy = w.Add(136, 64);
    enemy.faction = 2;
    enemy.wholeBoxHits = true;
    enemy.RefreshBox();
    w.world.factionLists[0].push_back(&owner);
    w.world.factionLists[2].push_back(&enemy);
    flow::cFlowCmd cmd = Cmd(flow::kCmdSword, time);
    cmd.shot = std::make_unique<flow::cEdShot>();
    cmd.shot->moveType = 1;
    cmd.shot->power = 3;
    cmd.shot->z = 4;
    w.Start(owner, std::move(cmd));
    std::vector<size_t> alive;
    for (int frame = 0; frame < 14; ++frame) {
      w.FlowFrame(owner);
      StepShots(w.world, 1);
      if (!w.world.shots.empty()) {
        const Shot& sword = *w.world.shots[0];
        EXPECT_FALSE(sword.free);
        EXPECT_EQ(sword.z, 4);
        // In front of the owner, which faces right, at the size of the frame shown.
        EXPECT_EQ(sword.left, owner.right + 1);
        EXPECT_EQ(sword.width, frame < 6 ? 20 : 24);
      }
      EXPECT_EQ(ResolveAttacks(w.world, *w.runtime), 0);
      alive.push_back(w.world.shots.size());
    }
    const std::vector<size_t> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    EXPECT_EQ(alive, expected);
    EXPECT_EQ(enemy.hp, 7);  // hit once by a power of 3
  }
}

TEST(SwordCommand, ASwordTypePastTheListSwingsTheFirstType) {
  AttackWorld w;
  data::SwordTypeData type;
  type.frames = {SwordFrame(20, 10, 1)};
  w.databases.swordTypes = {type};
  Character& owner = w.Add(100, 64, false, kWalk, 0);
  flow::cFlowCmd cmd = Cmd(flow::kCmdSword, 0);
  cmd.shot = std::make_unique<flow::cEdShot>();
  cmd.shot->moveType = 100;
  w.Start(owner, std::move(cmd));
  w.FlowFrame(owner);
  ASSERT_EQ(w.world.shots.size(), 1u);
  EXPECT_EQ(w.world.shots[0]->swordType, &w.databases.swordTypes[0]);
  EXPECT_EQ(w.world.shots[0]->width, 20);
}

TEST(ShotCommand, StoredMaximaStayBounded) {
  // 128 clones of 50 rows of 127 shots each, at the extremes of the stored values.
  AttackWorld w;
  Character& c = w.Add(100, 64, false, kFlyThrough, 0);
  flow::cFlowCmd cmd = ShotCmd();
  flow::cEdShot& s = *cmd.shot;
  s.formation = kFormationThunder;
  s.aimSubject = 2;
  s.count = 127;
  s.clones = 127;
  s.formationParam = {32767, 32767, 32767};
  s.speed = s.speedPerClone = s.range = s.rangePerClone = s.life = s.lifePerClone = 32767;
  s.rangeLimited = s.lifeLimited = 1;
  s.offsetX = s.offsetXPerClone = -32768;
  s.spread = -32768;
  s.scale = 127;
  w.Start(c, std::move(cmd));
  w.FlowFrame(c);
  EXPECT_EQ(w.world.shots.size(), kMaxLiveShots);
}

}  // namespace
}  // namespace play
