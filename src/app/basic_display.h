#pragma once
// The display of the shell until the drawing layer is wired in: one 640×480
// 32-bit back buffer, handed to the window thread when presented.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/frame_mailbox.h"
#include "core/scene_manager.h"

namespace app {

class BasicDisplay : public core::FrameDisplay {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  BasicDisplay(FrameMailbox& mailbox, std::function<void()> wakeWindow, bool direct3D, bool windowed);

  uint32_t* BackBuffer() { return pixels_.data(); }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  void Fill(uint32_t colour);
  void FillRect(int x, int y, int w, int h, uint32_t colour);
  int PresentCount() const { return presents_; }

  bool IsDirect3D() const override { return direct3D_; }
  bool IsWindowed() const override { return windowed_; }
  bool VSync() const override { return false; }
  bool BlitInsteadOfFlip() const override { return true; }
  bool RestoreLostSurfaces() override { return true; }  // memory pictures are never lost
  void DrawFrameCounter(int layout, const std::string& text) override;
  bool Present(PresentKind kind) override;

 private:
  FrameMailbox& mailbox_;
  std::function<void()> wakeWindow_;
  bool direct3D_, windowed_;
  std::vector<uint32_t> pixels_;
  int presents_ = 0;
};

}  // namespace app
