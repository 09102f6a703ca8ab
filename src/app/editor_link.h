#pragma once
// Notices to the kit's editor when it started the player for a test play.
// The editor names a Unix datagram socket on the command line; each notice is
// one datagram of 12 little-endian bytes: the player's process id (standing
// in for its window), the kind (1 start, 0 end) and a 32-bit value. Nobody
// listening is not an error: the notice goes nowhere.

#include <cstdint>
#include <string>

namespace app {

class EditorLink {
 public:
  void SetEndpoint(const std::string& path) { endpoint_ = path; }
  const std::string& Endpoint() const { return endpoint_; }

  // Right after the main window was created: kind 1, value 1.
  void NotifyStarted() { Send(1, 1); }
  // Start-up failed: kind 0, value 0.
  void NotifyStartFailed() { Send(0, 0); }
  // The window is destroyed: kind 0, value 1.
  void NotifyEnded() { Send(0, 1); }

 private:
  void Send(uint32_t kind, int32_t value);
  std::string endpoint_;
};

}  // namespace app
