#pragma once
// Draws the stage's text displays: text (plain or in a window) in the
// 16-dot font, item pictures from the stage's sheets, the extra-life icon
// from the icon picture; a zooming display grows about its centre.

#include "render/picture.h"

namespace play {

struct GameWorld;
class StageView;
class TextDisplayList;

// Lets the list measure its displays as they are drawn (the messages that
// replace one another compare their sizes).
void UseTextDisplayMeasure(TextDisplayList& list);

// One frame of the text displays: placed and, when `target` is not null,
// drawn; with `advance` they count down and the ended ones leave.
void RunTextDisplays(GameWorld& world, StageView& sheets, render::DDSURFACEDATA* target, bool advance);

}  // namespace play
