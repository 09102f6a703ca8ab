#pragma once
// Text displays: the messages, values and pictures a stage shows at a screen
// or stage position for a while (a flow's message or value display, the
// picture of an item taken with `showOnTake`, the extra-life icon). This is
// the state of a display and the rules that move it on; the scene draws it.
//
// Every frame a display goes through, in order: Refresh (a value display
// rebuilds its text every `refreshInterval` frames), Place (its top-left on
// the screen for its size, by its position mode), then it is drawn, then
// CountDown (a display that ends by time loses a frame; one that has ended
// leaves the list).

#include <cstdint>
#include <functional>
#include <string>

namespace play {

struct GameWorld;

enum class TextDisplayKind : int8_t {
  Text = 1,
  Picture = 2,        // a cell of a picture sheet (as for characters)
  ExtraLifeIcon = 3,  // the 16 × 16 cell at (48, 0) of the icon picture
};

// Where a display stands. Any value not listed here means "above the
// character the display belongs to".
enum TextPosition : int32_t {
  kPositionScreenCentre = 0,     // offsets from (320, 240), less half the size
  kPositionBelowCharacter = 2,   // centred under the character: top at its bottom
  kPositionBottomOnBottom = 3,   // centred on it, bottoms aligned
  kPositionAboveCharacter = 5,   // centred over the character: bottom at its top
  kPositionTopOnTop = 6,         // centred on it, tops aligned
  kPositionScreenBlocks = 7,     // screen block (× 32) plus offsets
  kPositionStageBlocks = 8,      // stage block (with the map margin) through the camera
  kPositionOverOwner = -1,       // the default: above the display's character
};

enum class TextDuration : int8_t {
  Frames,     // counted down once a frame, ends at 0
  ByCommand,  // ended by the events of the command that made it (`ended`)
};

// Picture kinds float up by (30 − frames left) / 4 dots while they run out.
inline constexpr int32_t kFloatFrames = 30;
// A zooming display reaches its full size in this many frames.
inline constexpr int32_t kZoomFrames = 10;
// The top of the screen belongs to the status bar.
inline constexpr int32_t kStatusBarHeight = 20;

struct TextDisplay {
  TextDisplayKind kind = TextDisplayKind::Text;
  std::string text;  // Shift-JIS, lines separated by "\n"
  bool windowed = false;

  int32_t positionMode = kPositionOverOwner;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  int32_t blockColumn = 0;  // modes 7 and 8
  int32_t blockRow = 0;
  int32_t characterId = 0;  // the character a character-relative mode follows
  bool fixed = false;
  bool keepOnScreen = false;
  bool zoomIn = false;

  // Picture kind: the sheet (0 block, 1 chara, 2 item) and the cell.
  int8_t graphicSource = 2;
  int32_t graphic = 0;
  int32_t graphicSub = 0;

  // Value displays: the text is built anew every `refreshInterval` frames.
  std::function<std::string(const GameWorld&)> value;
  int32_t refreshInterval = 0;

  TextDuration duration = TextDuration::Frames;
  int32_t framesLeft = 0;
  bool ended = false;  // set by the command of a ByCommand display
  // The display of a command that holds the game (the empty one of a game
  // wait, a message that waits): it runs on while the game is held, and the
  // command removes it when the hold ends.
  bool holdsGame = false;
  // A message that later messages can address by this ID (−1: none).
  int32_t messageId = -1;
  // Frames at the start in which the display is not drawn.
  int32_t hiddenFrames = 0;
  // Tells the display apart from the others of the list (0: not needed).
  int32_t serial = 0;

  // Run state.
  int32_t shownFrames = 0;  // frames drawn so far (the zoom-in)
  bool anchored = false;    // the first position has been stored
  double anchorX = 0;       // stage dots, or screen dots for a fixed screen mode
  double anchorY = 0;
  bool anchorOnStage = false;
  int32_t x = 0;            // where it is drawn this frame
  int32_t y = 0;
  bool visible = false;     // Place found a position
};

// The picture of an item that took effect, above `heroId` for 30 frames.
TextDisplay TakenItemPicture(int8_t graphicSource, int32_t graphic, int32_t heroId);
// The extra-life icon above `heroId` for 30 frames.
TextDisplay ExtraLifeIcon(int32_t heroId);
// Plain text at a screen position (mode 0 offsets) for `frames` frames.
TextDisplay ScreenText(std::string text, int32_t offsetX, int32_t offsetY, int32_t frames);

// A value display rebuilds its text when its interval divides `frameCounter`.
void Refresh(TextDisplay& d, const GameWorld& world, int32_t frameCounter);
// Computes the top-left for a display of `width` × `height` dots: the mode,
// the fixed rule, the float of the picture kinds and the clamp. `visible`
// is false when its character is gone before it was ever placed.
void Place(TextDisplay& d, const GameWorld& world, int32_t width, int32_t height);
// The zoom-in scale of this frame in tenths (1..10; 10 without zoom).
int32_t ZoomTenths(const TextDisplay& d);
// After the drawing: one frame less; true when the display has ended.
bool CountDown(TextDisplay& d);

}  // namespace play
