/*
 * Compresses float samples to an Ogg Vorbis file held in a string. Samples go through the Vorbis
 * analysis in chunks, come out as packets, and are gathered by the Ogg stream into pages that
 * Append copies to the result. The three header packets must go in before any audio, and an empty
 * write must close the input.
 */
#include "q4assets/music/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace assets {
namespace {

// Copies the page at once, since its pointers refer to memory of the stream that later calls
// reuse.
void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate) {
  vorbis_info info;
  vorbis_info_init(&info);
  // On failure only the info has been set up, so it alone is cleared.
  if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    return {};
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);  // a fixed serial number: the same samples give the same file

  std::string out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // A frame is one sample per channel; leftover samples that do not fill a frame are ignored.
  const size_t frames = interleaved.size() / channels;
  constexpr size_t kChunk = 4096;
  for (size_t at = 0;; at += kChunk) {
    // 10000 frames go in as 4096, 4096 and 1808, then a round with n = 0 marks the end and drains
    // the last blocks. Empty input goes straight to that round.
    const size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the samples
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(at + i) * channels + c];
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    }
    // A chunk may complete several blocks or none, so every block that is ready is taken before
    // more samples are written.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // Torn down in reverse order of setup, because the block refers to the dsp state and that to the
  // info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace assets
