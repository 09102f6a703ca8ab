#include "play/commands/picture_command.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/messages.h"
#include "core/shell.h"
#include "data/at.h"
#include "data/databases.h"
#include "platform/log.h"
#include "platform/text.h"
#include "play/commands/command_param.h"
#include "play/commands/display_position.h"
#include "play/flow/flow_runtime.h"
#include "play/units.h"
#include "play/world.h"

namespace play {
namespace {

// The hold mode of a picture that holds the game.
constexpr int32_t kPictureHoldMode = 3;
constexpr int32_t kFramesPerTenth = 6;

// The picture of entry `index` of the picture list (an index outside it is
// reported and the first entry taken). A file that cannot be loaded is
// reported by its name and closes the program; null then.
std::unique_ptr<render::DDSURFACEDATA> LoadListedPicture(const std::vector<data::PictureData>& list, int32_t index) {
  const data::PictureData& entry = data::At(list, index);
  auto picture = std::make_unique<render::DDSURFACEDATA>();
  if (render::DDCreateSurfaceFromFile(picture.get(), entry.file, 0, true, false, false, false) != 0) {
    platform::ReportError("%s", (entry.file + " " + platform::Sjis("読み込み失敗！")).c_str());
    core::PostMainWindow(core::WM_CLOSE);
    return nullptr;
  }
  return picture;
}


// A duration mode outside the three keeps the display until the stage ends.
PictureDuration DurationOf(int32_t mode) {
  switch (mode) {
    case 0: return PictureDuration::UntilKey;
    case 2: return PictureDuration::Timed;
    default: return PictureDuration::UntilStageEnd;
  }
}


}  // namespace

void RunShowPicture(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  if (core::Shell().quitRequested) return;
  GameWorld& world = runtime.world();
  PictureDisplayList& displays = world.pictureDisplays;
  const int32_t pictureIndex = CmdParam(cmd, 0);
  const bool addressable = CmdParam(cmd, 12) != 0;
  const int32_t identifier = CmdParam(cmd, 13);
  if (pictureIndex == 0) {
    if (addressable) {
      displays.RemoveAddressed(identifier);
    } else {
      displays.Clear();
    }
    return;
  }
  if (world.databases == nullptr || world.databases->pictures.empty()) return;

  PictureDisplay d;
  d.picture = LoadListedPicture(world.databases->pictures, pictureIndex);
  if (d.picture == nullptr) return;
  const int64_t scale = CmdParam(cmd, 7);
  d.width = static_cast<int32_t>(d.picture->width * scale / 100);
  d.height = static_cast<int32_t>(d.picture->height * scale / 100);

  const DisplaySurroundings around = SurroundingsOf(world, chara);
  const DisplayPoint at = DisplayTopLeft({CmdParam(cmd, 1), CmdParam(cmd, 2), CmdParam(cmd, 3), CmdParam(cmd, 4),
                                          CmdParam(cmd, 5), d.width, d.height},
                                         around);
  d.fixed = CmdParam(cmd, 11) != 0;
  // A fixed display keeps the screen position it had when shown.
  d.x = d.fixed ? at.x - around.cameraX : at.x;
  d.y = d.fixed ? at.y - around.cameraY : at.y;
  d.layer = CmdParam(cmd, 6) != 0 ? kPictureInFront : kPictureBehindStage;
  d.duration = DurationOf(CmdParam(cmd, 8));
  d.framesLeft = CmdParam(cmd, 14) != 0 ? 1 : static_cast<int32_t>(int64_t{CmdParam(cmd, 9)} * kFramesPerTenth);
  const bool wait = CmdParam(cmd, 10) != 0 && d.duration != PictureDuration::UntilStageEnd;
  d.holdsGame = wait;
  d.addressable = addressable;
  d.identifier = identifier;
  const PictureDuration duration = d.duration;
  const int32_t frames = d.framesLeft;
  const int32_t serial = addressable ? displays.ReplaceAddressed(identifier, std::move(d)) : displays.Add(std::move(d));

  if (!wait || world.holder == nullptr) return;
  world.holder->HoldGame(kPictureHoldMode, 0, duration == PictureDuration::UntilKey, frames);
  displays.Remove(serial);
}

}  // namespace play
