#pragma once
// Draws the stage's effect animations from the effect pictures (one per
// entry of the effect list): the current cell at the animation's position
// less the camera, stretched when the animation is scaled.

#include "play/scene/database_pictures.h"
#include "render/picture.h"

namespace play {

struct GameWorld;

// One frame of the effect animations: drawn onto `target` when it is not
// null; with `advance` they count the frame and the ended ones leave.
void RunEffectAnimations(GameWorld& world, const DatabasePictures::Pictures& pictures,
                         render::DDSURFACEDATA* target, bool advance);

}  // namespace play
