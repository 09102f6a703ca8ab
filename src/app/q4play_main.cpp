#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/program.h"
#include "app/version.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok) {
    std::cerr << "q4play: " << parsed.error << "\n" << app::UsageText();
    return 2;
  }
  app::CommandLine& line = parsed.line;
  if (line.showHelp) {
    std::cout << app::UsageText();
    return 0;
  }
  if (line.showVersion) {
    std::cout << "q4play (data version " << app::kVersionText << ")\n";
    return 0;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!line.userDataDir.empty()) {
    fs::create_directories(line.userDataDir, ec);
    platform::SetUserDataRoot(fs::absolute(line.userDataDir, ec));
  }
  // Files named on the command line are relative to where it was typed (a
  // relative stage file is also looked for in the game folder).
  line.directFileAsTyped = line.directFile;
  for (std::string* path : {&line.directFile, &line.inputFile, &line.screenshotFile, &line.traceStateFile,
                            &line.soundLogFile, &line.soundWavFile})
    if (!path->empty()) *path = fs::absolute(*path, ec).string();
  // Every folder of the game is relative to the game folder: work inside it.
  if (!line.gameDir.empty()) {
    if (!fs::is_directory(line.gameDir, ec) || ::chdir(line.gameDir.c_str()) != 0) {
      std::cerr << "q4play: the game folder " << line.gameDir << " does not exist or cannot be entered\n";
      return 1;
    }
  }
  app::Program program(std::move(line));
  return program.Run();
}
