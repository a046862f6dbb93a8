/*
 * Measures text and lays a field's runs out into lines. One shared metrics object does the
 * measuring: an estimate at first, then whatever install() puts in its place. layoutText fetches
 * it on each call and keeps no result, so a newly installed font counts from the next layout.
 */
#include "platform/display/TextMetrics.h"

#include <algorithm>

namespace platform {
namespace {

// Until a backend installs the font, a fixed advance: full width for
// multi-byte characters, about half for ASCII.
class EstimateMetrics : public TextMetrics {
 public:
  double advance(const std::string& s, double size, bool, const std::string&) override {
    double w = 0;
    for (size_t i = 0; i < s.size();) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      // The lead byte tells the length of a UTF-8 character. At size 20, one ASCII letter and one
      // three-byte character measure 10 + 20 = 30.
      const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      w += len == 1 ? size * 0.5 : size;
      i += static_cast<size_t>(len);
    }
    return w;
  }
  double lineHeight(double size, const std::string&) override { return size * 1.2; }
};

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
std::shared_ptr<TextMetrics>& slot() {
  static std::shared_ptr<TextMetrics> m = std::make_shared<EstimateMetrics>();
  return m;
}

size_t utf8Length(unsigned char c) {
  return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

}  // namespace

const std::vector<std::string>& TextMetrics::roles() {
  static const std::vector<std::string> r = {"main", "mono"};
  return r;
}

TextMetrics& TextMetrics::current() {
  return *slot();
}

void TextMetrics::install(std::shared_ptr<TextMetrics> metrics) {
  // Passing null brings the estimate back, so current() always has an object to return.
  slot() = metrics ? std::move(metrics) : std::make_shared<EstimateMetrics>();
}

std::vector<TextLine> layoutText(const TextField& field) {
  TextMetrics& m = TextMetrics::current();
  std::vector<TextLine> lines(1);
  auto finishLine = [&](double fallbackSize) {
    // A line without text takes its height from the break's size, so blank lines still use up
    // space.
    if (lines.back().height == 0) lines.back().height = m.lineHeight(fallbackSize, field.font);
    lines.emplace_back();
  };
  auto place = [&](const TextRun& r, const std::string& piece, double w) {
    TextLine& line = lines.back();
    if (!line.runs.empty() && line.runs.back().color == r.color &&
        line.runs.back().size == r.size && line.runs.back().bold == r.bold) {
      line.runs.back().text += piece;
    } else {
      line.runs.push_back({piece, r.color, r.size, r.bold});
    }
    line.width += w;
    line.height = std::max(line.height, m.lineHeight(r.size, field.font));
  };
  for (const TextRun& r : field.runs()) {
    if (r.text == "\r") {
      finishLine(r.size);
      continue;
    }
    if (!field.wordWrap) {
      place(r, r.text, m.advance(r.text, r.size, r.bold, field.font));
      continue;
    }
    // Wrap between characters at the box width.
    for (size_t i = 0; i < r.text.size();) {
      // Capped at the bytes left, so a character cut off at the end stays within the run.
      const size_t len =
          std::min(utf8Length(static_cast<unsigned char>(r.text[i])), r.text.size() - i);
      const std::string ch = r.text.substr(i, len);
      const double w = m.advance(ch, r.size, r.bold, field.font);
      // In a box 50 wide, characters of 20 wrap after two, as 40 + 20 > 50. The check for width >
      // 0 lets a character wider than the box stay on its line instead of leaving an empty one
      // before it.
      if (lines.back().width + w > field.width && lines.back().width > 0) finishLine(r.size);
      place(r, ch, w);
      i += len;
    }
  }
  // Reached by an empty field or text ending in a break; the last line then gets the field's own
  // size.
  if (lines.back().runs.empty() && lines.back().height == 0) {
    lines.back().height = m.lineHeight(field.fontSize, field.font);
  }
  return lines;
}

}  // namespace platform
