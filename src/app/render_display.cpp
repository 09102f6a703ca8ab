#include "app/render_display.h"

#include <algorithm>

namespace app {

bool RenderFrameDisplay::RestoreLostSurfaces() {
  render::Display* display = render::CurrentDisplay();
  if (!display) return false;
  bool anyLost = std::any_of(display->pictures.begin(), display->pictures.end(),
                             [](const render::DDSURFACEDATA* p) { return p->bLost; });
  return !anyLost || render::DDRestoreAll();
}

bool RenderFrameDisplay::Present(PresentKind) {
  // Every kind ends in the same hand-over: the window thread shows the frame
  // at its next turn, scaled to the window.
  render::DDFlip();
  return true;
}

}  // namespace app
