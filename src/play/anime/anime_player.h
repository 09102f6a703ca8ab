#pragma once
// The step player that characters, effect animations and the animation plays
// of flows share. It walks a list of steps (cell, frames, interruption flag);
// a list ends with a closing step that starts it again (-2) or ends it (-4);
// a -3 step switches to the list its duration names; a -1 step holds the
// previous step.
//
// The lists are shared and never change while a player uses them: the
// databases' lists are built once, a character's base lists when its
// animation set changes (and the player is then given the new lists).

#include <cstdint>
#include <memory>
#include <vector>

#include "data/anime_data.h"
#include "data/anime_steps.h"

namespace play {

using AnimeLists = std::shared_ptr<const std::vector<data::AnimeSteps>>;

class AnimePlayer {
 public:
  AnimePlayer() = default;
  explicit AnimePlayer(AnimeLists lists) : lists_(std::move(lists)) {}

  void SetLists(AnimeLists lists);
  const AnimeLists& lists() const { return lists_; }
  int32_t list() const { return list_; }
  int32_t step() const { return step_; }

  // One frame: counts it and moves to the next step when the step's time is
  // used up. Returns the cell of the step now current (-4 once an ending
  // animation has reached its end).
  int32_t Advance();
  // Starts `list` at its first step, unless the current step refuses to be
  // interrupted and `force` is not set. Returns whether it started.
  bool Play(int32_t list, bool force);
  // Nothing when `list` is already playing, else Play.
  bool PlayIfDifferent(int32_t list, bool force);
  int32_t CurrentCell() const;

 private:
  const data::AnimeSteps* Steps() const;
  // Settles on a step that shows a cell (follows -2, -3 and -1 steps).
  void Settle();

  AnimeLists lists_;
  int32_t list_ = 0;
  int32_t step_ = 0;
  int32_t count_ = 0;
  int32_t held_ = 0;  // the cell a -1 step keeps showing
};

// A character's base lists from its animation set: one step per frame of
// each animation (cell, time × 6 frames, interruption flag set), then a
// closing step that starts the list again.
AnimeLists BuildBaseLists(const data::AnimeSetData& set);

// The four base animations of a set.
enum BaseAnime : int32_t { kAnimeStand = 0, kAnimeWalk = 1, kAnimeFly = 2, kAnimeFlyMove = 3 };

}  // namespace play
