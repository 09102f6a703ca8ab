#pragma once
// The one main window of the player, as the shell sees it. Two back ends
// implement it: SDL2 (a real window) and headless (no display; events are
// injected, frames are kept for screenshots). Every call except Wake() and
// PushEvent() is made on the window thread, the thread that created it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the platform tells the shell; the shell turns these into its window
// messages (close, activation, keys, move and size).
struct WindowEvent {
  enum class Type {
    CloseRequested,  // the window's close button
    Activated,       // the application gained the input focus
    Deactivated,
    KeyDown,         // `virtualKey` holds the Windows virtual-key code
    KeyUp,
    Moved,           // client area moved: x, y
    Resized,         // client area resized: width, height
    Exposed,         // contents must be shown again
    Minimised,
    Restored,
  };
  Type type;
  int virtualKey = 0;
  bool alt = false;
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowOptions {
  std::string classHint = "Quorvex4";  // the window class name of the kit
  int clientWidth = 640;
  int clientHeight = 480;
  int x = 100, y = 100;
  int minClientWidth = 100, minClientHeight = 100;
  int maxClientWidth = 640, maxClientHeight = 480;
};

// Where the window is: the client area's top-left in screen coordinates, its
// size, and whether the window is minimised or maximised.
struct WindowPlacement {
  int x = 0, y = 0, clientWidth = 0, clientHeight = 0;
  bool minimised = false, maximised = false;
};

// A finished frame: 32-bit X8R8G8B8 pixels, `pitch` pixels per row.
struct FrameImage {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

enum class Scaling { Nearest, Integer, Smooth };

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxAnswer { Ok, Yes, No };

class Window {
 public:
  virtual ~Window() = default;

  // Creates the window hidden, with an empty title. False on failure.
  virtual bool Create(const WindowOptions& options) = 0;
  virtual void Destroy() = 0;
  virtual bool Exists() const = 0;

  virtual void SetTitle(std::string_view titleCp932) = 0;
  virtual void CentreOnDesktop() = 0;
  virtual void Show(bool maximised) = 0;
  virtual void Minimise() = 0;
  virtual void SetResizable(bool resizable) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void SetClientSize(int width, int height) = 0;
  virtual WindowPlacement Placement() const = 0;
  // Colour depth of the desktop in bits per pixel.
  virtual int DesktopDepth() const = 0;

  // Takes the next pending event without waiting.
  virtual bool PollEvent(WindowEvent& event) = 0;
  // Waits until an event is pending, Wake() is called or `timeoutMs` passes.
  virtual void WaitEvent(int timeoutMs) = 0;
  // Any thread: ends a WaitEvent in progress (or the next one) at once.
  virtual void Wake() = 0;

  // Shows a finished frame scaled to the client area.
  virtual void Present(const FrameImage& frame) = 0;
  virtual void SetScaling(Scaling scaling) = 0;
  virtual void ToggleFullscreen() = 0;

  // A modal system message box owned by the window (or by nothing before it
  // exists). Texts are Shift-JIS.
  virtual MessageBoxAnswer ShowMessageBox(std::string_view textCp932, std::string_view captionCp932,
                                          MessageBoxButtons buttons) = 0;
};

// The SDL2 back end; nullptr when no video driver can be initialised.
std::unique_ptr<Window> CreateSdlWindow();

// The headless back end. Events are injected with PushEvent; message boxes are
// answered by `answer` (and written to standard error); the last presented
// frame is kept.
class HeadlessWindow : public Window {
 public:
  explicit HeadlessWindow(MessageBoxAnswer yesNoAnswer = MessageBoxAnswer::Yes);

  bool Create(const WindowOptions& options) override;
  void Destroy() override;
  bool Exists() const override;
  void SetTitle(std::string_view titleCp932) override;
  void CentreOnDesktop() override;
  void Show(bool maximised) override;
  void Minimise() override;
  void SetResizable(bool resizable) override;
  void MoveTo(int x, int y) override;
  void SetClientSize(int width, int height) override;
  WindowPlacement Placement() const override;
  int DesktopDepth() const override { return desktopDepth_; }
  bool PollEvent(WindowEvent& event) override;
  void WaitEvent(int timeoutMs) override;
  void Wake() override;
  void Present(const FrameImage& frame) override;
  void SetScaling(Scaling) override {}
  void ToggleFullscreen() override {}
  MessageBoxAnswer ShowMessageBox(std::string_view textCp932, std::string_view captionCp932,
                                  MessageBoxButtons buttons) override;

  // Any thread.
  void PushEvent(const WindowEvent& event);
  void SetDesktopDepth(int bits) { desktopDepth_ = bits; }
  std::string Title() const;
  bool Visible() const;
  int PresentCount() const;
  // A copy of the last presented frame (width × height pixels, no padding).
  std::vector<uint32_t> LastFrame(int* width = nullptr, int* height = nullptr) const;
  // Every message box shown so far, as "caption|text" in Shift-JIS.
  std::vector<std::string> MessageBoxesShown() const;

 private:
  mutable std::mutex mutex_;
  std::vector<WindowEvent> events_;
  bool woken_ = false;
  bool exists_ = false;
  bool visible_ = false;
  std::string title_;
  WindowOptions options_;
  WindowPlacement placement_;
  int desktopDepth_ = 32;
  int presentCount_ = 0;
  std::vector<uint32_t> lastFrame_;
  int lastWidth_ = 0, lastHeight_ = 0;
  MessageBoxAnswer yesNoAnswer_;
  std::vector<std::string> boxes_;
  struct Waiter;
  std::shared_ptr<Waiter> waiter_;
};

}  // namespace platform
