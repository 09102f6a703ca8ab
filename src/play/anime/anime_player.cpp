/*
 * Walks through lists of animation steps, in which special cell values switch list, restart, hold
 * or end. Each change of list or position ends in Settle, which follows such steps at once and
 * keeps step_ inside the list; the other methods rely on this when they index with step_
 * unchecked. BuildBaseLists makes plain repeating lists.
 */
#include "play/anime/anime_player.h"

namespace play {

void AnimePlayer::SetLists(AnimeLists lists) {
  lists_ = std::move(lists);
  list_ = 0;
  step_ = 0;
  count_ = 0;
  Settle();
}

const data::AnimeSteps* AnimePlayer::Steps() const {
  if (!lists_ || list_ < 0 || static_cast<size_t>(list_) >= lists_->size()) return nullptr;
  return &(*lists_)[static_cast<size_t>(list_)];
}

void AnimePlayer::Settle() {
  // A chain of switches could loop forever in bad data; a list has at most
  // one switch per step, so the number of lists bounds a fair chain.
  const size_t limit = lists_ ? lists_->size() + 2 : 2;
  for (size_t hops = 0; hops <= limit; ++hops) {
    const data::AnimeSteps* steps = Steps();
    if (steps == nullptr || steps->empty()) return;
    // A list without a closing step thus stays on its last step.
    if (step_ < 0 || static_cast<size_t>(step_) >= steps->size()) step_ = static_cast<int32_t>(steps->size()) - 1;
    const data::AnimeStep& s = (*steps)[static_cast<size_t>(step_)];
    if (s.cell == data::kSwitchCell) {
      // A switch step keeps the target list's number in its duration. A number outside the lists
      // makes Steps() null, which ends the chain, and CurrentCell then gives kEndCell.
      list_ = s.duration;
      step_ = 0;
      count_ = 0;
      continue;
    }
    if (s.cell == data::kRestartCell) {
      if (step_ == 0) return;  // a list of nothing but its closing step
      step_ = 0;
      count_ = 0;
      continue;
    }
    if (s.cell == data::kHoldCell && step_ > 0) {
      --step_;  // stay on the step before it
      return;
    }
    if (s.cell >= 0) held_ = s.cell;
    return;
  }
}

int32_t AnimePlayer::Advance() {
  const data::AnimeSteps* steps = Steps();
  if (steps == nullptr || steps->empty()) return data::kEndCell;
  const data::AnimeStep& s = (*steps)[static_cast<size_t>(step_)];
  if (s.cell != data::kEndCell) {
    ++count_;
    // A step of duration 3 is left on the third call; one of duration 0 still lasts one call.
    if (count_ >= s.duration) {
      count_ = 0;
      ++step_;
      Settle();
    }
  }
  return CurrentCell();
}

bool AnimePlayer::Play(int32_t list, bool force) {
  const data::AnimeSteps* steps = Steps();
  if (!force && steps != nullptr && !steps->empty() && (*steps)[static_cast<size_t>(step_)].inLoop) return false;
  list_ = list;
  step_ = 0;
  count_ = 0;
  Settle();
  return true;
}

bool AnimePlayer::PlayIfDifferent(int32_t list, bool force) {
  // list_ is the list reached after any switch steps, which may differ from the one last asked
  // for.
  if (list == list_ && Steps() != nullptr) return false;
  return Play(list, force);
}

int32_t AnimePlayer::CurrentCell() const {
  const data::AnimeSteps* steps = Steps();
  if (steps == nullptr || steps->empty()) return data::kEndCell;
  const int32_t cell = (*steps)[static_cast<size_t>(step_)].cell;
  if (cell == data::kHoldCell) return held_;
  return cell;
}

AnimeLists BuildBaseLists(const data::AnimeSetData& set) {
  auto lists = std::make_shared<std::vector<data::AnimeSteps>>();
  for (const data::AnimeData& anime : set.animes) {
    data::AnimeSteps steps;
    for (const data::AnimeFrame& frame : anime.frames) steps.push_back({frame.cell, data::TenthsToFrames(frame.time), true});
    // Takes no time of its own, as Settle goes straight back to step 0: frames lasting 4 and 2
    // repeat every 6 calls of Advance.
    steps.push_back({data::kRestartCell, 0, true});
    lists->push_back(std::move(steps));
  }
  return lists;
}

}  // namespace play
