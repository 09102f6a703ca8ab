#pragma once
// The player's command line: options, then at most one stage or replay file
// to play directly.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string gameDir;         // --game: the game folder (default: current directory)
  std::string userDataDir;     // --user-data: replaces "user_data"
  bool headless = false;       // --headless
  long long frames = 0;        // --frames N: close in order after N frames (0: never)
  bool unpaced = false;        // --unpaced
  bool testPlay = false;       // --test-play: started by the editor
  std::string editorEndpoint;  // --editor-endpoint: where the editor's notices go
  bool trace = false;          // --trace: switch the trace log on
  std::string lockFile;        // --lock-file: the single-instance lock
  std::string answer = "yes";  // --answer yes|no: headless answer to questions
  int scale = 1;               // --scale N
  std::string scaling = "nearest";  // --scaling nearest|integer|smooth
  bool fullscreen = false;     // --fullscreen
  std::optional<unsigned> seed;  // --seed N
  std::string inputFile;       // --input FILE
  std::string traceStateFile;  // --trace-state FILE: the stage's state after every played frame
  bool stateHash = false;      // --state-hash: print the last played frame's state hash at exit
  std::string soundLogFile;    // --sound-log FILE: one line per sound event
  std::string soundWavFile;    // --sound-wav FILE: headless, the mix of the run as a WAV file
  std::string screenshotFile;  // --screenshot FILE
  long long screenshotAt = 0;  // --screenshot-at N
  std::string directFile;      // the stage or replay file
  std::string directFileAsTyped;  // the same before it was made absolute
  bool showVersion = false;
  bool showHelp = false;
};

struct ParseResult {
  bool ok = false;
  std::string error;  // the usage problem when not ok
  CommandLine line;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// The frame --screenshot writes (counted from 1: --screenshot-at, else the
// last of --frames), or 0 when none is written.
long long ScreenshotFrame(const CommandLine& line);
// Whether anybody sees frame `frame` (counted from 1): every frame of a
// window, and of a headless run only the frame a screenshot is taken of.
bool FrameSeen(const CommandLine& line, long long frame);

}  // namespace app
