#pragma once
// The frame loop's display over the drawing layer: presentation goes through
// DDFlip to the presenter the shell installed, which hands the frame to the
// window thread.

#include "core/scene_manager.h"
#include "render/display.h"

namespace app {

class RenderFrameDisplay : public core::FrameDisplay {
 public:
  RenderFrameDisplay(const render::DisplayMode& mode, bool blitInsteadOfFlip)
      : mode_(mode), blitInsteadOfFlip_(blitInsteadOfFlip) {}

  bool IsDirect3D() const override { return mode_.direct3D; }
  bool IsWindowed() const override { return mode_.windowed; }
  // The window shows frames on its own thread, so no presentation here waits
  // for the vertical blank: the frame-rate pacer always paces, vertical sync
  // or not.
  bool VSync() const override { return false; }
  bool BlitInsteadOfFlip() const override { return blitInsteadOfFlip_; }
  bool RestoreLostSurfaces() override;
  void DrawFrameCounter(int layout, const std::string& text) override;
  bool Present(PresentKind kind) override;

 private:
  render::DisplayMode mode_;
  bool blitInsteadOfFlip_;
};

}  // namespace app
