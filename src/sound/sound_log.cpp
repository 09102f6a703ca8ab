/*
 * Writes sound events to one file, each call under the same mutex, so lines from different threads
 * do not mix. Events that arrive while no file is open are dropped.
 */
#include "sound/sound_log.h"

#include "platform/text.h"

namespace sound {

SoundLog::~SoundLog() { Close(); }

bool SoundLog::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

bool SoundLog::IsOpen() const {
  std::lock_guard lock(mutex_);
  return file_ != nullptr;
}

void SoundLog::Write(const SoundEvent& event) {
  const std::string name = platform::Cp932ToUtf8(event.fileNameCp932);
  std::lock_guard lock(mutex_);
  if (!file_) return;
  std::fprintf(file_, "%lld\t%s\t%s\t%d\t%s\n", event.frame, event.kind == SoundEvent::Kind::Start ? "start" : "stop",
               event.source, event.number, name.c_str());
  // Flushed line by line, so what was logged survives a run that ends abnormally.
  std::fflush(file_);
}

void SoundLog::Close() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace sound
