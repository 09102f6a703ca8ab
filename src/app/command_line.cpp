/*
 * Turns the argument list into a CommandLine through two tables, one for options that take a value
 * and one for plain flags, whose entries write straight into the fields of the result. The first
 * problem ends the parse with a message and ok still false, so the line counts only when ok is
 * set. Two small functions then work out from a parsed line which frame is captured and which
 * frames are seen.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

// The whole text must be a number: "12x", "+5", an empty text and a value too large for long long
// all fail. A minus sign is accepted, so ranges are left to the callers.
bool ParseNumber(const std::string& text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
  return "usage: q4play [options] [STAGE-OR-REPLAY-FILE]\n"
         "  --game DIR           the game folder (default: the current directory)\n"
         "  --user-data DIR      keep the player's own files in DIR instead of user_data\n"
         "  --headless           run without a window, sound or input devices\n"
         "  --frames N           close in order after N frames\n"
         "  --unpaced            run frames as fast as possible\n"
         "  --input FILE         scripted input\n"
         "  --screenshot FILE    write a PNG of a frame (with --screenshot-at N)\n"
         "  --screenshot-at N    the frame of --screenshot (default: the last)\n"
         "  --seed N             seed of the random numbers\n"
         "  --trace-state FILE   write the stage's state after every played frame (JSON lines)\n"
         "  --sound-log FILE     write one line per sound event (frame, start/stop, number, file)\n"
         "  --sound-wav FILE     headless: write what the run would have played as a WAV file\n"
         "  --state-hash         print the hash of the last played frame's state at exit\n"
         "  --test-play          started by the editor for a test play\n"
         "  --editor-endpoint P  socket that receives the editor's start and end notices\n"
         "  --trace              write the trace log EC_Game.txt\n"
         "  --lock-file PATH     the single-instance lock file\n"
         "  --answer yes|no      headless answer to the player's questions (default yes)\n"
         "  --scale N            window size as a multiple of 640x480\n"
         "  --scaling MODE       nearest, integer or smooth\n"
         "  --fullscreen         start full screen (Alt+Enter toggles)\n"
         "  --version            print the version\n"
         "  --help               print this help\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CommandLine& line = result.line;
  using Setter = std::function<bool(const std::string&)>;
  // Makes a setter bound to the field by reference. It parses into a local first, so a refused
  // value leaves the field as it was.
  auto number = [](long long& field, long long min) {
    return Setter([&field, min](const std::string& v) {
      long long n;
      if (!ParseNumber(v, n) || n < min) return false;
      field = n;
      return true;
    });
  };
  // The text is stored before it is checked, so "--game=" fails although the field has already
  // been emptied.
  auto text = [](std::string& field) {
    return Setter([&field](const std::string& v) {
      field = v;
      return !v.empty();
    });
  };
  // These two are parsed wider than their fields and narrowed after the loop, once their ranges
  // are known to fit. seedGiven tells "--seed 0" from no seed at all.
  long long scale = 1, seed = 0;
  bool seedGiven = false;
  const std::map<std::string, Setter> withValue = {
      {"--game", text(line.gameDir)},
      {"--user-data", text(line.userDataDir)},
      {"--frames", number(line.frames, 1)},
      {"--input", text(line.inputFile)},
      {"--trace-state", text(line.traceStateFile)},
      {"--sound-log", text(line.soundLogFile)},
      {"--sound-wav", text(line.soundWavFile)},
      {"--screenshot", text(line.screenshotFile)},
      {"--screenshot-at", number(line.screenshotAt, 1)},
      {"--seed", Setter([&](const std::string& v) { return seedGiven = ParseNumber(v, seed) && seed >= 0 && seed <= 0xFFFFFFFFll; })},
      {"--editor-endpoint", text(line.editorEndpoint)},
      {"--lock-file", text(line.lockFile)},
      {"--answer", Setter([&](const std::string& v) { line.answer = v; return v == "yes" || v == "no"; })},
      {"--scale", number(scale, 1)},
      {"--scaling", Setter([&](const std::string& v) { line.scaling = v; return v == "nearest" || v == "integer" || v == "smooth"; })},
  };
  const std::map<std::string, bool*> flags = {
      {"--headless", &line.headless}, {"--unpaced", &line.unpaced}, {"--test-play", &line.testPlay},
      {"--trace", &line.trace},       {"--fullscreen", &line.fullscreen}, {"--version", &line.showVersion},
      {"--help", &line.showHelp},     {"--state-hash", &line.stateHash},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Anything that does not start with two dashes is taken as the file to play, "-x" included.
    if (arg.rfind("--", 0) == 0) {
      // Only the first equals sign splits, so "--input=a=b" gives the value "a=b".
      if (auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        inlineValue = true;
      }
      // A flag written with a value, such as "--trace=1", is passed over here, is not found among
      // the options with values either, and so ends as an unknown option.
      if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
        *f->second = true;
        continue;
      }
      auto o = withValue.find(arg);
      if (o == withValue.end()) {
        result.error = "unknown option " + args[i];
        return result;
      }
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          result.error = "option " + arg + " needs a value";
          return result;
        }
        // The next argument is taken whatever it looks like: "--game --trace" names a folder
        // "--trace" and does not switch the trace on.
        value = args[++i];
      }
      if (!o->second(value)) {
        result.error = "bad value for " + arg + ": " + value;
        return result;
      }
      continue;
    }
    if (!line.directFile.empty()) {
      result.error = "only one stage or replay file can be given";
      return result;
    }
    line.directFile = arg;
  }
  // Checked after the loop, so any other problem in the arguments is reported before this one. The
  // limit also keeps the cast to int in range.
  if (scale > 16) {
    result.error = "bad value for --scale: at most 16";
    return result;
  }
  line.scale = static_cast<int>(scale);
  if (seedGiven) line.seed = static_cast<unsigned>(seed);
  result.ok = true;
  return result;
}

// With --frames 300 alone the answer is 300, with --screenshot-at 50 added it is 50. With neither
// it is 0, which callers read as no screenshot.
long long ScreenshotFrame(const CommandLine& line) {
  if (line.screenshotFile.empty()) return 0;
  return line.screenshotAt > 0 ? line.screenshotAt : line.frames;
}

bool FrameSeen(const CommandLine& line, long long frame) {
  if (!line.headless) return true;
  const long long shot = ScreenshotFrame(line);
  return shot > 0 && frame == shot;
}

}  // namespace app
