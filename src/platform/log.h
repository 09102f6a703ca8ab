#pragma once
// The two logs of the player: the report log "Report_Game.txt", created empty at
// each start and appended to by every entry, and the trace log "EC_Game.txt",
// switched off unless the command line asks for it. Every entry is the
// formatted text followed by a line break. Formatting never overflows: texts
// are cut at 1023 bytes, like the fixed buffer the formats were written for.
//
// The writers open the file, append and close for every entry, so a crash
// never loses what was already written; a mutex keeps entries from two threads
// from interleaving.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Opens the report log at `path` (made absolute against the current directory)
// and creates it empty. Returns false when it cannot be created.
bool OpenReportLog(const std::string& path);
// Sets the trace log's file name and whether it writes anything.
void ConfigureTraceLog(const std::string& path, bool enabled);
// The absolute path of the report log ("" before OpenReportLog).
std::string ReportLogPath();

// printf-style formatting into a 1024-byte buffer; the result is at most
// 1023 bytes.
std::string FormatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatMessageV(const char* format, va_list args);

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportAndTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Report and trace, then show the text in the error box (caption "エラー").
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

void ReportText(std::string_view text);
void TraceText(std::string_view text);

// The error box the shell installs once a window exists. Until then (and in
// tests) error texts go to standard error. Texts are Shift-JIS.
using ErrorBoxHandler = std::function<void(std::string_view textCp932)>;
void SetErrorBoxHandler(ErrorBoxHandler handler);
void ShowErrorBox(std::string_view textCp932);
// The error box with its text formatted first (into the same 1024-byte limit).
void ShowErrorBoxF(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
