// q4data: converts the data files of a game to JSON and back, and checks them.
#include <cstring>
#include <iostream>
#include <string>

#include "q4data/commands.h"

namespace {

// Writes to standard error, leaving standard output to the JSON of a dump. The result 2 is passed
// on by main as the exit code, apart from the 1 of a failed check.
int Usage() {
  std::cerr << "usage: q4data dump FILE            the file as JSON on standard output\n"
               "       q4data build FILE.json -o FILE [--game DIR]\n"
               "                                   the file from its JSON (current data version);\n"
               "                                   a stage's links are checked against the common\n"
               "                                   palette of the game DIR\n"
               "       q4data check PATH           load a file or every data file under a folder;\n"
               "                                   exit code 1 when any fails to load\n"
               "known file types:";
  for (const auto& type : q4data::FileTypes()) std::cerr << " " << type->Name();
  std::cerr << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "dump" && argc == 3) return q4data::RunDump(argv[2], std::cout, std::cerr);
  // Arguments are matched by position: `-o` must follow the input file, and `--game` may only come
  // after the output.
  if (command == "build" && argc == 5 && std::strcmp(argv[3], "-o") == 0) {
    return q4data::RunBuild(argv[2], argv[4], std::cerr);
  }
  if (command == "build" && argc == 7 && std::strcmp(argv[3], "-o") == 0 && std::strcmp(argv[5], "--game") == 0) {
    return q4data::RunBuild(argv[2], argv[4], std::cerr, argv[6]);
  }
  if (command == "check" && argc == 3) return q4data::RunCheck(argv[2], std::cout);
  // Reached by an unknown command and also by a known one with the wrong number or order of
  // arguments.
  return Usage();
}
