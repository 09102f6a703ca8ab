/*
 * Formats messages and passes them to the report file, the trace file and the error box. The
 * variadic functions first turn their arguments into one text, then hand it to ReportText,
 * TraceText or ShowErrorBox. Paths, flags and the box handler live in one shared LogState. Its
 * mutex is not recursive and each of those three calls takes it for itself, so none of them may be
 * called while it is held.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>

#include "platform/text.h"

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::string reportPath;
  std::string tracePath = "EC_Game.txt";
  bool traceEnabled = false;
  bool traceCreated = false;
  ErrorBoxHandler errorBox;
};

LogState& State() {
  static LogState state;
  return state;
}

// Log files are UTF-8 so that they read well on this platform; the texts
// themselves are Shift-JIS inside the program.
void AppendLine(const std::string& path, std::string_view textCp932, const char* mode) {
  // Entries reported before OpenReportLog has succeeded find no path and are dropped here.
  if (path.empty()) return;
  FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return;
  std::string line = Cp932ToUtf8ForDisplay(textCp932);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

}  // namespace

bool OpenReportLog(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return false;
  FILE* f = std::fopen(absolute.c_str(), "w");
  if (!f) return false;
  std::fclose(f);
  std::lock_guard<std::mutex> lock(State().mutex);
  // Stored only once the file could be created; being absolute, it still names the same file after
  // a change of directory.
  State().reportPath = absolute.string();
  return true;
}

void ConfigureTraceLog(const std::string& path, bool enabled) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().tracePath = path;
  State().traceEnabled = enabled;
  State().traceCreated = false;
}

std::string ReportLogPath() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().reportPath;
}

std::string FormatMessageV(const char* format, va_list args) {
  char buffer[1024];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return std::string();
  // vsnprintf returns the length the whole text would have had: for 1500 it wrote only 1023 bytes,
  // so the length is cut to that.
  return std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

std::string FormatMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatMessageV(format, args);
  va_end(args);
  return text;
}

void ReportText(std::string_view text) {
  std::lock_guard<std::mutex> lock(State().mutex);
  AppendLine(State().reportPath, text, "a");
}

void TraceText(std::string_view text) {
  std::lock_guard<std::mutex> lock(State().mutex);
  LogState& s = State();
  if (!s.traceEnabled) return;
  // The first entry after ConfigureTraceLog replaces an old file and later ones append, so a run
  // that traces nothing leaves the old file as it was.
  AppendLine(s.tracePath, text, s.traceCreated ? "a" : "w");
  s.traceCreated = true;
}

// A macro because va_start has to stand in the variadic function itself; it relies on the last
// named parameter being called format.
#define Q4_FORMAT_ARGS(text)     \
  va_list args;                  \
  va_start(args, format);        \
  std::string text = FormatMessageV(format, args); \
  va_end(args)

void Report(const char* format, ...) {
  Q4_FORMAT_ARGS(text);
  ReportText(text);
}

void ReportAndTrace(const char* format, ...) {
  Q4_FORMAT_ARGS(text);
  ReportText(text);
  TraceText(text);
}

void ReportError(const char* format, ...) {
  Q4_FORMAT_ARGS(text);
  ReportText(text);
  TraceText(text);
  ShowErrorBox(text);
}

void Trace(const char* format, ...) {
  Q4_FORMAT_ARGS(text);
  TraceText(text);
}

void ShowErrorBoxF(const char* format, ...) {
  Q4_FORMAT_ARGS(text);
  ShowErrorBox(text);
}

void SetErrorBoxHandler(ErrorBoxHandler handler) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().errorBox = std::move(handler);
}

void ShowErrorBox(std::string_view textCp932) {
  // The handler is copied and then called with the mutex released, so it can write log entries or
  // stay open for long without blocking other threads.
  ErrorBoxHandler handler;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    handler = State().errorBox;
  }
  if (handler) {
    handler(textCp932);
  } else {
    std::cerr << Cp932ToUtf8ForDisplay(Sjis("エラー")) << ": " << Cp932ToUtf8ForDisplay(textCp932) << '\n';
  }
}

}  // namespace platform
