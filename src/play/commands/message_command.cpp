#include "play/commands/message_command.h"

#include <cstdint>
#include <string>

#include "core/shell.h"
#include "play/commands/command_param.h"
#include "play/flow/flow_runtime.h"
#include "play/text_displays/variable_references.h"
#include "play/world.h"

namespace play {
namespace {

// The parameters of the command, by position.
enum MessageParam : size_t {
  kPosition = 0,
  kBlockX = 1,
  kBlockY = 2,
  kOffsetX = 3,
  kOffsetY = 4,
  kKeepOnScreen = 5,
  kDurationMode = 6,
  kTime = 7,
  kWait = 8,
  kReferences = 9,
  kFixed = 10,
  kRefresh = 11,
  kAddressable = 12,
  kMessageId = 13,
  kWindowed = 14,
  kDelete = 15,
  kRefreshInterval = 16,
  kOneFrame = 17,
};

enum DurationMode : int32_t { kUntilKey = 0, kUntilStageEnds = 1, kForTime = 2 };

// Position modes whose display belongs to the commanding character, and to hero 1.
constexpr int32_t kFirstOwnMode = 1;
constexpr int32_t kLastOwnMode = 3;
constexpr int32_t kFirstHeroMode = 4;
constexpr int32_t kLastHeroMode = 6;

constexpr int32_t kFramesPerTimeUnit = 6;
constexpr int32_t kHoldModeMessage = 1;
// A new message that waits lets this many frames pass before the key counts
// (its window zooms in meanwhile) and announces itself with a sound.
constexpr int32_t kNewMessageDelay = 10;
constexpr int kSoundNewMessage = 11;

bool Flag(const flow::cFlowCmd& d, size_t i) { return ParamOf(d, i) != 0; }

int32_t OwnerOf(const GameWorld& world, const Character& chara, int32_t mode) {
  if (mode >= kFirstOwnMode && mode <= kLastOwnMode) return chara.id;
  if (mode >= kFirstHeroMode && mode <= kLastHeroMode && !world.heroes.empty()) return world.heroes[0]->id;
  return 0;
}

TextDisplay MessageDisplay(const GameWorld& world, const Character& chara, const flow::cFlowCmd& d, bool held) {
  TextDisplay m;
  if (Flag(d, kReferences)) {
    m.text = ExpandVariableReferences(d.text, world.commonVariables, world.stageVariables);
    if (Flag(d, kRefresh) && ParamOf(d, kRefreshInterval) > 0) {
      m.value = [source = d.text](const GameWorld& w) {
        return ExpandVariableReferences(source, w.commonVariables, w.stageVariables);
      };
      m.refreshInterval = ParamOf(d, kRefreshInterval);
    }
  } else {
    m.text = d.text;
  }
  m.windowed = Flag(d, kWindowed);
  m.positionMode = ParamOf(d, kPosition);
  m.blockColumn = ParamOf(d, kBlockX);
  m.blockRow = ParamOf(d, kBlockY);
  m.offsetX = ParamOf(d, kOffsetX);
  m.offsetY = ParamOf(d, kOffsetY);
  m.keepOnScreen = Flag(d, kKeepOnScreen);
  m.fixed = Flag(d, kFixed);
  m.characterId = OwnerOf(world, chara, m.positionMode);
  if (ParamOf(d, kDurationMode) == kForTime) {
    m.duration = TextDuration::Frames;
    m.framesLeft = Flag(d, kOneFrame) ? 1 : ParamOf(d, kTime) * kFramesPerTimeUnit;
  } else {
    m.duration = TextDuration::ByCommand;
  }
  if (ParamOf(d, kDurationMode) == kUntilKey && !held) {
    // A new message opens: a window grows, plain text waits as long.
    if (m.windowed) {
      m.zoomIn = true;
    } else {
      m.hiddenFrames = kZoomFrames;
    }
  }
  m.messageId = Flag(d, kAddressable) ? ParamOf(d, kMessageId) : -1;
  return m;
}

// Puts the display where the addressed one stood: in place, keeping how far
// it has run, when it measures the same; otherwise as a new display there.
void Replace(TextDisplayList& list, size_t at, TextDisplay m) {
  TextDisplay& old = list.displays()[at];
  const TextDisplayList::Size before = list.MeasureOf(old);
  const TextDisplayList::Size after = list.MeasureOf(m);
  if (before.width == after.width && before.height == after.height) {
    m.shownFrames = old.shownFrames;
    m.anchored = old.anchored;
    m.anchorX = old.anchorX;
    m.anchorY = old.anchorY;
    m.anchorOnStage = old.anchorOnStage;
    m.x = old.x;
    m.y = old.y;
    m.visible = old.visible;
  }
  old = std::move(m);
}

// Holds the game while the message is read; false when the display is to
// stay once the hold has ended.
bool HoldWhileShown(GameWorld& world, const flow::cFlowCmd& d, int32_t frames, bool held) {
  const int32_t mode = ParamOf(d, kDurationMode);
  if (mode == kForTime) {
    if (world.holder != nullptr) world.holder->HoldGame(kHoldModeMessage, 0, false, frames);
    return true;
  }
  // Until the advance key; a message meant to stay until the stage ends
  // waits for the key the same way and then stays.
  if (!held) world.PlaySound(kSoundNewMessage);
  if (world.holder != nullptr) world.holder->HoldGame(kHoldModeMessage, held ? 0 : kNewMessageDelay, true, 0);
  return mode == kUntilKey;
}

}  // namespace

void RunMessage(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  if (core::Shell().quitRequested) return;
  GameWorld& world = runtime.world();
  const flow::cFlowCmd& d = *cmd.def;
  TextDisplayList& list = world.textDisplays;
  const bool addressable = Flag(d, kAddressable);
  const size_t addressed = addressable ? list.FindMessage(ParamOf(d, kMessageId)) : list.size();
  if (Flag(d, kDelete)) {
    if (addressed < list.size()) list.RemoveAt(addressed);
    return;
  }

  const FlowState* flow = runtime.context().flow;
  const bool held = flow != nullptr ? flow->messageHeld : runtime.ItemMessageHeld();
  TextDisplay m = MessageDisplay(world, chara, d, held);
  const bool waits = Flag(d, kWait);
  if (waits) {
    m.holdsGame = true;
    m.serial = list.NewSerial();
  }
  const int32_t serial = m.serial;
  const int32_t frames = m.framesLeft;
  if (addressed < list.size()) {
    Replace(list, addressed, std::move(m));
  } else {
    list.AddBack(std::move(m));
  }
  if (flow == nullptr) runtime.MarkItemMessageShown();
  if (!waits) return;

  if (HoldWhileShown(world, d, frames, held)) {
    list.RemoveSerial(serial);
    return;
  }
  for (TextDisplay& each : list.displays()) {
    if (each.serial == serial) each.holdsGame = false;
  }
}

}  // namespace play
