// The contacts of a sub-step: bodies of characters of factions that meet,
// shots cancelling each other, and shots and swords hitting characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "flow/flow_enums.h"
#include "play/simulation.h"
#include "play/status/attacks.h"
#include "play/status/hits.h"
#include "play/status_fixture.h"

namespace play {
namespace {

using test::StatusWorld;

// These two numbers are what the tests look up in the recorded sounds: one for a body that takes
// damage, one for a character that dies.
constexpr int kHitSound = 7;
constexpr int kDiesSound = 9;

TEST(ResolveAttacks, OnlyFactionsThatMeetTouch) {
  struct Row {
    int32_t a;
    int32_t b;
    bool touch;
  };
  // The pair 0 and 1 stands in both orders, so a result that depended on which character was added
  // first would show. Equal factions are tried with 0, 1 and 7, since 0 gets no exception.
  const Row rows[] = {{0, 1, true}, {1, 0, true}, {3, 7, true}, {1, 1, false}, {0, 0, false}, {7, 7, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "factions " << row.a << " and " << row.b);
    StatusWorld w;
    Character& a = w.Chara(0, 0, row.a);
    // The boxes start 10 dots apart and overlap in every row, which leaves the factions as the one
    // thing that decides.
    Character& b = w.Chara(10, 10, row.b);
    EXPECT_EQ(ResolveAttacks(*w.world, w.flows), 0);
    EXPECT_EQ(w.flows.Count(a.id, flow::kTriggerHitChara), row.touch ? 1 : 0);
    EXPECT_EQ(w.flows.Count(b.id, flow::kTriggerHitChara), row.touch ? 1 : 0);
  }
}

TEST(ResolveAttacks, BodiesTouchOnlyWhenTheyOverlapAndTakePart) {
  struct Row {
    const char* name;
    double x;  // the second character's left; the first is at 0..31
    bool active;
    bool dead;
    bool touch;
  };
  // Box edges are inclusive: 0..31 and 31..62 share dot column 31 and touch, while a box starting
  // at 32 shares none. The last two rows overlap at 10, so only the flag can prevent their
  // contact.
  const Row rows[] = {
      {"sharing the edge column", 31, true, false, true},
      {"just beside", 32, true, false, false},
      {"not active", 10, false, false, false},
      {"dead", 10, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StatusWorld w;
    Character& a = w.Chara(0, 0, 0);
    Character& b = w.Chara(row.x, 0, 1);
    b.appearing = row.active;
    b.dead = row.dead;
    ResolveAttacks(*w.world, w.flows);
    EXPECT_EQ(w.flows.Count(a.id, flow::kTriggerHitChara), row.touch ? 1 : 0);
  }
}

TEST(ResolveAttacks, CharactersOffTheScreenTouchOnlyWhenTheStageSaysSo) {
  for (const int32_t inViewOnly : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "in view only " << inViewOnly);
    StatusWorld w;
    w.world->stage.inViewOnly = inViewOnly;
    // Both characters lie wholly past the edge and overlap each other, so the stage's setting
    // alone decides whether they touch.
    Character& a = w.Chara(400, 0, 0);  // the screen ends at stage dot 320
    w.Chara(410, 0, 1);
    ResolveAttacks(*w.world, w.flows);
    EXPECT_EQ(w.flows.Count(a.id, flow::kTriggerHitChara), inViewOnly ? 0 : 1);
  }
}

// Traces one repeat interval of 3: the first pass takes 10 to 6, two countdowns leave the hero
// protected, and the third lets the body hit again, 6 to 2. The waiting time belongs to the struck
// character, and ResolveAttacks does not run it down by itself, so the test calls CountDownHits
// where a frame would pass.
TEST(ResolveAttacks, ABodyHitsOnceUntilTheRepeatIntervalHasRunOut) {
  StatusWorld w;
  w.world->stage.playerRepeatHitFrames = 3;
  Character& hero = w.Hero(0, 0, 10);
  Character& enemy = w.Chara(8, 0, 1);
  enemy.flows.status.tacklePower = 4;
  EXPECT_EQ(ResolveAttacks(*w.world, w.flows), 0);
  EXPECT_EQ(hero.hp, 6);
  EXPECT_EQ(enemy.hp, 10);  // the hero's body has no power
  EXPECT_EQ(w.sound.Count(kHitSound), 1);
  EXPECT_EQ(w.flows.Count(hero.id, flow::kTriggerDamaged), 1);

  // Two of the three countdowns, each followed by a pass that finds the bodies still overlapping
  // but must not take hp.
  for (int i = 0; i < 2; ++i) {
    CountDownHits(hero);
    ResolveAttacks(*w.world, w.flows);
  }
  EXPECT_EQ(hero.hp, 6);
  EXPECT_EQ(w.sound.Count(kHitSound), 1);
  // One contact from the first pass and two from the loop: the repeat interval holds back damage
  // and its sound, not the contact trigger.
  EXPECT_EQ(w.flows.Count(hero.id, flow::kTriggerHitChara), 3);  // the contact itself goes on

  CountDownHits(hero);
  ResolveAttacks(*w.world, w.flows);
  EXPECT_EQ(hero.hp, 2);
}

TEST(ResolveAttacks, AnInvincibleCharacterFiresTheDamageTriggerButKeepsItsHp) {
  StatusWorld w;
  Character& a = w.Chara(0, 0, 0);
  Character& b = w.Chara(8, 0, 1);
  // Level 1 still lets the hit count as damage for the flows and only spares the hp. Level 2, used
  // further down with a shot, suppresses the hit trigger as well.
  a.flows.status.invincibility = 1;
  b.flows.status.tacklePower = 4;
  ResolveAttacks(*w.world, w.flows);
  EXPECT_EQ(a.hp, 10);
  EXPECT_EQ(w.flows.Count(a.id, flow::kTriggerDamaged), 1);
}

TEST(ResolveAttacks, AHeroKilledByABodyStopsTheSubSteps) {
  StatusWorld w;
  Character& hero = w.Hero(0, 0, 3);
  Character& enemy = w.Chara(8, 0, 1);
  enemy.flows.status.tacklePower = 5;
  // A pass answers 0 when play simply goes on; 2 tells the caller that the hero has died and that
  // no further sub-steps should run.
  EXPECT_EQ(ResolveAttacks(*w.world, w.flows), 2);
  EXPECT_TRUE(hero.dead);
  // Power 5 against 3 hp would give -2; the hp is held at 0.
  EXPECT_EQ(hero.hp, 0);
  EXPECT_EQ(w.sound.Count(kDiesSound), 0);  // the hero's death sound is the scene's
}

TEST(ResolveAttacks, CancellingShotsTheWeakerGoes) {
  struct Row {
    const char* name;
    int32_t factionB;
    bool cancelA;
    int8_t strengthA;
    bool cancelB;
    int8_t strengthB;
    bool aStays;
    bool bStays;
  };
  // One cancelling shot is enough for a pair to meet, and it can be the one that goes: strength 1
  // loses to 9 although the 9 does not cancel. Equal strengths remove both, but in the fourth row
  // 0 against 0 removes neither, because no shot there cancels.
  const Row rows[] = {
      {"the weaker of two", 1, true, 3, true, 5, false, true},
      {"equal strengths", 1, true, 4, true, 4, false, false},
      {"only one cancels", 1, false, 9, true, 1, true, false},
      {"neither cancels", 1, false, 0, false, 0, true, true},
      {"the same faction", 0, true, 3, true, 5, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StatusWorld w;
    // The owner stands far from both shots and has a third faction, so neither its body nor its
    // side affects the result.
    Character& owner = w.Chara(200, 80, 2);
    Shot& a = w.ShotAt(0, 0, 0, owner);
    Shot& b = w.ShotAt(8, 8, row.factionB, owner);
    a.shotCancel = row.cancelA;
    a.cancelStrength = row.strengthA;
    b.shotCancel = row.cancelB;
    b.cancelStrength = row.strengthB;
    // ResolveAttacks may destroy either shot, which leaves the references a and b dangling. The
    // addresses are taken beforehand and are afterwards only compared, not followed.
    const Shot* first = &a;
    const Shot* second = &b;
    ResolveAttacks(*w.world, w.flows);
    // A shot is alive as long as the world's list still holds its address.
    auto alive = [&](const Shot* s) {
      for (const auto& held : w.world->shots) {
        if (held.get() == s) return true;
      }
      return false;
    };
    EXPECT_EQ(alive(first), row.aStays);
    EXPECT_EQ(alive(second), row.bStays);
  }
}

TEST(ResolveAttacks, AShotEndsAtItsHitUnlessItPiercesThatKind) {
  struct Row {
    const char* name;
    bool sword;
    bool blockChara;
    bool pierceChars;
    bool pierceBlockChars;
    bool goesOn;
  };
  // Each kind of target has its own flag: pierceChars does not help against a block character,
  // which needs pierceBlockChars. A sword goes on without either flag.
  const Row rows[] = {
      {"a plain shot", false, false, false, false, false},
      {"a piercing shot", false, false, true, false, true},
      {"a shot piercing characters meets a block character", false, true, true, false, false},
      {"a shot piercing block characters", false, true, false, true, true},
      {"a sword", true, false, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StatusWorld w;
    Character& owner = w.Chara(200, 80, 0);
    Character& target = w.Chara(0, 0, 1);
    target.blockChara = row.blockChara;
    Shot& shot = w.ShotAt(4, 4, 0, owner, 2);
    // A shot that is not free is the sword of these rows; it survives its hit.
    shot.free = !row.sword;
    shot.pierceChars = row.pierceChars;
    shot.pierceBlockChars = row.pierceBlockChars;
    EXPECT_EQ(ResolveAttacks(*w.world, w.flows), 0);
    // Power 2 takes 10 to 8 in every row: whether the shot ends has no influence on the damage.
    // From here on the shot may be gone, so the test looks at the list's size and not at the shot.
    EXPECT_EQ(target.hp, 8);
    EXPECT_EQ(w.world->shots.size(), row.goesOn ? 1u : 0u);
    EXPECT_EQ(w.flows.Count(target.id, flow::kTriggerHitShot), 1);
  }
}

// The shot must remember whom it has hit. Its left edge is at 8, 16 and 24 inside the first box
// (0..31) and at 40, 48, 56 and 64 inside the second (40..71), so it overlaps each for several
// passes. Without that memory each of those passes could take another 3 hp.
TEST(ResolveAttacks, APiercingShotHitsEachCharacterOnceOnItsWay) {
  StatusWorld w;
  Character& owner = w.Chara(200, 80, 0);
  Character& first = w.Chara(0, 0, 1);
  Character& second = w.Chara(40, 0, 1);
  Shot& shot = w.ShotAt(8, 8, 0, owner, 3);
  shot.pierceChars = true;
  for (int step = 0; step < 8; ++step) {
    ResolveAttacks(*w.world, w.flows);
    // Moving after the pass means the first check happens at the starting place. The reference
    // stays usable because a piercing shot is not removed by these hits.
    shot.SetLeft(shot.left + 8);  // flies right through both
  }
  EXPECT_EQ(first.hp, 7);
  EXPECT_EQ(second.hp, 7);
  EXPECT_EQ(w.flows.Count(first.id, flow::kTriggerHitShot), 1);
  EXPECT_EQ(w.flows.Count(second.id, flow::kTriggerHitShot), 1);
}

TEST(ResolveAttacks, ShotsPassCharactersThatCannotBeHitOrAreInTheirInvincibleTime) {
  StatusWorld w;
  Character& owner = w.Chara(200, 80, 0);
  Character& untouchable = w.Chara(0, 0, 1);
  // The two ways of being spared are set up apart: a status of the character here, and a running
  // count on the other one below. Each character gets its own shot.
  untouchable.flows.status.invincibility = 2;
  Character& recovering = w.Chara(64, 0, 1);
  recovering.invincibleCount = 5;
  w.ShotAt(4, 4, 0, owner, 2);
  w.ShotAt(68, 4, 0, owner, 2);
  ResolveAttacks(*w.world, w.flows);
  EXPECT_EQ(w.flows.Count(untouchable.id, flow::kTriggerHitShot), 0);
  EXPECT_EQ(recovering.hp, 10);
  // Neither shot pierces, so they are still there because no hit took place, not because they went
  // through one.
  EXPECT_EQ(w.world->shots.size(), 2u);  // both fly on
}

TEST(ResolveAttacks, AnAttackShotTellsItsOwnerWhatItDid) {
  StatusWorld w;
  Character& owner = w.Chara(200, 80, 0);
  Character& target = w.Chara(0, 0, 1);
  Shot& shot = w.ShotAt(4, 4, 0, owner, 2);
  shot.isAttack = true;
  shot.impact = 3;
  ResolveAttacks(*w.world, w.flows);
  using F = test::Firing;
  const auto& fired = w.flows.fired;
  // Hit, damage and impact each come as a pair: one trigger on the target naming the owner, one on
  // the owner naming the target. The search accepts them in whatever order they were fired and
  // ignores further firings.
  for (const F& expected : {F{target.id, flow::kTriggerHitShot, owner.id}, F{owner.id, flow::kTriggerAttackHit, target.id},
                            F{target.id, flow::kTriggerDamaged, owner.id},
                            F{owner.id, flow::kTriggerAttackDamaged, target.id},
                            F{target.id, flow::kTriggerImpacted, owner.id},
                            F{owner.id, flow::kTriggerAttackImpacted, target.id}}) {
    SCOPED_TRACE(testing::Message() << "trigger " << expected.trigger << " on " << expected.chara);
    EXPECT_NE(std::find(fired.begin(), fired.end(), expected), fired.end());
  }
}

TEST(ResolveAttacks, AnAttackShotPassesItsAttackIndexToItsOwner) {
  StatusWorld w;
  Character& owner = w.Chara(200, 80, 0);
  Character& target = w.Chara(0, 0, 1);
  Shot& shot = w.ShotAt(4, 4, 0, owner, 2);
  shot.isAttack = true;
  shot.attackIndex = 3;
  ResolveAttacks(*w.world, w.flows);
  using F = test::Firing;
  const auto& fired = w.flows.fired;
  // The fourth value of a firing is the selector. The owner's triggers carry the shot's
  // attackIndex, so its flows can tell which of their attacks landed.
  for (const F& expected : {F{owner.id, flow::kTriggerAttackHit, target.id, 3},
                            F{owner.id, flow::kTriggerAttackDamaged, target.id, 3}}) {
    SCOPED_TRACE(testing::Message() << "trigger " << expected.trigger);
    EXPECT_NE(std::find(fired.begin(), fired.end(), expected), fired.end());
  }
}

// A summoned character that counts as its summoner's attack strikes in the
// summoner's name: the summoner hears of its contacts, damage and impact
// with the attack index as the selector, and the struck character's
// triggers name the summoner. Without the mark it strikes on its own.
TEST(ResolveAttacks, ASummonedAttackTellsItsSummonerWhatItDid) {
  struct Row {
    const char* name;
    bool isAttack;
    bool summonerKnown;  // false: the summoner has left the stage
  };
  const Row rows[] = {
      {"an attack", true, true},
      {"not an attack", false, true},
      {"an attack whose summoner has gone", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StatusWorld w;
    // The summoner stands away from the fight; triggers that reach it can come only through the
    // summoned character's link to it.
    Character& summoner = w.Chara(200, 80, 0);
    Character& summoned = w.Chara(0, 0, 0);
    Character& target = w.Chara(8, 0, 1);
    // 999 belongs to no character here, so looking up the parent finds nothing.
    summoned.flows.summon.parent = row.summonerKnown ? summoner.id : 999;
    summoned.flows.summon.isAttack = row.isAttack;
    summoned.flows.summon.attackIndex = 2;
    summoned.flows.status.tacklePower = 4;
    summoned.flows.status.tackleImpact = 1;
    EXPECT_EQ(ResolveAttacks(*w.world, w.flows), 0);
    // Power 4 takes 10 to 6 in all three rows: the mark changes who is named, not how hard the
    // body strikes.
    EXPECT_EQ(target.hp, 6);

    // Both conditions are needed. When either is missing, the target's triggers name the summoned
    // character itself.
    const bool inSummonersName = row.isAttack && row.summonerKnown;
    const int32_t named = inSummonersName ? summoner.id : summoned.id;
    using F = test::Firing;
    const auto& fired = w.flows.fired;
    // The first three firings switch their named character with the row. The last one does not:
    // the summoned character's own contact trigger fires in every row and names the target.
    for (const F& expected : {F{target.id, flow::kTriggerHitChara, named}, F{target.id, flow::kTriggerDamaged, named},
                              F{target.id, flow::kTriggerImpacted, named},
                              F{summoned.id, flow::kTriggerHitChara, target.id}}) {
      SCOPED_TRACE(testing::Message() << "trigger " << expected.trigger << " on " << expected.chara);
      EXPECT_NE(std::find(fired.begin(), fired.end(), expected), fired.end());
    }
    for (const int trigger : {flow::kTriggerAttackHit, flow::kTriggerAttackDamaged, flow::kTriggerAttackImpacted}) {
      SCOPED_TRACE(testing::Message() << "trigger " << trigger);
      const F expected{summoner.id, trigger, target.id, 2};
      // The exact firing and the bare trigger are both counted. Together they rule out a second
      // firing with a different selector or target, which the first count alone would miss.
      EXPECT_EQ(std::count(fired.begin(), fired.end(), expected), inSummonersName ? 1 : 0);
      EXPECT_EQ(w.flows.Count(summoner.id, trigger), inSummonersName ? 1 : 0);
    }
    // The summoned character stays the one that marked the target as hit.
    EXPECT_TRUE(RecentlyHitBy(target, summoned.id));
  }
}

// Records the item effects run and answers with `result`.
struct RecordingItems : ItemEffects {
  int result = 0;
  std::vector<std::array<int32_t, 3>> runs;  // character id, table, index
  int RunItemEffect(Character& chara, int table, int index) override {
    runs.push_back({chara.id, table, index});
    return result;
  }
};

TEST(ResolveAttacks, EveryHitOfAShotWithAnItemGivesHeroOneItsEffect) {
  for (const int result : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "the item answers " << result);
    StatusWorld w;
    RecordingItems items;
    items.result = result;
    // The world is given only the address, so the recorder has to outlive the pass below.
    w.world->itemEffects = &items;
    // The effect goes to this hero although another character owns the shots, which is why the
    // expected run below carries hero.id.
    Character& hero = w.Hero(200, 80);
    Character& owner = w.Chara(260, 80, 0);
    w.Chara(0, 0, 1);
    w.Chara(64, 0, 1);
    Shot& shot = w.ShotAt(4, 4, 0, owner, 1);
    shot.hitItemTable = 2;
    shot.hitItem = 4;
    Shot& second = w.ShotAt(68, 4, 0, owner, 1);
    second.hitItemTable = 1;
    second.hitItem = 6;
    // The pass hands the item's answer on to its caller unchanged.
    EXPECT_EQ(ResolveAttacks(*w.world, w.flows), result);
    ASSERT_FALSE(items.runs.empty());
    // The shot added first is handled first, so the order of the shots decides which effect runs
    // when the pass ends early.
    EXPECT_EQ(items.runs[0], (std::array<int32_t, 3>{hero.id, 2, 4}));
    // An answer that ends the stage or the sub-steps ends the pass.
    EXPECT_EQ(items.runs.size(), result == 0 ? 2u : 1u);
  }
}

TEST(ResolveAttacks, ACharacterKilledByAShotDiesWithItsSoundAndScore) {
  StatusWorld w;
  Character& owner = w.Chara(200, 80, 0);
  // The fourth argument is the hp: 1 against a shot of power 5.
  Character& target = w.Chara(0, 0, 1, 1);
  target.flows.status.score = 40;
  w.ShotAt(4, 4, 0, owner, 5);
  // The death of a character other than the hero does not stop the sub-steps, so the answer stays
  // 0.
  EXPECT_EQ(ResolveAttacks(*w.world, w.flows), 0);
  EXPECT_TRUE(target.dead);
  EXPECT_EQ(w.world->score, 40);
  EXPECT_EQ(w.sound.Count(kDiesSound), 1);
  // The dead character leaves its faction's list within the same pass, though its object can still
  // be read.
  EXPECT_TRUE(w.world->factionLists[1].empty());
}

}  // namespace
}  // namespace play

namespace play {
namespace {

// A hero and a computer character standing in the same place on a floor;
// the other character's body has power 3.
defs::StageData BodyContactStage(int level) {
  defs::StageData stage = test::StageFromRows({"..........", "..........", "..........", "##########"}, level);
  // The hero comes first in the stage data and the enemy second, so tests change the enemy as
  // stage.charas[1]. In the built world the hero is kept apart and the same enemy is
  // world.charas[0].
  stage.charas.push_back(test::PlacedHero(3, 2));
  defs::Placed<defs::CharaData> enemy;
  enemy.control = 1;
  enemy.graphic = 2;
  enemy.column = 3;
  enemy.row = 2;
  enemy.tacklePower = 3;
  stage.charas.push_back(enemy);
  return stage;
}

TEST(SimulationAttacks, ABodyHitsTheHeroAgainOnlyAfterTheRepeatFramesAtAnySpeed) {
  // Different speeds split a frame into different numbers of sub-steps; the waiting time has to
  // come out the same in frames.
  for (const int level : {1, 10}) {
    SCOPED_TRACE(testing::Message() << "S " << level);
    GameWorld world;
    test::RecordingFlows flows;
    Simulation sim(world, flows);
    sim.SetStage(BodyContactStage(level), 1);
    Character& hero = *world.Hero1();
    ASSERT_EQ(hero.hp, 10);
    sim.PlayFrame({});
    EXPECT_EQ(hero.hp, 7);
    // Frame 1 hits, 10 to 7. Frames 2 to 30 are 29 frames without damage, and frame 31, thirty
    // frames after the first hit, takes 7 to 4.
    for (int frame = 2; frame <= 30; ++frame) sim.PlayFrame({});
    EXPECT_EQ(hero.hp, 7);
    sim.PlayFrame({});
    EXPECT_EQ(hero.hp, 4);
  }
}

TEST(SimulationAttacks, NothingIsHitOnceTheHeroIsDead) {
  GameWorld world;
  test::RecordingFlows flows;
  Simulation sim(world, flows);
  defs::StageData stage = BodyContactStage(1);
  stage.charas[1].tacklePower = 20;
  // With the shortest interval the repeat wait cannot be what keeps the later frames quiet.
  stage.playerRepeatHitFrames = 1;
  sim.SetStage(stage, 1);
  EXPECT_EQ(sim.PlayFrame({}), FrameEnd::HeroDied);
  Character& enemy = *world.charas[0];
  // The deadly frame has its own contacts, so the count is taken after it and must not grow during
  // the next five frames.
  const int contacts = flows.Count(enemy.id, flow::kTriggerHitChara);
  for (int frame = 0; frame < 5; ++frame) sim.PlayFrame({});
  EXPECT_EQ(flows.Count(enemy.id, flow::kTriggerHitChara), contacts);
}

// The attacks come before the pick-ups in a sub-step: a hero killed by a body
// does not also take the item it stands on.
TEST(SimulationAttacks, AHeroKilledByABodyTakesNoItemInTheSameSubStep) {
  GameWorld world;
  test::RecordingFlows flows;
  test::RecordingSound sound;
  world.sound = &sound;
  Simulation sim(world, flows);
  defs::StageData stage = BodyContactStage(1);
  defs::Placed<defs::ItemData> item;
  item.column = 3;
  item.row = 2;
  item.graphic = 3;
  item.takeSound = 5;
  stage.items.push_back(item);
  stage.charas[1].heldItem = -1;  // the item lies on its own
  // Power 0 is the control: it proves that the hero does reach the item from where it stands.
  // Without it, an item out of reach would let the case with power 20 pass.
  for (const int16_t power : {0, 20}) {
    SCOPED_TRACE(testing::Message() << "body power " << power);
    stage.charas[1].tacklePower = power;
    // The recorder outlives both rounds, and a sound left over from the first would be counted in
    // the second. SetStage, for its part, puts the item back.
    sound.played.clear();
    sim.SetStage(stage, 1);
    ASSERT_EQ(world.items.size(), 1u);
    sim.PlayFrame({});
    EXPECT_EQ(world.Hero1()->dead, power > 0);
    EXPECT_EQ(world.items.size(), power > 0 ? 1u : 0u);
    EXPECT_EQ(sound.Count(test::DatabaseSound(5)), power > 0 ? 0 : 1);
  }
}

TEST(SimulationDeaths, ADeathAfterTheStageWasClearedEndsItWithTheCharacterAlive) {
  for (const bool heroDies : {true, false}) {
    SCOPED_TRACE(heroDies ? "hero 1" : "another character");
    GameWorld world;
    test::RecordingFlows flows;
    Simulation sim(world, flows);
    sim.SetStage(BodyContactStage(1), 1);
    Character& dying = heroDies ? *world.Hero1() : *world.charas[0];
    // With hp 0 and dead still false, the death is pending and the next frame has to settle it.
    // The result set below takes precedence: the frame ends as cleared and the character is not
    // marked dead.
    dying.hp = 0;
    world.counters.stageResult = 1;
    EXPECT_EQ(sim.PlayFrame({}), FrameEnd::Cleared);
    EXPECT_FALSE(dying.dead);
  }
}

}  // namespace
}  // namespace play
