#include "app/editor_link.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace app {
namespace {
void PutLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

void EditorLink::Send(uint32_t kind, int32_t value) {
  if (endpoint_.empty()) return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (endpoint_.size() >= sizeof address.sun_path) return;
  std::memcpy(address.sun_path, endpoint_.c_str(), endpoint_.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  unsigned char message[12];
  PutLe32(message, static_cast<uint32_t>(::getpid()));
  PutLe32(message + 4, kind);
  PutLe32(message + 8, static_cast<uint32_t>(value));
  ::sendto(fd, message, sizeof message, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::close(fd);
}

}  // namespace app
