#pragma once

#include <libdeflate.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

// PNG files made in memory by libpng for decoder tests, and pixels that show
// a decoding fault.
namespace png_bytes {

// w x h pixels (R, G, B, A) in which neighbouring bytes differ in no fixed
// way, so every filter leaves work to undo; see-through ones when asked.
inline std::vector<std::uint8_t> pattern(int w, int h, unsigned seed, bool seeThrough) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  unsigned v = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < px.size(); ++i) {
    v = v * 1103515245u + 12345u;
    // Runs of equal bytes as well as noise, as drawn pictures have.
    px[i] = (i / 4) % 7 < 3 ? std::uint8_t(seed * 40 + i % 4 * 60) : std::uint8_t(v >> 16);
    if (i % 4 == 3 && !seeThrough) px[i] = 255;
  }
  return px;
}

// The pixels as a PNG of `channels` (3: RGB, 4: RGBA) 8-bit samples, rows
// filtered with `filters` (PNG_FILTER_NONE ... PNG_ALL_FILTERS), picture data
// in chunks of at most `chunk` bytes.
inline std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& rgba, int w, int h,
                                        int channels, int filters, bool interlaced = false,
                                        std::size_t chunk = 8192) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write test PNG");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* o = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_compression_buffer_size(png, chunk);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_write_info(png, info);
  std::vector<std::uint8_t> samples;
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    samples.insert(samples.end(), rgba.begin() + long(i), rgba.begin() + long(i) + channels);
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    rows[static_cast<std::size_t>(y)] = samples.data() + static_cast<std::size_t>(y) * w * channels;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

inline std::uint32_t crc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// The file with the first picture data chunk's compressed bytes (past the
// zlib header) overwritten and its checksum made right again: whole to any
// check of the file, broken to a decoder.
inline std::vector<std::uint8_t> withBrokenData(std::vector<std::uint8_t> png) {
  const std::string bytes(png.begin(), png.end());
  const std::size_t idat = bytes.find("IDAT") - 4;
  const std::size_t length = std::size_t(png[idat]) << 24 | std::size_t(png[idat + 1]) << 16 |
                             std::size_t(png[idat + 2]) << 8 | png[idat + 3];
  for (std::size_t i = idat + 8 + 2; i < idat + 8 + length; ++i) png[i] = 0xff;
  const std::uint32_t c = crc(png.data() + idat + 4, length + 4);
  for (int k = 0; k < 4; ++k) png[idat + 8 + length + k] = std::uint8_t(c >> (24 - 8 * k));
  return png;
}

// An RGBA PNG of w x h around `rows`: each row's filter byte and samples as
// they are to be inflated, whatever they hold.
inline std::vector<std::uint8_t> aroundRows(int w, int h, const std::vector<std::uint8_t>& rows) {
  std::vector<std::uint8_t> out = {137, 80, 78, 71, 13, 10, 26, 10};
  auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
    const std::uint32_t n = std::uint32_t(body.size());
    for (int k = 0; k < 4; ++k) out.push_back(std::uint8_t(n >> (24 - 8 * k)));
    const std::size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const std::uint32_t c = crc(out.data() + from, body.size() + 4);
    for (int k = 0; k < 4; ++k) out.push_back(std::uint8_t(c >> (24 - 8 * k)));
  };
  std::vector<std::uint8_t> ihdr;
  for (std::uint32_t v : {std::uint32_t(w), std::uint32_t(h)})
    for (int k = 0; k < 4; ++k) ihdr.push_back(std::uint8_t(v >> (24 - 8 * k)));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", ihdr);
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  std::vector<std::uint8_t> data(libdeflate_zlib_compress_bound(c, rows.size()));
  data.resize(libdeflate_zlib_compress(c, rows.data(), rows.size(), data.data(), data.size()));
  libdeflate_free_compressor(c);
  chunk("IDAT", data);
  chunk("IEND", {});
  return out;
}

// R, G, B, A pixels as B, G, R, A (an Image's order).
inline std::vector<std::uint8_t> bgra(std::vector<std::uint8_t> rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
  return rgba;
}

}  // namespace png_bytes
