// The SDL2 back end of the main window. SDL video calls are made on the window
// thread only; Wake() pushes an event, which SDL allows from any thread.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/log.h"
#include "platform/text.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace platform {
namespace {

// Owns the window, its renderer and one streaming texture. The caller drives it: PollEvent takes
// SDL events and runs them through Translate, and Present uploads a finished frame and draws it.
// The renderer's logical size is the client size given to Create, so the picture is scaled to the
// window whatever its present size. Calls that change the window do nothing while there is none.
class SdlWindow : public Window {
 public:
  // An event number of its own keeps a wake-up apart from the events Translate knows.
  SdlWindow() { wakeEvent_ = SDL_RegisterEvents(1); }
  ~SdlWindow() override {
    Destroy();
    // Balances the SDL_InitSubSystem in CreateSdlWindow, after the window and renderer are gone.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Create(const WindowOptions& options) override {
    options_ = options;
    // Created hidden, so title, position and size can be set before Show makes it visible.
    window_ = SDL_CreateWindow("", options.x, options.y, options.clientWidth, options.clientHeight,
                               SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, options.minClientWidth, options.minClientHeight);
    SDL_SetWindowMaximumSize(window_, options.maxClientWidth, options.maxClientHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      // Drops the window as well, so Exists is false after a failed Create.
      Destroy();
      return false;
    }
    ApplyScaling();
    // SDL_RenderClear in Present uses this black, which shows wherever the scaled picture does not
    // cover the window.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    return true;
  }

  void Destroy() override {
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order. Clearing the pointers lets the destructor call this again without harm.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  bool Exists() const override { return window_ != nullptr; }

  void SetTitle(std::string_view titleCp932) override {
    if (window_) SDL_SetWindowTitle(window_, Cp932ToUtf8ForDisplay(titleCp932).c_str());
  }

  void CentreOnDesktop() override {
    if (window_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void Show(bool maximised) override {
    if (!window_) return;
    SDL_ShowWindow(window_);
    if (maximised) SDL_MaximizeWindow(window_);
    SDL_RaiseWindow(window_);
    // A window shown for the first time is the active application, as the
    // desktop makes it; without a window manager no focus event would say so.
    if (!shown_) pendingActivation_ = true;
    shown_ = true;
  }

  void Minimise() override {
    if (window_) SDL_MinimizeWindow(window_);
  }

  void SetResizable(bool resizable) override {
    if (window_) SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
  }

  void MoveTo(int x, int y) override {
    if (window_) SDL_SetWindowPosition(window_, x, y);
  }

  void SetClientSize(int width, int height) override {
    if (window_) SDL_SetWindowSize(window_, width, height);
  }

  WindowPlacement Placement() const override {
    WindowPlacement p;
    if (!window_) return p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.clientWidth, &p.clientHeight);
    Uint32 flags = SDL_GetWindowFlags(window_);
    p.minimised = flags & SDL_WINDOW_MINIMIZED;
    p.maximised = flags & SDL_WINDOW_MAXIMIZED;
    return p;
  }

  int DesktopDepth() const override {
    SDL_DisplayMode mode;
    // With no readable desktop mode, 32 is assumed. A 16-bit mode is reported as 16, while 24 bits
    // and more become 32.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    int bits = SDL_BITSPERPIXEL(mode.format);
    return bits >= 24 ? 32 : bits;  // a 24-bit X visual is the 32-bit desktop of the kit
  }

  bool PollEvent(WindowEvent& out) override {
    // The activation noted by Show is delivered once, ahead of whatever SDL has queued.
    if (pendingActivation_) {
      pendingActivation_ = false;
      out = {WindowEvent::Type::Activated};
      return true;
    }
    SDL_Event e;
    // Events that Translate turns down are taken off the queue and skipped, so false means the
    // queue is empty, not that the next event was of no interest.
    while (SDL_PollEvent(&e)) {
      if (Translate(e, out)) return true;
    }
    return false;
  }

  // Passing no event structure leaves the event that ended the wait in the queue, where PollEvent
  // still finds it.
  void WaitEvent(int timeoutMs) override { SDL_WaitEventTimeout(nullptr, timeoutMs); }

  void Wake() override {
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
  }

  void Present(const FrameImage& frame) override {
    if (!renderer_) return;
    // The texture is kept from frame to frame and made anew only when the frame size changes. The
    // filter is a property of the texture, so ApplyScaling has to run again for a new one.
    if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                   frame.height);
      textureWidth_ = frame.width;
      textureHeight_ = frame.height;
      ApplyScaling();
    }
    // If creation failed, this frame is skipped; the null texture_ makes the next Present try
    // again.
    if (!texture_) return;
    // X8R8G8B8: the top byte is not alpha; the texture is drawn without blending.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // The frame's pitch counts pixels, SDL's counts bytes: a pitch of 640 becomes 2560.
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void SetScaling(Scaling scaling) override {
    scaling_ = scaling;
    ApplyScaling();
  }

  void ToggleFullscreen() override {
    if (!window_) return;
    // This SDL constant contains the plain fullscreen bit too, so either kind of fullscreen counts
    // as full and is switched off.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  MessageBoxAnswer ShowMessageBox(std::string_view textCp932, std::string_view captionCp932,
                                  MessageBoxButtons buttons) override {
    std::string text = Cp932ToUtf8ForDisplay(textCp932);
    std::string caption = Cp932ToUtf8ForDisplay(captionCp932);
    // The numbers 1 and 0 are the ids that come back in pressed; Return picks Yes and Escape picks
    // No.
    SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
    };
    SDL_MessageBoxData data{};
    data.flags = buttons == MessageBoxButtons::Ok ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    data.window = window_;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = buttons == MessageBoxButtons::Ok ? 1 : 2;
    data.buttons = buttons == MessageBoxButtons::Ok ? ok : yesNo;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
      // No way to ask: say so where the user can see it and take the safe answer.
      ReportText(FormatMessage("[%s] %s", caption.c_str(), text.c_str()));
      return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::No;
    }
    if (buttons == MessageBoxButtons::Ok) return MessageBoxAnswer::Ok;
    // Anything but the Yes button means No, including a box closed without a button, for which SDL
    // gives -1.
    return pressed == 1 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
  }

