#pragma once
// Helpers of the music tests: Standard MIDI Files written byte by byte, a
// synthesiser that records what it is sent and when, and a game folder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "music/midi_synth.h"
#include "platform/files.h"
#include "platform/log.h"

namespace music_test {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

inline std::string BigEndian(uint32_t value, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return s;
}

inline std::string Track(const std::string& events) { return "MTrk" + BigEndian(events.size(), 4) + events; }

inline std::string MidiFile(int format, int division, std::initializer_list<std::string> tracks) {
  std::string file = "MThd" + BigEndian(6, 4) + BigEndian(format, 2) + BigEndian(tracks.size(), 2) +
                     BigEndian(division, 2);
  for (const std::string& t : tracks) file += Track(t);
  return file;
}

inline const std::string kEnd = Bytes({0x00, 0xFF, 0x2F, 0x00});

// One message the synthesiser received, at the output frame it was received.
struct Received {
  uint64_t frame;
  int status;
  int data1;
  bool operator==(const Received&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Received& r) {
  return os << "{frame " << r.frame << ", status 0x" << std::hex << r.status << std::dec << ", " << r.data1 << "}";
}

class RecordingSynth : public music::MidiSynth {
 public:
  void ChannelMessage(uint8_t status, uint8_t data1, uint8_t) override { received.push_back({frame, status, data1}); }
  void SystemExclusive(std::string_view bytes) override { sysex.emplace_back(bytes); }
  void ReleaseAllNotes() override { ++releases; }
  void Reset() override { ++resets; }
  // Adds a constant level while a note is on, so that rendered output shows it.
  void Render(float* interleaved, int frames) override {
    for (int i = 0; i < frames * 2; ++i) interleaved[i] += 0.25f;
    frame += frames;
  }

  uint64_t frame = 0;
  std::vector<Received> received;
  std::vector<std::string> sysex;
  int releases = 0;
  int resets = 0;
};

// A temporary game folder with its report log.
class GameFolder {
 public:
  GameFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("q4_music_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    platform::SetGameRoot(root_);
    platform::OpenReportLog((root_ / "Report_Game.txt").string());
  }
  ~GameFolder() {
    platform::SetGameRoot(".");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string TakeReportLog() {
    const std::string path = platform::ReportLogPath();
    std::string text = platform::ReadWholeFile(path).value_or("");
    platform::OpenReportLog(path);
    return text;
  }

 private:
  std::filesystem::path root_;
};

// The loudest sample of an interleaved buffer.
inline float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace music_test
