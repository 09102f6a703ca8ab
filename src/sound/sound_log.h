#pragma once
// The sound log (--sound-log FILE): one line per sound event, so that a
// scripted headless run shows what the player would hear. Effects and music
// write to the same log; any thread may write.
//
// A line is tab-separated: the frame number (counted from 1, 0 before the
// first frame), "start" or "stop", the source ("se" for an effect, "music"
// for a music slot), the effect or slot number, and the file name (UTF-8):
//
//   118	start	se	17	wave\Jump.wav
//   240	start	music	4	bgm\Stage.mid

#include <cstdio>
#include <mutex>
#include <string>

namespace sound {

struct SoundEvent {
  enum class Kind { Start, Stop };
  long long frame = 0;
  Kind kind = Kind::Start;
  const char* source = "se";
  int number = 0;
  std::string fileNameCp932;
};

class SoundLog {
 public:
  SoundLog() = default;
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  ~SoundLog();

  // Creates the file empty; false when it cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const;
  void Write(const SoundEvent& event);
  void Close();

 private:
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

}  // namespace sound
