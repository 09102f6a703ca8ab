#include "music/ogg_player.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "music/midi_synth.h"

namespace music {

// The open file and the resampler's state: the two source frames the output
// position lies between, and the position's fraction past the first.
struct OggPlayer::Decoder {
  OggVorbis_File file{};
  int channels = 0;
  double step = 1.0;  // source frames per output frame
  double fraction = 0;
  float previous[2] = {0, 0};
  float current[2] = {0, 0};
  std::vector<float> pending;  // decoded stereo frames not yet consumed
  size_t pendingAt = 0;
  bool primed = false;

  ~Decoder() { ov_clear(&file); }
};

OggPlayer::OggPlayer() = default;
OggPlayer::~OggPlayer() = default;

bool OggPlayer::Open(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  decoder_.reset();
  playing_ = false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  auto decoder = std::make_unique<Decoder>();
  if (ov_open_callbacks(f, &decoder->file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    std::fclose(f);
    return false;  // the Decoder's ov_clear is harmless on a file that failed to open
  }
  const vorbis_info* info = ov_info(&decoder->file, -1);
  if (!info || info->channels < 1 || info->rate <= 0) return false;
  decoder->channels = info->channels;
  decoder->step = static_cast<double>(info->rate) / kOutputRate;
  decoder_ = std::move(decoder);
  return true;
}

void OggPlayer::Start() {
  std::lock_guard lock(mutex_);
  if (!decoder_) return;
  loopsLeft_ = loopCount_;
  playing_ = true;
}

void OggPlayer::Stop() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  if (!decoder_) return;
  ov_raw_seek(&decoder_->file, 0);
  decoder_->pending.clear();
  decoder_->pendingAt = 0;
  decoder_->primed = false;
  decoder_->fraction = 0;
}

void OggPlayer::Release() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  decoder_.reset();
}

void OggPlayer::SetLoopCount(int32_t count) {
  std::lock_guard lock(mutex_);
  loopCount_ = count < 0 ? 0 : count;
  loopsLeft_ = loopCount_;
}

bool OggPlayer::playing() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

bool OggPlayer::DecodeMore() {
  Decoder& d = *decoder_;
  d.pending.clear();
  d.pendingAt = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    float** channels = nullptr;
    int section = 0;
    long got;
    do {
      got = ov_read_float(&d.file, &channels, 1024, &section);
    } while (got == OV_HOLE);
    if (got > 0) {
      d.pending.resize(static_cast<size_t>(got) * 2);
      for (long i = 0; i < got; ++i) {
        d.pending[i * 2] = channels[0][i];
        d.pending[i * 2 + 1] = channels[d.channels > 1 ? 1 : 0][i];
      }
      return true;
    }
    // The end of the file (or a fault in it): another pass when loops are left.
    if (loopsLeft_ == 0 || ov_raw_seek(&d.file, 0) != 0) return false;
    if (loopsLeft_ != kLoopForever) --loopsLeft_;
  }
  return false;  // a file with nothing to play in it
}

void OggPlayer::Render(float* interleaved, int frames) {
  std::lock_guard lock(mutex_);
  if (!playing_ || !decoder_) return;
  Decoder& d = *decoder_;
  auto nextSourceFrame = [&]() -> bool {
    if (d.pendingAt >= d.pending.size() && !DecodeMore()) return false;
    d.previous[0] = d.current[0];
    d.previous[1] = d.current[1];
    d.current[0] = d.pending[d.pendingAt];
    d.current[1] = d.pending[d.pendingAt + 1];
    d.pendingAt += 2;
    return true;
  };
  if (!d.primed) {
    if (!nextSourceFrame() || !nextSourceFrame()) {
      playing_ = false;
      return;
    }
    d.primed = true;
  }
  // Linear interpolation between the two source frames around the position.
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(d.fraction);
    interleaved[i * 2] += d.previous[0] + (d.current[0] - d.previous[0]) * t;
    interleaved[i * 2 + 1] += d.previous[1] + (d.current[1] - d.previous[1]) * t;
    d.fraction += d.step;
    while (d.fraction >= 1.0) {
      d.fraction -= 1.0;
      if (!nextSourceFrame()) {
        playing_ = false;
        return;
      }
    }
  }
}

}  // namespace music
