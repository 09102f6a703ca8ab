/*
 * Creates running effect animations in the world's list and measures how long an effect lasts. The
 * centred start works out size and corner from the effect's cell size, then hands over to the
 * plain start, which builds the entry and its player.
 */
#include "play/effects/effect_animation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/at.h"
#include "data/databases.h"
#include "play/world.h"

namespace play {

void StartEffectAnimation(GameWorld& world, int32_t effect, double x, double y, int32_t width, int32_t height,
                          bool scaled) {
  const data::ProjectDatabases* db = world.databases;
  // One index serves both the effects and their step lists, so lists of different length start
  // nothing.
  if (db == nullptr || db->effects.empty() || db->effectSteps.size() != db->effects.size()) return;
  const data::EffectData& entry = data::At(db->effects, effect);
  EffectAnimation a;
  // The index is taken back from the entry found, not from the argument, because an index outside
  // the list yields another entry.
  a.effect = static_cast<int32_t>(&entry - db->effects.data());
  a.x = x;
  a.y = y;
  a.width = width;
  a.height = height;
  a.scaled = scaled;
  // The databases outlive every stage, so the player borrows their lists.
  a.player = AnimePlayer(AnimeLists(AnimeLists(), &db->effectSteps));
  a.player.Play(a.effect, true);
  world.effectAnimations.push_back(std::move(a));
}

void StartEffectAnimationAround(GameWorld& world, int32_t effect, double x, double y, int32_t scale) {
  const data::ProjectDatabases* db = world.databases;
  if (db == nullptr || db->effects.empty()) return;
  const data::EffectData& entry = data::At(db->effects, effect);
  // A scale of 0 or less counts as 1 and is drawn unstretched.
  const int32_t s = std::max(scale, 1);
  const int32_t width = entry.effectValue2 * s;
  const int32_t height = entry.effectValue3 * s;
  // The halves are whole numbers: a width of 33 at x 100 starts at 100 - 16 = 84.
  StartEffectAnimation(world, effect, x - width / 2, y - height / 2, width, height, s != 1);
}

int32_t EffectFrames(const data::EffectData& effect) {
  int64_t frames = 0;
  for (const data::EffectFrame& f : effect.frames) frames += data::TenthsToFrames(f.time);
  return static_cast<int32_t>(std::clamp<int64_t>(frames, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace play
