/*
 * Cuts UTF-8 text into the pieces between which a line may break. split() decodes one character at
 * a time but copies the original bytes, so even malformed text is kept unchanged. Each white-space
 * character becomes a piece of its own, and other characters gather in a word until a break is
 * allowed.
 */
#include "platform/sdl/WebLineBreak.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Decodes one UTF-8 sequence at `i`, moving `i` past it; a broken byte
// counts as one character of its own.
char32_t next(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The top bits of the first byte give the length: 0xE3 >> 4 is 14, so three bytes. Zero marks a
  // byte that cannot start a sequence.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    const auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) {
      // Only the first byte is skipped, so the byte that broke the sequence is decoded afresh.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (cb & 0x3F);
  }
  i += len;
  return c;
}

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isJapanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool noBreakBefore(char32_t c) {
  static const std::u32string chars =
      U"、。，．・：；？！ー゛゜ヽヾゝゞ々〻）〕］｝〉》」』】〙〗〟’”｠»"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ‐〜～…‥,.!?:;)]}";
  return (c >= 0x31F0 && c <= 0x31FF) || chars.find(c) != std::u32string::npos;
}

bool noBreakAfter(char32_t c) {
  static const std::u32string chars = U"（〔［｛〈《「『【〘〖〝‘“｟«([{";
  return chars.find(c) != std::u32string::npos;
}

}  // namespace

std::vector<WebLineBreak::Piece> WebLineBreak::split(const std::string& utf8) {
  std::vector<Piece> out;
  std::string word;
  char32_t prev = 0;
  bool havePrev = false;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t c = next(utf8, i);
    const std::string bytes = utf8.substr(start, i - start);
    if (isSpace(c)) {
      if (!word.empty()) out.push_back({std::move(word), false});
      word.clear();
      out.push_back({bytes, true});
      havePrev = false;
      continue;
    }
    // One Japanese neighbour is enough for a break. "あ。い" gives "あ。" and "い": none is allowed
    // before "。", but one is after it.
    if (havePrev && !word.empty() && (isJapanese(prev) || isJapanese(c)) && !noBreakBefore(c) &&
        !noBreakAfter(prev)) {
      out.push_back({std::move(word), false});
      word.clear();
    }
    word += bytes;
    prev = c;
    havePrev = true;
  }
  if (!word.empty()) out.push_back({std::move(word), false});
  return out;
}

}  // namespace platform
