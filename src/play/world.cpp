/*
 * Turns the stage's data into speed, scroll axes, block map and physics, then owns the lists that
 * change while it runs. A shot lives in one owning list and is also pointed to from one faction
 * list, so ending it only marks it, and a later sweep takes it out of both. Sounds go to an
 * optional output and settings come from an optional system; without them the calls trace or give
 * 0.
 */
#include "play/world.h"

#include <algorithm>
#include <cassert>

#include "data/system_data.h"
#include "platform/log.h"

namespace play {

// Speed comes first because both SetAutoScroll calls take its subStepsReal, and physics last
// because it is constructed from the speed, map and axes. The three switches are read here once,
// so a setting that changes later does not reach them until the next build.
void GameWorld::BuildGeometry(EventSink* events) {
  speed = SpeedFactor::FromStage(stage);
  scrollX.SetUp(0, stage.width, stage.scrollExtentX);
  scrollX.SetAutoScroll(stage.autoScrollXOn != 0, stage.autoScrollXSpeed, speed.subStepsReal);
  scrollX.SetLimits(stage.scrollLeftOn != 0, stage.scrollLeft, stage.scrollRightOn != 0, stage.scrollRight);
  scrollY.SetUp(1, stage.height, stage.scrollExtentY);
  scrollY.SetAutoScroll(stage.autoScrollYOn != 0, stage.autoScrollYSpeed, speed.subStepsReal);
  scrollY.SetLimits(stage.scrollTopOn != 0, stage.scrollTop, stage.scrollBottomOn != 0, stage.scrollBottom);
  map.Build(stage);
  PhysicsSwitches switches;
  switches.landWhileRising = Setting(40) != 0;
  switches.ceilingKeepsKnockback = Setting(54) != 0;
  switches.groundStickAddsOne = Setting(57) != 0;
  physics = std::make_unique<Physics>(speed, map, scrollX, scrollY, events, switches);
}

void GameWorld::PlaySound(int number) {
  if (sound != nullptr) {
    sound->PlaySound(number);
  } else {
    platform::Trace("sound effect %d would play (no sound output)", number);
  }
}

void GameWorld::PlayDatabaseSound(int entry) {
  constexpr int kSystemSoundsBefore = 16;  // database entry k is effect k + 16
  if (entry > 0) PlaySound(entry + kSystemSoundsBefore);
}

void GameWorld::PlayMusic(int slot, int index) {
  // Noted before the output is checked, so the stage music is remembered even when nothing can
  // play it.
  if (slot == kStageMusicSlot) stageMusicPlaying = index;
  if (sound != nullptr) {
    sound->PlayMusic(slot, index, stageMusicParam != 0);
  } else {
    platform::Trace("music %d would play in slot %d (no sound output)", index, slot);
  }
}

Character& GameWorld::AddCharacter(std::unique_ptr<Character> c) {
  c->id = nextCharacterId++;
  charas.push_back(std::move(c));
  return *charas.back();
}

Character* GameWorld::FindById(int32_t id) {
  for (const auto& h : heroes) {
    if (h->id == id) return h.get();
  }
  for (const auto& c : charas) {
    if (c->id == id) return c.get();
  }
  return nullptr;
}

Shot& GameWorld::AddShot(Shot shot) {
  shots.push_back(std::make_unique<Shot>(std::move(shot)));
  Shot& added = *shots.back();
  // The mask keeps the index within the eight lists: faction 9 would land in list 1.
  factionShotLists[static_cast<size_t>(added.faction & 7)].push_back(&added);
  return added;
}

void GameWorld::EndShot(Shot& shot) {
  shot.removed = true;
  shotEnded_ = true;
}

void GameWorld::RemoveEndedShots() {
  const auto ended = [](const auto& s) { return s->removed; };
  // A shot marked `removed` without EndShot would stay in the lists.
  assert(shotEnded_ || std::none_of(shots.begin(), shots.end(), ended));
  if (!shotEnded_) return;
  shotEnded_ = false;
  // The faction lists go first because the test reads `removed` through their pointers, which
  // dangle once `shots` frees the objects.
  for (auto& list : factionShotLists) {
    list.erase(std::remove_if(list.begin(), list.end(), ended), list.end());
  }
  shots.erase(std::remove_if(shots.begin(), shots.end(), ended), shots.end());
}

void GameWorld::ClearShots() {
  for (auto& list : factionShotLists) list.clear();
  shots.clear();
  shotEnded_ = false;
}

int32_t GameWorld::Setting(int number) const { return system ? system->Setting(number) : 0; }

bool OnScreen(const GameWorld& world, const Character& c) {
  const double x0 = world.scrollX.position;
  const double y0 = world.scrollY.position;
  return c.right >= x0 && c.left < x0 + kScreenWidth && c.bottom >= y0 && c.top < y0 + kScreenHeight;
}

}  // namespace play
