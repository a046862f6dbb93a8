// PNG decoding for Image: files through SDL_image, and pictures already read
// and checked whole straight through libpng into RGBA.
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>

#include "platform/display/Image.h"

namespace platform {

namespace {

// The surface's pixels as RGBA; frees the surface.
std::vector<std::uint8_t> pixelsOf(SDL_Surface* raw, int& width, int& height) {
  if (!raw) throw std::runtime_error(std::string("cannot read picture: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!rgba) throw std::runtime_error(std::string("cannot convert picture: ") + SDL_GetError());
  std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
    std::copy(src, src + rgba->w * 4, pixels.begin() + static_cast<long>(row) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  width = rgba->w;
  height = rgba->h;
  SDL_FreeSurface(rgba);
  return pixels;
}

SDL_Surface* surfaceOfPng(const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) throw std::runtime_error(std::string("cannot read picture: ") + SDL_GetError());
  return IMG_Load_RW(rw, 1);
}

// The surface as an Image; frees the surface.
std::shared_ptr<Image> fromSurface(SDL_Surface* raw, std::string name) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels = pixelsOf(raw, width, height);
  return std::make_shared<Image>(std::move(name), width, height, std::move(pixels));
}

}  // namespace

std::shared_ptr<Image> Image::loadPng(const std::filesystem::path& path, std::string name) {
  return fromSurface(IMG_Load(path.c_str()), std::move(name));
}

std::shared_ptr<Image> Image::decodePng(const std::vector<std::uint8_t>& bytes, std::string name) {
  return fromSurface(surfaceOfPng(bytes), std::move(name));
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

}  // namespace

std::vector<std::uint8_t> Image::decodePngPixels(const std::vector<std::uint8_t>& bytes, int& width,
                                                 int& height) {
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
  // Every kind of PNG to 8-bit RGBA.
  png_set_expand(png);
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
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba_.data()), width_, height_,
                                         32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
