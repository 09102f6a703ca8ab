#include "app/render_display.h"

#include <algorithm>

#include "render/text/system_fonts.h"

namespace app {

bool RenderFrameDisplay::RestoreLostSurfaces() {
  render::Display* display = render::CurrentDisplay();
  if (!display) return false;
  bool anyLost = std::any_of(display->pictures.begin(), display->pictures.end(),
                             [](const render::DDSURFACEDATA* p) { return p->bLost; });
  return !anyLost || render::DDRestoreAll();
}

void RenderFrameDisplay::DrawFrameCounter(int layout, const std::string& text) {
  if (layout == 2) render::SystemFont(render::SystemFontId::Dot10).DrawText(render::DDBackBuffer(), 549, 469, text);
  else render::SystemFont(render::SystemFontId::Dot16).DrawTextWindow(render::DDBackBuffer(), 495, 463, text);
}

bool RenderFrameDisplay::Present(PresentKind) {
  // Every kind ends in the same hand-over: the window thread shows the frame
  // at its next turn, scaled to the window.
  render::DDFlip();
  return true;
}

}  // namespace app
