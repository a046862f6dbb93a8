// PNG decoding for Image, through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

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

std::vector<std::uint8_t> Image::decodePngPixels(const std::vector<std::uint8_t>& bytes, int& width,
                                                 int& height) {
  return pixelsOf(surfaceOfPng(bytes), width, height);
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
