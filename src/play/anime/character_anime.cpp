/*
 * Turns a character's state into the cell and picture shift it is drawn with, and counts down its
 * death animation. SetAnimeSet stores the set's shifts and lists on the character, and
 * GraphicShift and the base player work from them later. StartDeathAnimation has to run at the
 * death, since it sets the frame count that AdvanceCharacterAnime uses up until it marks the
 * animation as ended.
 */
#include "play/anime/character_anime.h"

#include <algorithm>
#include <limits>

#include "data/at.h"
#include "play/character.h"
#include "play/flow/flow_animes.h"
#include "render/chara_effect.h"

namespace play {
namespace {

constexpr int32_t kThereAndBack = 2;  // "往復実行"

}  // namespace

void SetAnimeSet(Character& chara, const std::vector<data::AnimeSetData>& sets, long long number) {
  if (sets.empty()) {
    chara.animeShifts = {};
    chara.flows.basePlayer.SetLists(nullptr);
    return;
  }
  const data::AnimeSetData& set = data::At(sets, number);
  chara.animeShifts = {set.invincibleShift, set.blockCharaShift, set.flyingShift};
  chara.flows.basePlayer.SetLists(BuildBaseLists(set));
}

int32_t GraphicShift(const Character& chara) {
  // The shifts add up: a flying, invincible character with shifts 1 and 3 gets 4.
  int32_t shift = 0;
  if (chara.flows.status.invincibility != 0) shift += chara.animeShifts.invincible;
  if (chara.blockChara) shift += chara.animeShifts.blockChara;
  if (chara.flying) shift += chara.animeShifts.flying;
  return shift;
}

void StartCharaEffectEntry(Character& chara, const data::CharaEffectData& entry, int32_t repeat, int32_t mode) {
  int32_t params[5];
  std::copy(entry.params.begin(), entry.params.end(), params);
  render::StartCharaEffect(chara.effect, entry.kind, params, repeat, mode);
}

void StartOwnCharaEffect(Character& chara, const std::vector<data::CharaEffectData>* effects) {
  const int32_t number = chara.def.charaEffect;
  // Entry 0 stands for no effect, so it is refused like a number outside the list.
  if (effects == nullptr || number <= 0 || static_cast<size_t>(number) >= effects->size()) return;
  StartCharaEffectEntry(chara, (*effects)[static_cast<size_t>(number)], chara.def.charaEffectRepeat,
                        chara.def.charaEffectMode);
}

int32_t DeathAnimationFrames(const data::CharaEffectData& effect, int32_t mode) {
  if (effect.kind == 0) return 0;
  // With params[0] = 5 a leg is 31 frames and there and back 62; 64 bits hold the products that a
  // very large parameter would overflow.
  const int64_t leg = int64_t{std::max(0, effect.params[0])} * 6 + 1;
  const int64_t frames = mode == kThereAndBack ? 2 * leg : leg;
  return static_cast<int32_t>(std::min<int64_t>(frames, std::numeric_limits<int32_t>::max()));
}

void StartDeathAnimation(Character& chara, const std::vector<data::CharaEffectData>* effects) {
  const int32_t number = chara.def.deathCharaEffect;
  chara.deathFramesLeft = 0;
  if (effects != nullptr && number > 0 && static_cast<size_t>(number) < effects->size()) {
    const data::CharaEffectData& effect = (*effects)[static_cast<size_t>(number)];
    chara.deathFramesLeft = DeathAnimationFrames(effect, chara.def.deathCharaEffectMode);
    // The death effect is drawn once, never repeated.
    StartCharaEffectEntry(chara, effect, 0, chara.def.deathCharaEffectMode);
  }
  // Zero frames also come from an effect of kind 0, which so ends at once.
  chara.deathAnimationEnded = chara.deathFramesLeft == 0;
}

void AdvanceCharacterAnime(Character& chara, bool pauseView) {
  if (!pauseView) {
    AdvanceAnimations(chara);
    // A count of 31 ends on the 31st advance, and the ended flag then stops the countdown.
    if (chara.dead && !chara.deathAnimationEnded && --chara.deathFramesLeft <= 0) {
      chara.deathFramesLeft = 0;
      chara.deathAnimationEnded = true;
    }
  }
  chara.cell = ChosenCell(chara);
  chara.graphicShift = GraphicShift(chara);
}

}  // namespace play
