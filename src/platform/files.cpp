#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/text.h"

namespace platform {
namespace {

std::mutex rootMutex;
fs::path gameRoot = ".";
fs::path userDataRoot;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Finds the entry of `dir` whose name matches `name` ignoring ASCII case, as
// UTF-8 or as the raw CP932 bytes.
std::optional<fs::path> MatchEntry(const fs::path& dir, const std::string& utf8Name,
                                   const std::string& rawName) {
  std::error_code ec;
  if (fs::exists(dir / utf8Name, ec)) return dir / utf8Name;
  if (rawName != utf8Name && fs::exists(dir / rawName, ec)) return dir / rawName;
  std::string wantUtf8 = Lower(utf8Name), wantRaw = Lower(rawName);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string have = Lower(it->path().filename().string());
    if (have == wantUtf8 || have == wantRaw) return it->path();
  }
  return std::nullopt;
}

}  // namespace

void SetGameRoot(const fs::path& root) {
  std::lock_guard<std::mutex> lock(rootMutex);
  gameRoot = root;
}

fs::path GameRoot() {
  std::lock_guard<std::mutex> lock(rootMutex);
  return gameRoot;
}

void SetUserDataRoot(const fs::path& root) {
  std::lock_guard<std::mutex> lock(rootMutex);
  userDataRoot = root;
}

std::optional<fs::path> GamePath(std::string_view stored) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : stored) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  if (!stored.empty() && (stored[0] == '\\' || stored[0] == '/')) return std::nullopt;
  if (stored.size() >= 2 && stored[1] == ':') return std::nullopt;  // drive letter

  fs::path base;
  fs::path userRoot;
  {
    std::lock_guard<std::mutex> lock(rootMutex);
    base = gameRoot;
    userRoot = userDataRoot;
  }
  size_t first = 0;
  if (!userRoot.empty() && !parts.empty() && Lower(parts[0]) == "user_data") {
    base = userRoot;
    first = 1;
  }
  fs::path path = base;
  bool exists = true;
  for (size_t i = first; i < parts.size(); ++i) {
    const std::string& raw = parts[i];
    if (raw == "..") return std::nullopt;
    if (raw == ".") continue;
    std::string utf8 = Cp932ToUtf8(raw);
    if (exists) {
      if (auto match = MatchEntry(path, utf8, raw)) {
        path = *match;
        continue;
      }
      exists = false;
    }
    path /= utf8;
  }
  return path;
}

fs::path GamePathOrEmpty(std::string_view stored) {
  auto p = GamePath(stored);
  return p ? *p : fs::path();
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) return std::nullopt;
  return data;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  fs::path temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace platform