 private:
  // Brings renderer and texture in line with options_ and scaling_. It runs after the renderer is
  // created, after a new texture and after a change of mode, and copes with either object still
  // missing.
  void ApplyScaling() {
    if (!renderer_) return;
    SDL_RenderSetLogicalSize(renderer_, options_.clientWidth, options_.clientHeight);
    SDL_RenderSetIntegerScale(renderer_, scaling_ == Scaling::Integer ? SDL_TRUE : SDL_FALSE);
    if (texture_)
      SDL_SetTextureScaleMode(texture_, scaling_ == Scaling::Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }

  // Turns one SDL event into a WindowEvent. On false, out has not been touched and PollEvent goes
  // on to the next event.
  bool Translate(const SDL_Event& e, WindowEvent& out) {
    using T = WindowEvent::Type;
    switch (e.type) {
      case SDL_QUIT:
        out = {T::CloseRequested};
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
        // Keys without a virtual-key code are dropped. Key repeats are not filtered, so a held key
        // gives further KeyDown events.
        if (vk == 0) return false;
        out = {e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, vk};
        out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        return true;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            out = {T::CloseRequested};
            return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out = {T::Activated};
            return true;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out = {T::Deactivated};
            return true;
          case SDL_WINDOWEVENT_MOVED:
            out = {T::Moved};
            out.x = e.window.data1;
            out.y = e.window.data2;
            return true;
          // SDL sends this for every change of size, also one made by SetClientSize, whereas its
          // RESIZED event covers only changes from outside the program.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out = {T::Resized};
            out.width = e.window.data1;
            out.height = e.window.data2;
            return true;
          case SDL_WINDOWEVENT_EXPOSED:
            out = {T::Exposed};
            return true;
          case SDL_WINDOWEVENT_MINIMIZED:
            out = {T::Minimised};
            return true;
          case SDL_WINDOWEVENT_RESTORED:
            out = {T::Restored};
            return true;
          default:
            return false;
        }
      default:
        return false;  // wake-ups and everything else only end a wait
    }
  }

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  Scaling scaling_ = Scaling::Nearest;
  Uint32 wakeEvent_ = 0;
  bool shown_ = false;
  // Set by the first Show and cleared by the next PollEvent.
  bool pendingActivation_ = false;
};

}  // namespace

std::unique_ptr<Window> CreateSdlWindow() {
  // The window class of the kit's player, so window managers and scripts that
  // look for it by class find it.
  setenv("SDL_VIDEO_X11_WMCLASS", "Quorvex4", 0);
  // Stops SDL from catching SIGINT and SIGTERM itself, which leaves them to
  // InstallCloseSignalHandler. It has to be set before SDL starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // From here the object's destructor shuts the video part down; the window itself does not exist
  // until Create.
  return std::make_unique<SdlWindow>();
}

}  // namespace platform
