/*
 * Encodes samples with libvorbis into a ".part" file beside the target and renames it once
 * everything is written, so a failed run does not leave a partial file under the final name.
 * Samples pass through the encoder as blocks, then packets, then Ogg pages, which go to disk as
 * they fill up.
 */
#include "VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <fstream>
#include <stdexcept>

#include "Oscillator.h"

namespace {

void writePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

void VorbisWriter::write(const std::filesystem::path& path, const std::vector<float>& samples,
                         std::uint32_t serial) const {
  std::filesystem::path temp = path;
  temp += ".part";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(temp.string() + ": cannot be written");

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality_) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbis encoder refused the settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "zemo soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The mask clears the top bit, so the serial fits a non-negative int.
  ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // A Vorbis stream must open with these three packets in this order. The flush below forces them
  // out, so that audio begins on a new page.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) writePage(out, page);

  constexpr std::size_t kChunk = 4096;
  std::size_t pos = 0;
  bool finished = false;
  while (!finished) {
    std::size_t count = std::min(kChunk, samples.size() - pos);
    if (count == 0) {
      // Zero samples tell the encoder that the input has ended. It then marks the last packet, and
      // the page carrying that mark ends the outer loop.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      std::copy(samples.begin() + static_cast<std::ptrdiff_t>(pos),
                samples.begin() + static_cast<std::ptrdiff_t>(pos + count), buffer[0]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      pos += count;
    }
    // Takes out the blocks that are ready before more input is handed over.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          writePage(out, page);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
  }

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  out.close();
  // Stream errors stick, so this one check after close() also catches earlier failed writes, and
  // it must come before the rename.
  if (!out) throw std::runtime_error(temp.string() + ": write failed");
  std::filesystem::rename(temp, path);
}
