/*
 * Sets up a stage and then plays it one frame per call. SetStage fills the world in an order where
 * later steps use earlier ones: stage copy and seed, geometry, heroes, characters, items, faction
 * lists, flows and the start triggers. PlayFrame masks the input, counts the time limit, then runs
 * the sub-steps, in which block characters, hero 1, the other characters, shots and contacts
 * follow one another. A step that ends the stage or stops the frame says so by its result, which
 * travels up through SubStep into the returned FrameEnd. Characters that leave are only marked
 * during the sub-steps and erased after them.
 */
#include "play/simulation.h"

#include <algorithm>

#include "data/databases.h"
#include "flow/flow_enums.h"
#include "platform/log.h"
#include "platform/random.h"
#include "play/anime/character_anime.h"
#include "play/deletion_area.h"
#include "play/floor_effects.h"
#include "play/items/item_list.h"
#include "play/items/item_taking.h"
#include "play/motion_steps.h"
#include "play/placement.h"
#include "play/shots/shot_motion.h"
#include "play/status/attacks.h"
#include "play/status/death.h"
#include "play/status/hits.h"
#include "play/sub_step_start.h"

namespace play {
namespace {

constexpr int kCharacterDiesSound = 9;
// Play time is in hundredths of a second, so the cap is 99 minutes 59.99 seconds. Frame 359999
// gives 599998; frame 360000 would give 600000 and is held at 599999.
constexpr int32_t kPlayTimeCap = 599999;

// A step's result of 1 ends the stage, 2 stops the sub-steps of this frame.
bool GoesOn(int result, FrameEnd& end) {
  // A result of 2 leaves `end` as it was, so PlayFrame still decides between Running and HeroDied.
  if (result == 1) end = FrameEnd::Cleared;
  return result == 0;
}

}  // namespace

void Simulation::SetStage(const defs::StageData& stage, uint32_t seed) {
  platform::Trace("In SetStage bLoadStage = %d", 1);
  world_.heroes.clear();
  world_.charas.clear();
  // These lists hold plain pointers to the characters just destroyed, so they must be emptied with
  // them.
  for (auto& list : world_.factionLists) list.clear();
  world_.ClearShots();
  world_.items.clear();
  world_.textDisplays.Clear();
  world_.pictureDisplays.Clear();
  world_.effectAnimations.clear();
  world_.screenColour = {};
  world_.screenEffect = {};
  world_.stage = stage;
  world_.counters = StageCounters{};
  // Ids start at 1 because 0 means no character, for instance as the parent in a summon link.
  world_.nextCharacterId = 1;
  randomSeed_ = seed;
  platform::SeedRandom(seed);

  world_.BuildGeometry(&flows_);
  world_.map.SetAppearanceTest(&flows_);
  world_.appearance = &flows_;
  world_.itemEffects = &blockItems_;

  PlaceHeroes();
  platform::Trace("B");
  if (Character* hero = world_.Hero1()) {
    // Puts the hero's centre 320 right of and 240 below the scroll position. With left 1000 and
    // width 32 the position is 1000 - 320 + 16 = 696, and the centre 1016 lies 320 beyond it. The
    // clamping below has to come after this.
    world_.scrollX.position = hero->left - 320 + hero->width / 2;
    world_.scrollY.position = hero->top - 240 + hero->height / 2;
  }
  world_.scrollX.Clamp();
  world_.scrollY.Clamp();

  platform::Trace("10");
  for (size_t i = 0; i < world_.stage.charas.size(); ++i) {
    const defs::CharaData& placed = world_.stage.charas[i];
    if (placed.control != 1) continue;
    PlaceCharacter(world_, placed, static_cast<int32_t>(i));
  }
  platform::Trace("11");
  PlaceStageItems(world_);
  platform::Trace("12");
  platform::Trace("C");
  platform::Trace("D");
  // Hero 1 is entered ahead of the characters, and contacts between characters are resolved in
  // list order. The mask keeps the index within 0 to 7 whatever the faction number is.
  if (Character* hero = world_.Hero1()) {
    world_.factionLists[static_cast<size_t>(hero->faction & 7)].push_back(hero);
  }
  for (const auto& c : world_.charas) world_.factionLists[static_cast<size_t>(c->faction & 7)].push_back(c.get());

  BuildSubStepMask();
  StageCounters& k = world_.counters;
  k.timeCounting = world_.stage.timeLimitOn != 0;
  // Without a limit the count rests at 999, since CountTime returns before lowering it.
  k.timeLeft = k.timeCounting ? std::clamp(world_.stage.timeLimit, 0, 999) : 999;
  secondTick_ = 0;
  // Common variables are filled only when there are none yet, so their values carry over from
  // stage to stage. Stage variables go back to 0 each time but keep their number.
  if (world_.commonVariables.empty()) world_.commonVariables.assign(GameWorld::kVariableCount, 0);
  world_.stageVariables.assign(world_.stageVariables.empty() ? GameWorld::kVariableCount : world_.stageVariables.size(), 0);
  for (auto& record : world_.inputs) input::ResetInputRecord(record);
  suppressAfterPause_ = false;
  directionInputOff = buttonInputOff = false;

  // Flows are installed for everyone before the stage-start triggers fire, because a trigger can
  // only start flows that are already there.
  for (const auto& h : world_.heroes) flows_.InstallDefinitionFlows(*h);
  // Hero 1 keeps the flow changes it took through items in earlier stages.
  if (Character* hero = world_.Hero1(); hero && world_.progress) {
    flows_.ReapplyFlowChanges(*hero, world_.progress->heroFlowChanges);
  }
  for (const auto& c : world_.charas) flows_.InstallDefinitionFlows(*c);
  // "ステージ開始前" once, before the first frame.
  for (const auto& h : world_.heroes) flows_.FireTrigger(*h, flow::kTriggerBeforeStage, nullptr, 0);
  for (const auto& c : world_.charas) flows_.FireTrigger(*c, flow::kTriggerBeforeStage, nullptr, 0);
  platform::Trace("Out SetStage");
}

void Simulation::PlaceHeroes() {
  platform::Trace("A");
  const int heroIndex = world_.stage.FindHero();
  for (size_t i = 0; i < world_.stage.charas.size(); ++i) {
    if (world_.stage.charas[i].control != 0) continue;
    // A copy, so that a start chosen by the previous stage does not alter the stage's own
    // placement.
    defs::CharaData placed = world_.stage.charas[i];
    // The stage cleared before may have chosen where hero 1 starts this one.
    const StageProgress* progress = world_.progress;
    if (static_cast<int>(i) == heroIndex && progress && progress->nextStartOn == 1) {
      placed.column = static_cast<int16_t>(progress->nextStartX);
      placed.row = static_cast<int16_t>(progress->nextStartY);
      placed.startFacing = static_cast<int8_t>(progress->nextStartFacing);
    }
    // Hero 1 is the placement the stage check found; other player characters follow it.
    std::unique_ptr<Character> hero = MakeCharacter(world_, placed);
    hero->placement = static_cast<int32_t>(i);
    // The id is used up even when the character is dropped below for having graphic 0, so ids may
    // have gaps.
    hero->id = world_.nextCharacterId++;
    PlaceAtBlock(*hero, placed.column, placed.row, placed.offsetX, placed.offsetY);
    if (static_cast<int>(i) == heroIndex) {
      world_.heroes.insert(world_.heroes.begin(), std::move(hero));
    } else if (placed.graphic != 0) {
      world_.heroes.push_back(std::move(hero));
    }
  }
}

// Spreads the n acting sub-steps evenly over the S of a frame by rounding i * S / n down. With S =
// 10 and n = 4 the marked places are 0, 2, 5 and 7. An n of 0 or less, or one that reaches S, lets
// every sub-step act.
void Simulation::BuildSubStepMask() {
  const int S = world_.speed.subSteps;
  subStepMask_.assign(static_cast<size_t>(S), 0);
  const int n = world_.stage.activeSubSteps;
  if (n <= 0 || n >= S) {
    std::fill(subStepMask_.begin(), subStepMask_.end(), 1);
    return;
  }
  int marked = 0;
  for (int i = 0; i < n; ++i) {
    const int position = i * S / n;
    if (position < S && !subStepMask_[static_cast<size_t>(position)]) {
      subStepMask_[static_cast<size_t>(position)] = 1;
      ++marked;
    }
  }
  if (marked < n) subStepMask_[static_cast<size_t>(S - 1)] = 1;
}

// Returns true when the limit runs out. A tick is one second's worth of frames, so at 60 frames
// per second a timeLeft of 1 runs out on the 60th. The tick goes on while the limit is off. At 0
// it reports true again every second, which is why PlayFrame also checks that the hero lives.
bool Simulation::CountTime() {
  StageCounters& k = world_.counters;
  const int32_t fps = world_.stage.framesPerSecond > 0 ? world_.stage.framesPerSecond : 60;
  if (++secondTick_ < fps) return false;
  secondTick_ = 0;
  if (!k.timeCounting) return false;
  k.timeLeft = std::min(k.timeLeft - 1, 999);
  if (k.timeLeft <= 0) {
    k.timeLeft = 0;
    return true;
  }
  return false;
}

FrameEnd Simulation::PlayFrame(input::InputWords words) {
  StageCounters& k = world_.counters;
  k.frameCounter += 1;
  lastDeath_ = nullptr;

  if (directionInputOff) words.directions = 0;
  if (buttonInputOff) words.buttons = 0;
  // Ends in the first frame whose buttons word is 0. Until then a held button is wiped, so the
  // press that closed the menu does not act in the stage; directions still pass.
  if (suppressAfterPause_) {
    if (words.buttons == 0) suppressAfterPause_ = false;
    words.buttons = 0;
  }
  frameInput_ = words;
  input::InputRecord& record = world_.inputs[0];
  input::SetInputWords(record, words);
  input::UpdateHistory(record);
  input::UpdateEvents(record);

  k.playFrames += 1;
  // The product is formed in 64 bits, as playFrames * 100 could outgrow 32 bits before the cap
  // applies. 90 frames give 150.
  k.playTime = std::min<int64_t>(int64_t{k.playFrames} * 100 / 60, kPlayTimeCap);

  Character* hero = world_.Hero1();
  const bool heroWasDead = hero && hero->dead;
  // CountTime stands first in the condition so that the clock advances even when there is no
  // living hero 1.
  if (CountTime() && hero && !hero->dead) {
    lastDeath_ = "Time";
    // Its death may end the stage (a death flow that clears it): then the
    // stage ends now, with hero 1 alive.
    return Kill(world_, flows_, *hero) ? FrameEnd::Cleared : FrameEnd::TimeUp;
  }

  if (hero && !hero->dead) flows_.ResetFrameFlags(*hero);
  for (const auto& c : world_.charas) {
    if (!c->dead) flows_.ResetFrameFlags(*c);
  }

  FrameEnd end = FrameEnd::Running;
  for (int i = 1; i <= world_.speed.subSteps; ++i) {
    if (!SubStep(i, end)) break;
  }
  RemoveDeparted();
  RemoveEndedItems(world_);
  // Compared with the state at the start of the frame, so the death is reported once. A cleared
  // stage takes precedence over it.
  if (end == FrameEnd::Running && hero && hero->dead && !heroWasDead) end = FrameEnd::HeroDied;
  return end;
}

bool Simulation::SubStep(int index, FrameEnd& end) {
  StageCounters& k = world_.counters;
  k.subStepIndex = index;
  k.subStepCounter += 1;
  // In a sub-step that does not act, characters still get their trigger and their motion; their
  // flows and the attacks wait. Hero 1's flows run in every sub-step.
  const bool acting = subStepMask_.empty() || subStepMask_[static_cast<size_t>(index - 1)];
  Character* hero = world_.Hero1();
  const bool heroAlive = hero && !hero->dead;

  RemoveEndedItems(world_);
  StartSubStep(world_);
  world_.scrollX.Advance();
  world_.scrollY.Advance();

  // Once hero 1 is dead the characters and block characters stand still
  // while its death plays out; the scroll and the shots go on.
  const bool othersAct = !hero || !hero->dead;
  // Block characters move first, so that the others collide with where they
  // are now. The lists are walked by index: a summon adds characters to the
  // end of the character list, and a block character added so moves in this
  // sub-step too.
  if (othersAct) {
    // Marks where characters summoned during the first loop begin, so that the second loop looks
    // at those alone.
    const size_t listed = world_.charas.size();
    for (size_t i = 0; i < world_.blockCharacters.size(); ++i) {
      if (!StepBlockCharacter(*world_.blockCharacters[i], acting, end)) return false;
    }
    for (size_t i = listed; i < world_.charas.size(); ++i) {
      Character& c = *world_.charas[i];
      if (c.blockChara && !StepBlockCharacter(c, acting, end)) return false;
    }
  }

  if (heroAlive) {
    BeginSubStep(world_, *hero);
    flows_.FireTrigger(*hero, flow::kTriggerAlways, nullptr, 0);
    if (flows_.StepFlows(*hero, false)) {
      // The result is not needed: hero 1's death stops the sub-steps either way, and `end` already
      // tells whether the stage ended too.
      KillEndsStage(*hero, end);
      return false;
    }
    if (k.stageResult == 1) {
      end = FrameEnd::Cleared;
      return false;
    }
    // 2 gives up only the rest of this frame, so it is reset here; left standing, it would cut the
    // next frame short as well.
    if (k.stageResult == 2) {
      k.stageResult = 0;
      return false;
    }
    if (const HeroDeath death = StepHeroMotion(world_, *hero)) {
      platform::Trace("%s", death.log);
      if (death.squeezed) {
        platform::Trace("Player[P1].LRUD = %d,%d,%d,%d", hero->pushedLeft, hero->pushedRight, hero->pushedTop,
                        hero->pushedBottom);
      }
      lastDeath_ = death.log;
      KillEndsStage(*hero, end);
      return false;
    }
  }

  for (size_t i = 0; i < world_.charas.size(); ++i) {
    // The pointer stays good when a summon makes the list grow, since the list owns its characters
    // through unique_ptr.
    Character* c = world_.charas[i].get();
    if (!othersAct) break;
    if (c->blockChara || !c->Active() || c->dead || c->removed) continue;
    BeginSubStep(world_, *c);
    flows_.FireTrigger(*c, flow::kTriggerAlways, nullptr, 0);
    if (acting && flows_.StepFlows(*c, false)) {
      if (KillEndsStage(*c, end)) return false;
      continue;
    }
    // Its own flows may just have marked it as removed.
    if (c->removed) continue;
    const MotionEnd m = StepCharacterMotion(world_, *c);
    if (m == MotionEnd::Dies) {
      world_.PlaySound(kCharacterDiesSound);
      if (KillEndsStage(*c, end)) return false;
    } else if (m == MotionEnd::Removed) {
      c->removed = true;
    }
  }

  // Shots step after the characters, so one that is placed from its owner's box, as a sword is,
  // follows where the owner is now.
  StepShots(world_, index);

  if (hero && !hero->dead) {
    if (index == 1) {
      MarkCharactersOutsideAreas(world_);
      MarkItemsOutsideArea(world_);
    }
    if (!GoesOn(RunFloorItem(world_, *hero), end)) return false;
    // The attacks run only in the sub-steps the stage's mask lets act; one
    // that kills hero 1 stops the sub-steps before the pick-ups.
    if (acting && !GoesOn(ResolveAttacks(world_, flows_), end)) return false;
    if (!GoesOn(PickUpItems(world_, flows_, *hero), end)) return false;
  }
  return true;
}

// A character whose flows call for its death gets no motion step. A death that does not end the
// stage returns true, and the sub-step goes on.
bool Simulation::StepBlockCharacter(Character& c, bool acting, FrameEnd& end) {
  if (!c.Active() || c.dead || c.removed) return true;
  BeginSubStep(world_, c);
  flows_.FireTrigger(c, flow::kTriggerAlways, nullptr, 0);
  if (acting && flows_.StepFlows(c, false)) return !KillEndsStage(c, end);
  const MotionEnd m = StepBlockCharacterMotion(world_, c);
  if (m == MotionEnd::Dies && KillEndsStage(c, end)) return false;
  if (m == MotionEnd::Removed) c.removed = true;
  return true;
}

bool Simulation::KillEndsStage(Character& c, FrameEnd& end) {
  if (!Kill(world_, flows_, c)) return false;
  end = FrameEnd::Cleared;
  return true;
}

void Simulation::RemoveCharacter(Character& c) {
  flows_.Forget(c);
  for (auto& list : world_.factionLists) list.erase(std::remove(list.begin(), list.end(), &c), list.end());
}

// Works in two passes: the flow driver and the faction lists let go of each departed character
// first, then the erase destroys it. The other way round would leave them with dangling pointers.
// Heroes are not touched, so PlayFrame's hero pointer remains valid.
void Simulation::RemoveDeparted() {
  auto& list = world_.charas;
  for (const auto& c : list) {
    if (c->removed) RemoveCharacter(*c);
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::unique_ptr<Character>& c) { return c->removed; }),
             list.end());
}

}  // namespace play
