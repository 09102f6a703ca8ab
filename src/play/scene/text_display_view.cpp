/*
 * Measures and draws single text displays, while the list in the world decides which ones there
 * are and runs them. RunTextDisplays hands the list SizeOf and a drawing callback; the same SizeOf
 * serves the list's measuring and the drawing, so layout and picture agree. Draw scales a display
 * about its centre and picks the source by kind: a sheet cell, the icon picture or the font.
 */
#include "play/scene/text_display_view.h"

#include "play/scene/stage_view.h"
#include "play/text_displays/text_display_list.h"
#include "play/world.h"
#include "render/drawing.h"
#include "render/system_pictures.h"
#include "render/text/system_fonts.h"

namespace play {
namespace {

constexpr int kPictureDots = 32;
constexpr int kIconDots = 16;
// The same icon column the status bar uses for the lives item.
constexpr int kExtraLifeIconX = 48;
// A message window: a one-dot frame, then space around the text; the frame
// and the space together are this wide on every side.
constexpr int kWindowPadding = 6;

render::Font& TextFont() { return render::SystemFont(render::SystemFontId::Dot16); }

// The full size, before any zoom. A windowed text of 100 × 16 dots measures 112 × 28, with 6 dots
// added on each side.
TextDisplayList::Size SizeOf(const TextDisplay& d) {
  switch (d.kind) {
    case TextDisplayKind::Picture: return {kPictureDots, kPictureDots};
    case TextDisplayKind::ExtraLifeIcon: return {kIconDots, kIconDots};
    case TextDisplayKind::Text: break;
  }
  const render::Font::Extent extent = TextFont().Measure(d.text);
  const int frame = d.windowed ? 2 * kWindowPadding : 0;
  return {extent.width + frame, extent.height + frame};
}

void DrawText(const TextDisplay& d, render::DDSURFACEDATA* target, int x, int y) {
  if (d.windowed) {
    const TextDisplayList::Size size = SizeOf(d);
    render::DrawTextBoxFrame(target, x, y, size.width, size.height);
    TextFont().DrawText(target, x + kWindowPadding, y + kWindowPadding, d.text);
  } else {
    TextFont().DrawText(target, x, y, d.text);
  }
}

// A text drawn at a fraction of its size: composed at full size on a
// scratch picture, then copied scaled.
void DrawZoomedText(const TextDisplay& d, render::DDSURFACEDATA* target, int width, int height, int x, int y, int w,
                    int h) {
  render::DDSURFACEDATA scratch;
  // If the scratch picture cannot be made, the text is skipped for this drawing.
  if (!render::DDCreateSurface(&scratch, width, height, 0, true)) return;
  // Filled with the picture's own colour key, so that the stretched copy can leave out the dots
  // the text does not cover.
  render::DDFillPixel(&scratch, 0, 0, width, height, scratch.lpDT ? scratch.lpDT->colourKey : 0);
  DrawText(d, &scratch, 0, 0);
  render::DDBltStretch(target, x, y, w, h, &scratch, 0, 0, width, height, true);
  render::DDReleaseSurface(&scratch);
}

void Draw(const TextDisplay& d, StageView& sheets, render::DDSURFACEDATA* target) {
  const TextDisplayList::Size size = SizeOf(d);
  const int tenths = ZoomTenths(d);
  const int w = size.width * tenths / kZoomFrames;
  const int h = size.height * tenths / kZoomFrames;
  // The zoom grows about the display's centre.
  const int x = d.x + (size.width - w) / 2;
  const int y = d.y + (size.height - h) / 2;
  switch (d.kind) {
    case TextDisplayKind::Picture:
      sheets.DrawSheetCell(target, d.graphicSource, d.graphic, d.graphicSub, x, y, w, h);
      break;
    case TextDisplayKind::ExtraLifeIcon: {
      render::DDSURFACEDATA& icons = render::SystemPicture(render::SystemPictureId::Icon);
      render::DDBltStretch(target, x, y, w, h, &icons, kExtraLifeIconX, 0, kIconDots, kIconDots, true);
      break;
    }
    case TextDisplayKind::Text:
      // At full size the text goes straight to the target and needs no scratch picture; a size
      // rounded down to 0 draws nothing.
      if (tenths == kZoomFrames) {
        DrawText(d, target, d.x, d.y);
      } else if (w > 0 && h > 0) {
        DrawZoomedText(d, target, size.width, size.height, x, y, w, h);
      }
      break;
  }
}

}  // namespace

void UseTextDisplayMeasure(TextDisplayList& list) { list.SetMeasure(SizeOf); }

void RunTextDisplays(GameWorld& world, StageView& sheets, render::DDSURFACEDATA* target, bool advance) {
  TextDisplayList::Drawer draw;
  // Without a target the callback stays empty, yet Frame still runs. The lambda refers to this
  // call's arguments, so it must not be kept after the call.
  if (target) draw = [&](const TextDisplay& d) { Draw(d, sheets, target); };
  world.textDisplays.Frame(world, world.counters.frameCounter, SizeOf, draw, advance);
}

}  // namespace play
