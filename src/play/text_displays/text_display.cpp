/*
 * Makes text displays and moves them on frame by frame. Positions are worked out in stage or
 * screen dots, and the camera's whole-dot position turns one into the other. The stored anchor
 * carries a place from one frame to the next, so a display can stay put or outlast the character
 * it belongs to. The count-down has to come after placing and drawing, because the float and the
 * zoom read its counters.
 */
#include "play/text_displays/text_display.h"

#include <algorithm>
#include <cmath>

#include "play/character.h"
#include "play/units.h"
#include "play/world.h"

namespace play {
namespace {

// Floored, not truncated, so a camera at -0.5 gives -1 and steps evenly across zero.
int32_t CameraX(const GameWorld& world) { return static_cast<int32_t>(std::floor(world.scrollX.position)); }
int32_t CameraY(const GameWorld& world) { return static_cast<int32_t>(std::floor(world.scrollY.position)); }

// Heroes are searched first and found even if marked removed, while a list character marked
// removed counts as gone. Null when no character has the ID.
const Character* FindCharacter(const GameWorld& world, int32_t id) {
  for (const auto& h : world.heroes) {
    if (h->id == id) return h.get();
  }
  for (const auto& c : world.charas) {
    if (c->id == id && !c->removed) return c.get();
  }
  return nullptr;
}

bool CharacterRelative(int32_t mode) {
  return mode != kPositionScreenCentre && mode != kPositionScreenBlocks && mode != kPositionStageBlocks;
}

// The stage-dot top-left of a display relative to `c`, by the mode.
void NextToCharacter(const TextDisplay& d, const Character& c, int32_t width, int32_t height, double& x, double& y) {
  // Centres the display: a character at left 100 and 32 wide with a display 16 wide gives 108.
  x = c.left + c.width / 2.0 - width / 2.0;
  const double bottom = c.top + c.height;
  switch (d.positionMode) {
    case kPositionBelowCharacter: y = bottom; break;
    case kPositionBottomOnBottom: y = bottom - height; break;
    case kPositionTopOnTop: y = c.top; break;
    default: y = c.top - height; break;  // above it (mode 5 and any unlisted mode)
  }
  x += d.offsetX;
  y += d.offsetY;
}

TextDisplay AboveHero(TextDisplayKind kind, int32_t heroId) {
  TextDisplay d;
  d.kind = kind;
  d.positionMode = kPositionOverOwner;
  d.characterId = heroId;
  d.fixed = true;  // it stays where it appeared and floats up from there
  d.framesLeft = kFloatFrames;
  return d;
}

}  // namespace

TextDisplay TakenItemPicture(int8_t graphicSource, int32_t graphic, int32_t heroId) {
  TextDisplay d = AboveHero(TextDisplayKind::Picture, heroId);
  d.graphicSource = graphicSource;
  d.graphic = graphic;
  return d;
}

TextDisplay ExtraLifeIcon(int32_t heroId) { return AboveHero(TextDisplayKind::ExtraLifeIcon, heroId); }

TextDisplay ScreenText(std::string text, int32_t offsetX, int32_t offsetY, int32_t frames) {
  TextDisplay d;
  d.text = std::move(text);
  d.positionMode = kPositionScreenCentre;
  d.offsetX = offsetX;
  d.offsetY = offsetY;
  d.fixed = true;
  d.framesLeft = frames;
  return d;
}

void Refresh(TextDisplay& d, const GameWorld& world, int32_t frameCounter) {
  // The interval check also keeps the modulo below from dividing by zero.
  if (!d.value || d.refreshInterval <= 0) return;
  // The first showing always has its text.
  if (frameCounter % d.refreshInterval == 0 || (d.shownFrames == 0 && d.text.empty())) d.text = d.value(world);
}

void Place(TextDisplay& d, const GameWorld& world, int32_t width, int32_t height) {
  const int32_t camX = CameraX(world);
  const int32_t camY = CameraY(world);
  double x = 0;
  double y = 0;
  if (CharacterRelative(d.positionMode)) {
    const Character* c = FindCharacter(world, d.characterId);
    // Tested before the character, so a fixed display holds its first place even when the
    // character moves or leaves.
    if (d.fixed && d.anchored) {
      x = d.anchorX - camX;
      y = d.anchorY - camY;
    } else if (c) {
      NextToCharacter(d, *c, width, height, x, y);
      if (d.fixed) {
        // Taken at the first showing and kept where that was on the stage.
        d.anchored = true;
        // Stored before the camera is subtracted, because later frames subtract their own camera
        // position.
        d.anchorX = x;
        d.anchorY = y;
      }
      x -= camX;
      y -= camY;
    } else if (d.anchored) {
      x = d.anchorX - camX;
      y = d.anchorY - camY;
    } else {
      d.visible = false;
      return;
    }
    if (!d.fixed && c) {
      // Remember the last place, for a character that leaves.
      d.anchored = true;
      d.anchorX = x + camX;
      d.anchorY = y + camY;
    }
  } else if (d.positionMode == kPositionStageBlocks) {
    x = (d.blockColumn + kMapMargin) * double{kBlockDots} + d.offsetX - camX;
    y = (d.blockRow + kMapMargin) * double{kBlockDots} + d.offsetY - camY;
  } else {
    if (d.positionMode == kPositionScreenBlocks) {
      x = d.blockColumn * double{kBlockDots} + d.offsetX;
      y = d.blockRow * double{kBlockDots} + d.offsetY;
    } else {
      x = kScreenWidth / 2 + d.offsetX - width / 2;
      y = kScreenHeight / 2 + d.offsetY - height / 2;
    }
    if (!d.fixed) {
      // Not fixed to the screen: the first position is kept on the stage,
      // so the display scrolls with it.
      if (!d.anchored) {
        d.anchored = true;
        d.anchorX = x + camX;
        d.anchorY = y + camY;
      }
      x = d.anchorX - camX;
      y = d.anchorY - camY;
    }
  }
  // The anchor is already stored, so the float never adds up over frames. With whole-number
  // division, 30 frames left gives 0 dots, 26 gives 1 and 1 gives 7.
  if (d.kind != TextDisplayKind::Text) y -= (kFloatFrames - d.framesLeft) / 4;
  int32_t ix = static_cast<int32_t>(std::floor(x));
  int32_t iy = static_cast<int32_t>(std::floor(y));
  if (d.keepOnScreen) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a display wider than the screen is pinned to the left edge.
    ix = std::clamp(ix, 0, std::max(0, kScreenWidth - width));
    iy = std::clamp(iy, kStatusBarHeight, std::max(kStatusBarHeight, kScreenHeight - height));
  }
  d.x = ix;
  d.y = iy;
  d.visible = true;
}

int32_t ZoomTenths(const TextDisplay& d) {
  if (!d.zoomIn) return kZoomFrames;
  // The first frame, with none shown yet, is drawn at 1 tenth and the tenth frame at 10.
  return std::min(d.shownFrames + 1, kZoomFrames);
}

bool CountDown(TextDisplay& d) {
  ++d.shownFrames;
  if (d.duration == TextDuration::ByCommand) return d.ended;
  --d.framesLeft;
  return d.framesLeft <= 0;
}

}  // namespace play
