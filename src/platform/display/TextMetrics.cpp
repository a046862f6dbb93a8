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

// A letter, digit or sign of ASCII: part of a word that wraps whole.
bool inWord(const std::string& ch) {
  return ch.size() == 1 && ch[0] != ' ' && static_cast<unsigned char>(ch[0]) < 0x80;
}

// Takes the word the line ends in off it, with the space before it, and
// returns the word's runs; nothing when the line does not end inside a word
// or has no space to break at.
std::vector<TextRun> takeLastWord(TextLine& line, TextMetrics& m, const std::string& font) {
  for (size_t k = line.runs.size(); k-- > 0;) {
    const std::string& t = line.runs[k].text;
    if (k + 1 == line.runs.size() && (t.empty() || !inWord(t.substr(t.size() - 1)))) return {};
    size_t at = t.size();
    while (at > 0 && inWord(t.substr(at - 1, 1))) --at;
    if (at == 0) continue;
    if (t[at - 1] != ' ') return {};
    std::vector<TextRun> word;
    word.push_back(line.runs[k]);
    word.back().text = t.substr(at);
    if (word.back().text.empty()) word.pop_back();
    for (size_t j = k + 1; j < line.runs.size(); ++j) word.push_back(line.runs[j]);
    line.runs.resize(k + 1);
    line.runs[k].text = t.substr(0, at - 1);
    if (line.runs[k].text.empty()) line.runs.pop_back();
    line.width = 0;
    for (const TextRun& r : line.runs) line.width += m.advance(r.text, r.size, r.bold, font);
    return word;
  }
  return {};
}

// The width of the line with `ch` of run `r` added, measured run by run.
double measuredWith(const TextLine& line, const TextRun& r, const std::string& ch, TextMetrics& m,
                    const std::string& font) {
  double w = 0;
  for (size_t k = 0; k < line.runs.size(); ++k) {
    const TextRun& run = line.runs[k];
    const bool joins = k + 1 == line.runs.size() && run.color == r.color && run.size == r.size &&
                       run.bold == r.bold;
    w += m.advance(joins ? run.text + ch : run.text, run.size, run.bold, font);
    if (joins) return w;
  }
  return w + m.advance(ch, r.size, r.bold, font);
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
    // Wrap between characters at the box width; inside a word of Latin
    // letters, at the space before it instead, when the line has one.
    for (size_t i = 0; i < r.text.size();) {
      const size_t len =
          std::min(utf8Length(static_cast<unsigned char>(r.text[i])), r.text.size() - i);
      const std::string ch = r.text.substr(i, len);
      const double w = m.advance(ch, r.size, r.bold, field.font);
      // Latin letters are measured with the line they join: their widths
      // rounded one by one fall short of the drawn line.
      const double wide = inWord(ch) || ch == " " ? measuredWith(lines.back(), r, ch, m, field.font)
                                                  : lines.back().width + w;
      if (wide > field.width && lines.back().width > 0) {
        std::vector<TextRun> carry;
        const bool afterWord =
            !lines.back().runs.empty() && !lines.back().runs.back().text.empty() &&
            inWord(lines.back().runs.back().text.substr(lines.back().runs.back().text.size() - 1));
        if (inWord(ch)) carry = takeLastWord(lines.back(), m, field.font);
        finishLine(r.size);
        for (const TextRun& c : carry)
          place(c, c.text, m.advance(c.text, c.size, c.bold, field.font));
        // The space between two Latin words the line ends at starts no line.
        if (ch == " " && afterWord) {
          i += len;
          continue;
        }
      }
      place(r, ch, w);
      i += len;
    }
  }
  if (lines.back().runs.empty() && lines.back().height == 0) {
    lines.back().height = m.lineHeight(field.fontSize, field.font);
  }
  return lines;
}

}  // namespace platform
