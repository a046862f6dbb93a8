// PNG decoding for Image: files through SDL_image, and pictures already read
// and checked whole straight through libpng into the image's B, G, R, A order.
#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/display/Image.h"
#include "platform/library/PngCheck.h"

namespace platform {

namespace {

// The surface's pixels as B, G, R, A bytes; frees the surface.
std::vector<std::uint8_t> pixelsOf(SDL_Surface* raw, int& width, int& height) {
  if (!raw) throw std::runtime_error(std::string("cannot read picture: ") + IMG_GetError());
  SDL_Surface* ordered = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_BGRA32, 0);
  SDL_FreeSurface(raw);
  if (!ordered) throw std::runtime_error(std::string("cannot convert picture: ") + SDL_GetError());
  std::vector<std::uint8_t> pixels(static_cast<size_t>(ordered->w) * ordered->h * 4);
  SDL_LockSurface(ordered);
  for (int row = 0; row < ordered->h; ++row) {
    const auto* src = static_cast<const std::uint8_t*>(ordered->pixels) + row * ordered->pitch;
    std::copy(src, src + ordered->w * 4, pixels.begin() + static_cast<long>(row) * ordered->w * 4);
  }
  SDL_UnlockSurface(ordered);
  width = ordered->w;
  height = ordered->h;
  SDL_FreeSurface(ordered);
  return pixels;
}

SDL_Surface* surfaceOfPng(const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) throw std::runtime_error(std::string("cannot read picture: ") + SDL_GetError());
  return IMG_Load_RW(rw, 1);
}

}  // namespace

std::shared_ptr<Image> Image::loadPng(const std::filesystem::path& path, std::string name) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels = pixelsOf(IMG_Load(path.c_str()), width, height);
  return std::shared_ptr<Image>(
      new Image(Ready{}, std::move(name), width, height, std::move(pixels)));
}

std::shared_ptr<Image> Image::decodePng(const std::vector<std::uint8_t>& bytes, std::string name) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels = pixelsOf(surfaceOfPng(bytes), width, height);
  return std::shared_ptr<Image>(
      new Image(Ready{}, std::move(name), width, height, std::move(pixels)));
}

namespace {

struct MemoryReader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > r->bytes->size() - r->at) png_error(png, "cut short");
  std::memcpy(out, r->bytes->data() + r->at, length);
  r->at += length;
}

