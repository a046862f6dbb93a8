#include "common/MyUtil.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/display/DisplayObject.h"
#include "platform/net/BrowserOpener.h"

namespace {

// The one engine behind every random draw of the game.
std::mt19937& engine() {
  static std::mt19937 e(static_cast<std::uint32_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return e;
}

}  // namespace

int MyUtil::xGetRandom(int nMin, int nMax) {
  if (nMax <= nMin) return nMin;
  // u in [0, 1) from the engine's 32 bits, the same on every platform.
  const double u = static_cast<double>(engine()()) / 4294967296.0;
  const double span = static_cast<double>(nMax) - static_cast<double>(nMin) + 1;
  const long long value = static_cast<long long>(u * span) + nMin;
  return static_cast<int>(std::min<long long>(value, nMax));
}

void MyUtil::seed(std::uint32_t value) {
  engine().seed(value);
}

void MyUtil::webOpen(const std::string& url) {
  platform::BrowserOpener::open(url);
}

void MyUtil::meidoChange(platform::DisplayObject& obj, double lightness) {
  const double l = std::clamp(lightness, -1.0, 1.0);
  platform::ColorTransform ct = obj.colorTransform;
  const double multiplier = l < 0 ? 1 + l : 1 - l;
  const double offset = l < 0 ? 0 : 255 * l;
  ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = multiplier;
  ct.redOffset = ct.greenOffset = ct.blueOffset = offset;
  obj.colorTransform = ct;
}

std::string MyUtil::Han2Zen(const std::string& str) {
  std::string out;
  out.reserve(str.size() * 3);
  for (char c : str) {
    if (c >= '0' && c <= '9') {
      // U+FF10 + digit in UTF-8: EF BC 90..99.
      out += '\xEF';
      out += '\xBC';
      out += static_cast<char>(0x90 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}
