/*
 * Holds small stateless helpers for random numbers, the browser, element brightness and full-width
 * digits.
 */
#include "common/MyUtil.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/net/BrowserOpener.h"

int MyUtil::xGetRandom(GameRandom& random, int nMin, int nMax) {
  // A range with nMax not above nMin returns nMin without advancing the stream.
  return random.range(nMin, nMax);
}

void MyUtil::webOpen(const platform::BrowserOpener& browser, const std::string& url) {
  browser.open(url);
}

void MyUtil::meidoChange(platform::DisplayObject& obj, double lightness) {
  const double l = std::clamp(lightness, -1.0, 1.0);
  platform::ColorTransform ct = obj.colorTransform;
  // Darkening only scales; lightening scales down and adds towards 255. At 0.5 a channel of 100
  // becomes 50 + 127.5. Alpha is untouched.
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
    // Bytes of multi-byte UTF-8 characters never fall in this range, so they pass through whole.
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
