/*
 * Holds the camera's arithmetic for one axis, in dots. SetUp has to come first: it derives the
 * stage area and resets the limits, position and auto-scroll that SetLimits and SetAutoScroll then
 * change. After that the position moves through Advance or Follow, both of which keep it inside
 * the limits.
 */
#include "play/scroll_axis.h"

#include <algorithm>

#include "play/block_map.h"
#include "play/units.h"

namespace play {

void ScrollAxis::SetUp(int32_t axisIndex, int32_t size, int32_t extent) {
  axis = axisIndex;
  screenSize = axisIndex == 0 ? kScreenWidth : kScreenHeight;
  margin = kMapMargin;
  const int64_t blocks = std::max<int64_t>(size, 0);
  // The map has a margin at both ends of the stage; a negative size counts as no blocks.
  cells = static_cast<int32_t>(std::min<int64_t>(blocks + 2 * kMapMargin, int64_t{1} << 30));
  if (axisIndex == 0) {
    strideShift = StrideShiftFor(cells);
    stride = 1 << strideShift;
  } else {
    strideShift = 0;
    stride = 0;
  }
  stageMin = kMapMargin * kBlockDots;
  stageMax = static_cast<int32_t>(std::clamp<int64_t>((int64_t{size} + kMapMargin) * kBlockDots, 0, INT32_MAX));
  mapEnd = static_cast<int32_t>(std::clamp<int64_t>(int64_t{extent} + screenSize, INT32_MIN, INT32_MAX));
  viewMin = stageMin;
  viewMax = stageMax;
  position = 0;
  atLimit = false;
  speed = 0;
  autoScroll = false;
  speedTenths = 0;
}

void ScrollAxis::SetAutoScroll(bool on, double tenths, double subSteps) {
  autoScroll = on;
  speedTenths = tenths;
  // 25 tenths per frame over 4 sub-steps gives 0.625 dots each; subSteps must not be 0.
  speed = on ? tenths * 0.1 / subSteps : 0.0;
}

void ScrollAxis::SetLimits(bool startOn, int32_t start, bool endOn, int32_t end) {
  viewMin = static_cast<int32_t>(std::clamp<int64_t>(stageMin + (startOn ? int64_t{start} * kBlockDots : 0), INT32_MIN, INT32_MAX));
  if (endOn) {
    // The end block is included: start 2 and end 5 leave four blocks in view.
    const int64_t endDot = int64_t{stageMin} + int64_t{end} * kBlockDots + kBlockDots;
    viewMax = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(endDot, viewMin), INT32_MIN, INT32_MAX));
  } else {
    viewMax = stageMax;
  }
}

void ScrollAxis::Clamp() {
  // The start is tested first, so it wins when the view is narrower than the screen.
  if (position <= viewMin) {
    position = viewMin;
    atLimit = true;
  } else if (position + screenSize >= viewMax) {
    position = viewMax - screenSize;
    if (position < viewMin) position = viewMin;
    atLimit = true;
  } else {
    atLimit = false;
  }
}

void ScrollAxis::Advance() {
  position += speed;
  Clamp();
}

void ScrollAxis::Follow(double boxStart, int32_t boxSize) {
  // On a 640-dot screen a 32-dot box at 1000 puts the camera at 696. Unlike Clamp, this leaves
  // atLimit alone.
  position = boxStart - (screenSize / 2 - boxSize / 2);
  if (position < viewMin) {
    position = viewMin;
  } else if (position + screenSize > viewMax) {
    position = viewMax - screenSize;
    if (position < viewMin) position = viewMin;  // a view narrower than the screen
  }
}

}  // namespace play
