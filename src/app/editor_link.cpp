/*
 * Sends each notice as one datagram over a socket opened for that call alone. It does not wait for
 * the receiver, and failures are dropped without a report.
 */
#include "app/editor_link.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/little_endian.h"

namespace app {
void EditorLink::Send(uint32_t kind, int32_t value) {
  if (endpoint_.empty()) return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for its closing zero, which the copy below includes.
  if (endpoint_.size() >= sizeof address.sun_path) return;
  std::memcpy(address.sun_path, endpoint_.c_str(), endpoint_.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  char message[12];
  platform::PutLe(message, static_cast<uint32_t>(::getpid()), 4);
  platform::PutLe(message + 4, kind, 4);
  platform::PutLe(message + 8, static_cast<uint32_t>(value), 4);
  ::sendto(fd, message, sizeof message, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::close(fd);
}

}  // namespace app