void onPngError(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  *why = message;
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

int paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes one row's filter: `raw` filtered bytes to `cur`, against the row
// above, `prev` (zeros above the first), `bpp` bytes a pixel. False for a
// filter that does not exist.
bool unfilterRow(int filter, const std::uint8_t* __restrict raw,
                 const std::uint8_t* __restrict prev, std::uint8_t* __restrict cur, std::size_t n,
                 std::size_t bpp) {
  switch (filter) {
    case 0:
      std::memcpy(cur, raw, n);
      return true;
    case 1:
      for (std::size_t i = 0; i < bpp; ++i) cur[i] = raw[i];
      for (std::size_t i = bpp; i < n; ++i) cur[i] = std::uint8_t(raw[i] + cur[i - bpp]);
      return true;
    case 2:
      for (std::size_t i = 0; i < n; ++i) cur[i] = std::uint8_t(raw[i] + prev[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < bpp; ++i) cur[i] = std::uint8_t(raw[i] + (prev[i] >> 1));
      for (std::size_t i = bpp; i < n; ++i)
        cur[i] = std::uint8_t(raw[i] + ((cur[i - bpp] + prev[i]) >> 1));
      return true;
    case 4:
      for (std::size_t i = 0; i < bpp; ++i) cur[i] = std::uint8_t(raw[i] + prev[i]);
      for (std::size_t i = bpp; i < n; ++i)
        cur[i] = std::uint8_t(raw[i] + paeth(cur[i - bpp], prev[i], prev[i - bpp]));
      return true;
    default:
      return false;
  }
}

// One row of R, G, B(, A) bytes as B, G, R, A.
void reorderRow(const std::uint8_t* __restrict from, std::uint8_t* __restrict to, std::size_t width,
                int channels) {
  if (channels == 4) {
    for (std::size_t x = 0; x < width; ++x) {
      to[x * 4] = from[x * 4 + 2];
      to[x * 4 + 1] = from[x * 4 + 1];
      to[x * 4 + 2] = from[x * 4];
      to[x * 4 + 3] = from[x * 4 + 3];
    }
    return;
  }
  for (std::size_t x = 0; x < width; ++x) {
    to[x * 4] = from[x * 3 + 2];
    to[x * 4 + 1] = from[x * 3 + 1];
    to[x * 4 + 2] = from[x * 3];
    to[x * 4 + 3] = 255;
  }
}

// Every picture the game ships is an 8-bit RGB or RGBA PNG, not interlaced,
// checked whole at start-up. Such a picture is inflated in one call, about
// ten times as fast as libpng does it row by row on these flat pictures, and
// unfiltered straight into B, G, R, A, inflated into the very buffer its
// pixels end in, each row read before its pixels are written. False for any
// other kind, or for anything found wrong: libpng then reads it and says what
// is wrong, as it always has.
bool decodeDirect(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels,
                  int& width, int& height) {
  static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (bytes.size() < 8 + 25 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  const std::uint8_t* ihdr = bytes.data() + 8;
  if (bigEndian32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return false;
  const std::uint32_t w = bigEndian32(ihdr + 8), h = bigEndian32(ihdr + 12);
  const int depth = ihdr[16], type = ihdr[17];
  if (w == 0 || h == 0 || w > PngCheck::kMaxSide || h > PngCheck::kMaxSide || depth != 8 ||
      (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGBA) || ihdr[18] != 0 ||
      ihdr[19] != 0 || ihdr[20] != 0)
    return false;
  // The picture data, joined when it comes in several chunks.
  std::vector<std::uint8_t> joined;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  int parts = 0;
  bool ended = false;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = bigEndian32(bytes.data() + at);
    if (length > bytes.size() - at - 12) return false;
    const std::uint8_t* type4 = bytes.data() + at + 4;
    const std::uint8_t* body = bytes.data() + at + 8;
    // A colour key in an RGB picture makes pixels see-through: libpng's work.
    if (std::memcmp(type4, "tRNS", 4) == 0) return false;
    if (std::memcmp(type4, "IDAT", 4) == 0) {
      if (++parts == 1) {
        data = body;
        dataSize = length;
      } else {
        if (parts == 2) joined.assign(data, data + dataSize);
        joined.insert(joined.end(), body, body + length);
      }
    }
    if (std::memcmp(type4, "IEND", 4) == 0) {
      ended = true;
      break;
    }
    at += 12 + std::size_t(length);
  }
  if (parts > 1) {
    data = joined.data();
    dataSize = joined.size();
  }
  // A zlib stream: deflate, no preset dictionary; its checksum is not
  // checked, as libpng is told not to.
  if (!ended || dataSize < 2 + 4 || (data[0] & 0x0f) != 8 || (data[0] * 256 + data[1]) % 31 != 0 ||
      (data[1] & 0x20) != 0)
    return false;
  const int channels = type == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  const std::size_t stride = std::size_t(w) * channels + 1;
  const std::size_t filtered = stride * h;
  const std::size_t out = std::size_t(w) * h * 4;
  // RGBA rows are a byte longer than their pixels: inflated from the start,
  // each lies just past where its pixels go. RGB rows are shorter: inflated
  // to the end, each lies past the pixels of the rows before it.
  pixels.resize(std::max(filtered, out));
  std::uint8_t* into = pixels.data() + (filtered < out ? out - filtered : 0);
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  if (!inflater) return false;
  std::size_t used = 0;
  const libdeflate_result inflated = libdeflate_deflate_decompress_ex(
      inflater, data + 2, dataSize - 2, into, filtered, &used, nullptr);
  libdeflate_free_decompressor(inflater);
  if (inflated != LIBDEFLATE_SUCCESS) return false;
  // Each row is unfiltered beside the picture, against the one before, then
  // reordered into its place.
  const std::size_t rowBytes = stride - 1;
  std::vector<std::uint8_t> rows(2 * rowBytes, 0);
  std::uint8_t* prev = rows.data();
  std::uint8_t* cur = rows.data() + rowBytes;
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* row = into + y * stride;
    if (!unfilterRow(row[0], row + 1, prev, cur, rowBytes, std::size_t(channels))) return false;
    reorderRow(cur, pixels.data() + y * w * 4, w, channels);
    std::swap(prev, cur);
  }
  pixels.resize(out);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

std::vector<std::uint8_t> Image::decodePngPixels(const std::vector<std::uint8_t>& bytes, int& width,
                                                 int& height) {
  {
    std::vector<std::uint8_t> pixels;
    if (decodeDirect(bytes, pixels, width, height)) return pixels;
  }
  std::string why;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onPngError, onPngWarning);
  if (!png) throw std::runtime_error("cannot read picture: out of memory");
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
  MemoryReader reader{&bytes, 0};
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    throw std::runtime_error("cannot read picture: " + (why.empty() ? "out of memory" : why));
  }
  png_set_read_fn(png, &reader, readFromMemory);
  // The caller checked every chunk's checksum: checking them again, and the
  // picture data's own, is time for nothing.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  // Every kind of PNG to 8-bit B, G, R, A.
  png_set_expand(png);
  png_set_bgr(png);
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4)
    png_error(png, "unexpected row size");
  pixels.resize(static_cast<std::size_t>(w) * h * 4);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return pixels;
}

bool Image::savePng(const std::filesystem::path& path) const {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels().data()), width_,
                                         height_, 32, width_ * 4, SDL_PIXELFORMAT_BGRA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
