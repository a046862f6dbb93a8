/*
 * Turns an Ogg Vorbis or WAV file into one block of samples in a requested format, and checks such
 * files. The first four bytes choose the decoder; each decoder returns raw bytes and reports the
 * format they are in, and decode() then has SDL convert them where the two formats differ. The
 * decoders throw std::runtime_error, while the two checks hand back a text that is empty on
 * success.
 */
#include "platform/sdl/SoundFile.h"

#include <SDL.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace platform {
namespace {

bool isOgg(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

std::string vorbisError(long code) {
  switch (code) {
    case OV_EREAD:
      return "the file cannot be read";
    case OV_ENOTVORBIS:
      return "not Vorbis data";
    case OV_EVERSION:
      return "a Vorbis version we do not know";
    case OV_EBADHEADER:
      return "broken Vorbis headers";
    case OV_HOLE:
      return "data missing or damaged";
    case OV_EBADLINK:
      return "a damaged stream section";
    default:
      return "cannot be decoded (Vorbis error " + std::to_string(code) + ")";
  }
}

// Interleaved 16-bit samples of the whole Ogg Vorbis file, in host order.
std::vector<std::uint8_t> decodeOgg(const std::filesystem::path& file, SampleFormat& got) {
  OggVorbis_File vf;
  if (const int opened = ov_fopen(file.c_str(), &vf); opened != 0)
    throw std::runtime_error(vorbisError(opened));
  // ov_clear also closes the file that ov_fopen opened. The guard is declared after the open has
  // succeeded and covers the throws below.
  struct Closer {
    OggVorbis_File* vf;
    ~Closer() { ov_clear(vf); }
  } closer{&vf};
  const vorbis_info* info = ov_info(&vf, -1);
  if (info == nullptr || info->channels < 1) throw std::runtime_error("no Vorbis stream");
  got = {static_cast<int>(info->rate), AUDIO_S16SYS, info->channels};
  std::vector<std::uint8_t> pcm;
  // The total serves only to reserve space: one second of stereo at 44100 Hz is 44100 * 2 * 2 =
  // 176400 bytes. An error code is negative and skips this.
  if (const ogg_int64_t frames = ov_pcm_total(&vf, -1); frames > 0)
    pcm.reserve(static_cast<std::size_t>(frames) * 2 * static_cast<std::size_t>(info->channels));
  char buffer[16384];
  int section = 0;
  while (true) {
    // A call may return far less than the buffer holds, so the loop runs on until 0, the end of
    // the data; a negative value is an error code.
    const long n = ov_read(&vf, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2,
                           1, &section);
    if (n == 0) break;
    if (n < 0) throw std::runtime_error(vorbisError(n));
    pcm.insert(pcm.end(), buffer, buffer + n);
  }
  if (pcm.empty()) throw std::runtime_error("no samples");
  return pcm;
}

std::vector<std::uint8_t> decodeWav(const std::filesystem::path& file, SampleFormat& got) {
  SDL_AudioSpec header{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.c_str(), &header, &buffer, &length) == nullptr)
    throw std::runtime_error(SDL_GetError());
  std::vector<std::uint8_t> pcm(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  got = {header.freq, header.format, header.channels};
  return pcm;
}

}  // namespace

std::string SoundFile::checkMagic(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  if (!in || !in.read(magic, 4)) return "sound file missing or unreadable";
  const std::string m(magic, 4);
  if (m != "OggS" && m != "RIFF") return "not an Ogg or WAV sound file";
  return {};
}

std::vector<std::uint8_t> SoundFile::decode(const std::filesystem::path& file,
                                            const SampleFormat& to) {
  SampleFormat from;
  // Whatever does not start with "OggS" goes to the WAV reader, whose error then describes the
  // file.
  std::vector<std::uint8_t> pcm = isOgg(file) ? decodeOgg(file, from) : decodeWav(file, from);
  SDL_AudioCVT cvt;
  const int needed =
      SDL_BuildAudioCVT(&cvt, from.format, static_cast<Uint8>(from.channels), from.frequency,
                        to.format, static_cast<Uint8>(to.channels), to.frequency);
  if (needed < 0) throw std::runtime_error(std::string("cannot convert: ") + SDL_GetError());
  if (needed == 0) return pcm;
  cvt.len = static_cast<int>(pcm.size());
  // SDL converts in place, so the buffer must first hold len * len_mult bytes, and cvt.buf is
  // taken after the resize because that may move the data. From mono to stereo at the same rate
  // and sample type, 1000 bytes become 2000, and len_cvt gives the length to keep.
  pcm.resize(pcm.size() * static_cast<std::size_t>(cvt.len_mult));
  cvt.buf = pcm.data();
  if (SDL_ConvertAudio(&cvt) != 0)
    throw std::runtime_error(std::string("cannot convert: ") + SDL_GetError());
  pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
  pcm.shrink_to_fit();
  return pcm;
}

// An Ogg file is opened in vorbisfile's two steps without decoding samples; a WAV goes through the
// whole of decodeWav() and its samples are dropped.
std::string SoundFile::checkHeaders(const std::filesystem::path& file) {
  if (!isOgg(file)) {
    try {
      SampleFormat from;
      decodeWav(file, from);
      return {};
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return "the file cannot be read";
  OggVorbis_File vf;
  if (const int tested = ov_test(f, &vf, nullptr, 0); tested != 0) {
    std::fclose(f);
    return vorbisError(tested);
  }
  // A failed open has cleared `vf` but left the file to us; a good one
  // closes it with the rest.
  if (const int opened = ov_test_open(&vf); opened != 0) {
    std::fclose(f);
    return vorbisError(opened);
  }
  ov_clear(&vf);
  return {};
}

void SoundFile::prepareConverters(const SampleFormat& to) {
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, 22050, to.format, static_cast<Uint8>(to.channels),
                    to.frequency);
}

}  // namespace platform
