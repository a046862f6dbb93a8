/*
 * Finds the size a PNG or JPEG states in its header and decodes such data into an ARGB8888
 * surface. decode() tests the byte count and the stated size before SDL_image sees the data, then
 * compares the decoded size with the stated one.
 */
#include "platform/sdl/WebImage.h"

#include <SDL_image.h>

namespace platform {
namespace {

unsigned byteAt(const std::string& s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

bool pngSize(const std::string& b, int& w, int& h) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  // The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width at 16 and the
  // height at 20.
  if (b.size() < 24 || b.compare(0, 8, sig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  auto be32 = [&](std::size_t i) {
    return (byteAt(b, i) << 24) | (byteAt(b, i + 1) << 16) | (byteAt(b, i + 2) << 8) |
           byteAt(b, i + 3);
  };
  const unsigned uw = be32(16), uh = be32(20);
  // Keeps the casts to int below from turning a huge value negative.
  if (uw > 1u << 20 || uh > 1u << 20) return false;
  w = static_cast<int>(uw);
  h = static_cast<int>(uh);
  return true;
}

// Walks the JPEG markers to the first start-of-frame.
bool jpegSize(const std::string& b, int& w, int& h) {
  if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return false;
  std::size_t i = 2;
  // A frame header is read up to i + 8, so that index must exist.
  while (i + 9 < b.size()) {
    if (byteAt(b, i) != 0xFF) return false;
    const unsigned marker = byteAt(b, i + 1);
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const std::size_t len = (byteAt(b, i + 2) << 8) | byteAt(b, i + 3);
    if (len < 2) return false;
    const bool sof =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      h = static_cast<int>((byteAt(b, i + 5) << 8) | byteAt(b, i + 6));
      w = static_cast<int>((byteAt(b, i + 7) << 8) | byteAt(b, i + 8));
      return true;
    }
    // The length counts its own two bytes but not the marker's: at i = 2 with length 16 the next
    // marker is at 20.
    i += 2 + len;
  }
  return false;
}

}  // namespace

bool WebImage::dimensions(const std::string& bytes, int& width, int& height) {
  return pngSize(bytes, width, height) || jpegSize(bytes, width, height);
}

SDL_Surface* WebImage::decode(const std::string& bytes) {
  int w = 0, h = 0;
  if (bytes.size() > kMaxBytes || !dimensions(bytes, w, h)) return nullptr;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 makes SDL_image close rw, also on failure.
  SDL_Surface* raw = IMG_Load_RW(rw, 1);
  if (!raw) return nullptr;
  SDL_Surface* out = nullptr;
  // The decoder must agree with the header; anything else is a broken file.
  if (raw->w == w && raw->h == h) out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return out;
}

}  // namespace platform
