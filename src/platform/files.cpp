#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/text.h"

namespace platform {
namespace {

std::mutex rootMutex;
fs::path gameRoot = ".";
fs::path userDataRoot;

// Finds the entry of `dir` whose name matches `rawName` (Shift-JIS) ignoring
// ASCII case, named on disk in UTF-8 or in the Shift-JIS bytes. Each
// comparison folds case in the encoding it assumes.
std::optional<fs::path> MatchEntry(const fs::path& dir, const std::string& utf8Name,
                                   const std::string& rawName) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(dir / utf8Name, ec))) return dir / utf8Name;
  if (rawName != utf8Name && fs::exists(fs::symlink_status(dir / rawName, ec))) return dir / rawName;
  const std::string wantUtf8 = FoldAsciiCase(utf8Name), wantRaw = FoldCp932Case(rawName);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string have = it->path().filename().string();
    if (FoldAsciiCase(have) == wantUtf8 || FoldCp932Case(have) == wantRaw) return it->path();
  }
  return std::nullopt;
}

// Whether `path` (a symbolic link) leads to a place inside `root`.
bool LinkStaysInside(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  const fs::path target = fs::canonical(path, ec);
  if (ec) return false;  // dangling or a loop: where it leads cannot be told
  const fs::path inside = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path relative = target.lexically_relative(inside);
  return !relative.empty() && *relative.begin() != "..";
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

namespace {

// The first "\" or "/" at or after `from` (a character start) that is a
// character of its own; npos when none.
size_t FindSeparator(std::string_view stored, size_t from) {
  for (size_t i = from; i < stored.size(); i += Cp932CharLength(stored, i)) {
    if (stored[i] == '\\' || stored[i] == '/') return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitStoredPath(std::string_view stored) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= stored.size()) {
    size_t separator = FindSeparator(stored, start);
    if (separator == std::string_view::npos) separator = stored.size();
    if (separator > start) parts.emplace_back(stored.substr(start, separator - start));
    start = separator + 1;
  }
  return parts;
}

size_t StoredFileNameStart(std::string_view stored) {
  size_t start = 0;
  for (size_t separator; (separator = FindSeparator(stored, start)) != std::string_view::npos;)
    start = separator + 1;
  return start;
}

std::optional<fs::path> GamePath(std::string_view stored) {
  if (!stored.empty() && (stored[0] == '\\' || stored[0] == '/')) return std::nullopt;
  if (stored.size() >= 2 && stored[1] == ':') return std::nullopt;  // drive letter
  const std::vector<std::string> parts = SplitStoredPath(stored);

  fs::path base;
  fs::path userRoot;
  {
    std::lock_guard<std::mutex> lock(rootMutex);
    base = gameRoot;
    userRoot = userDataRoot;
  }
  size_t first = 0;
  if (!userRoot.empty() && !parts.empty() && FoldAsciiCase(parts[0]) == "user_data") {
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
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(*match, ec)) && !LinkStaysInside(*match, base)) return std::nullopt;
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

namespace {

// Creates a temporary file of this write's own beside `path`; never opens an
// existing file or follows a link planted under the name.
int CreateTemporaryBeside(const fs::path& path, fs::path& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path;
    temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  return true;
}

// Flushes the folder holding `path`, so that a rename in it is on disk too.
// A file system that cannot flush folders (EINVAL) has nothing to flush.
bool SyncFolderOf(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  fs::path temp;
  const int fd = CreateTemporaryBeside(path, temp);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  struct stat old {};
  if (ok && ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  return SyncFolderOf(path);
}

}  // namespace platform
