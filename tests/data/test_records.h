#pragma once
// Small record types for the data tests: a list record with nested content,
// and helpers to build stored bytes.

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/record.h"

namespace data::testing {

inline std::string Le32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// One frame: three int32, a new frame is 0, 0, 1.
struct Frame : DataRecord {
  int32_t cell = 0, time = 0, loopStart = 1;
  void RegisterMembers(uint32_t) override {
    AddMember("cell", cell);
    AddMember("time", time);
    AddMember("loopStart", loopStart);
  }
};

// A named list of frames and of flag bytes after the generic part; files
// below 200 store no flags, and get one flag set by the migration.
struct Clip : DataRecord {
  int16_t speed = 10;
  std::string name = "new";
  std::vector<Frame> frames = std::vector<Frame>(1);
  std::vector<uint8_t> flags;
  void RegisterMembers(uint32_t) override {
    AddMember("speed", speed);
    AddString("name", name);
  }
  void Content(ContentVisitor& v, uint32_t version) override {
    v.Records("frames", frames);
    if (version >= 200) v.Numbers("flags", flags);
  }
  void Migrate(uint32_t fileVersion) override {
    if (fileVersion < 200) flags.assign(1, 1);
  }
};

}  // namespace data::testing
