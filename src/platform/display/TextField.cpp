/*
 * Turns a field's plain or HTML source into runs of equally formatted text, translating it first.
 * The setters keep the untranslated source, so the text can be made again when the translator's
 * generation changes. Both paths turn line breaks into '\r' and build their runs through one
 * helper. Reading the version brings language and format up to date, which is why the measuring
 * methods do it before they lay out the text.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/display/TextMetrics.h"
#include "platform/display/Translator.h"

namespace platform {
namespace {

struct Format {
  std::uint32_t color;
  double size;
  bool bold;
};

// Finds the name, skips spaces around '=' and returns the quoted or bare value, or an empty string
// if there is none. A name not followed by '=' is passed over and the search goes on: in `font
// size = '12'`, "size" gives 12.
std::string attribute(const std::string& tag, const std::string& name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string::npos) {
    size_t p = at + name.size();
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && tag[p] == ' ') ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const char q = tag[p];
        const size_t end = tag.find(q, p + 1);
        if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
      } else {
        size_t end = p;
        while (end < tag.size() && tag[end] != ' ' && tag[end] != '>') ++end;
        return tag.substr(p, end - p);
      }
    }
    // p is already past the name just found, so the search moves forward each time.
    at = p;
  }
  return {};
}

std::string decodeEntity(const std::string& e) {
  if (e == "lt") return "<";
  if (e == "gt") return ">";
  if (e == "amp") return "&";
  if (e == "quot") return "\"";
  if (e == "apos") return "'";
  if (e == "nbsp") return " ";
  // An unknown entity is put back as it was written, with its '&' and ';'.
  return "&" + e + ";";
}

// Splits text at '\r' and joins a piece to the last run when the format is the same. "ab\rcd"
// becomes three runs: "ab", "\r" and "cd".
void appendRun(std::vector<TextRun>& runs, const std::string& text, const Format& f) {
  if (text.empty()) return;
  // Line breaks stand alone, so layout can split on them.
  size_t start = 0;
  while (start < text.size()) {
    const size_t br = text.find('\r', start);
    const std::string piece = text.substr(start, br == std::string::npos ? br : br - start);
    if (!piece.empty()) {
      // A break run is never extended, even in the same format, or it would no longer stand alone.
      if (!runs.empty() && runs.back().text != "\r" && runs.back().color == f.color &&
          runs.back().size == f.size && runs.back().bold == f.bold) {
        runs.back().text += piece;
      } else {
        runs.push_back({piece, f.color, f.size, f.bold});
      }
    }
    if (br == std::string::npos) break;
    runs.push_back({"\r", f.color, f.size, f.bold});
    start = br + 1;
  }
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string TextField::normaliseLineBreaks(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\r';
      // "\r\n" counts as one break, so its second half is skipped.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += '\r';
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string TextField::shown(const std::string& source) const {
  return translator_ ? translator_->resolve(source) : source;
}

// The const_cast lets const readers catch up with a language change; reapply() notes the new
// generation, so the work is done once per change.
void TextField::refresh() const {
  if (translator_ && translator_->generation() != shownGeneration_)
    const_cast<TextField*>(this)->reapply();
}

// Starts from the kept source, not from text_, which may already be translated.
void TextField::reapply() {
  if (translator_) shownGeneration_ = translator_->generation();
  ++contentVersion_;
  if (fromHtml_) {
    parseHtml(shown(html_));
  } else {
    text_ = normaliseLineBreaks(shown(source_));
    rebuildPlainRuns();
  }
}

void TextField::setTranslator(std::shared_ptr<const Translator> translator) {
  translator_ = std::move(translator);
  reapply();
}

void TextField::setText(const std::string& plain) {
  // Compared before translation, so setting the same text again costs only a generation check.
  if (!fromHtml_ && plain == source_) {
    refresh();
    return;
  }
  const bool wasHtml = fromHtml_;
  source_ = plain;
  html_.clear();
  fromHtml_ = false;
  if (translator_) shownGeneration_ = translator_->generation();
  const std::string t = normaliseLineBreaks(shown(plain));
  // A new source that shows the same text leaves runs and version alone. After HTML the runs must
  // be rebuilt even for equal text, since they may carry tag formats.
  if (!wasHtml && t == text_) return;
  text_ = t;
  ++contentVersion_;
  rebuildPlainRuns();
}

void TextField::rebuildPlainRuns() {
  runs_.clear();
  appendRun(runs_, text_, {color, fontSize, bold});
}

void TextField::setHtmlText(const std::string& html) {
  html_ = html;
  source_.clear();
  fromHtml_ = true;
  if (translator_) shownGeneration_ = translator_->generation();
  ++contentVersion_;
  parseHtml(shown(html));
}

void TextField::parseHtml(const std::string& html) {
  runs_.clear();
  // The bottom entry is the field's own format; each opening font or b tag pushes a changed copy
  // of the top one.
  std::vector<Format> stack{{color, fontSize, bold}};
  std::string plain;
  std::string pending;
  auto flush = [&] {
    appendRun(runs_, pending, stack.back());
    plain += pending;
    pending.clear();
  };
  const std::string src = normaliseLineBreaks(html);
  for (size_t i = 0; i < src.size();) {
    const char ch = src[i];
    if (ch == '<') {
      const size_t end = src.find('>', i);
      if (end == std::string::npos) {
        // A '<' that is never closed is shown as text, along with the rest of the source.
        pending += src.substr(i);
        break;
      }
      const std::string tag = lower(src.substr(i + 1, end - i - 1));
      const std::string rawTag = src.substr(i + 1, end - i - 1);
      // Text before the tag must be written out while its format is still on top of the stack.
      flush();
      if (tag.rfind("font", 0) == 0) {
        Format f = stack.back();
        const std::string c = attribute(rawTag, "color");
        // Read as hexadecimal after an optional '#': "#FF8000" gives 0xFF8000.
        if (!c.empty()) f.color = std::strtoul(c.c_str() + (c[0] == '#' ? 1 : 0), nullptr, 16);
        const std::string sz = attribute(rawTag, "size");
        if (!sz.empty()) f.size = std::atof(sz.c_str());
        stack.push_back(f);
      } else if (tag == "b") {
        Format f = stack.back();
        f.bold = true;
        stack.push_back(f);
      } else if (tag == "/font" || tag == "/b") {
        // The bottom entry stays, so a surplus closing tag cannot empty the stack that flush()
        // reads.
        if (stack.size() > 1) stack.pop_back();
      } else if (tag == "br" || tag == "br/" || tag == "br /" || tag == "/p") {
        pending += '\r';
        flush();
      }
      i = end + 1;
    } else if (ch == '&') {
      const size_t end = src.find(';', i);
      // A ';' further than six characters on is not taken as the end of an entity, so a lone '&'
      // in running text stays an '&'.
      if (end != std::string::npos && end - i <= 6) {
        pending += decodeEntity(src.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        pending += ch;
        ++i;
      }
    } else {
      pending += ch;
      ++i;
    }
  }
  flush();
  // A trailing paragraph end is not a visible extra line.
  if (!runs_.empty() && runs_.back().text == "\r" && !plain.empty() && plain.back() == '\r') {
    // Runs and plain text lose the same break, so they stay in step. Only one goes: "a</p></p>"
    // keeps its first break.
    runs_.pop_back();
    plain.pop_back();
  }
  text_ = plain;
}

// Changes when the content or the format does, so a reader can compare it with the value it last
// saw.
std::uint64_t TextField::version() const {
  refresh();
  // The format fields are plain members the game may change at any time, so
  // they are folded into the version whenever it is read.
  std::uint64_t h = std::hash<double>{}(fontSize) ^ (std::uint64_t(color) << 1) ^
                    (std::uint64_t(bold) << 40) ^ (std::uint64_t(align) << 42) ^
                    (std::hash<double>{}(width) << 3) ^ (std::uint64_t(wordWrap) << 44) ^
                    (std::hash<double>{}(leading) << 5) ^ (std::hash<std::string>{}(font) << 7);
  if (h != cachedFormatKey_) {
    cachedFormatKey_ = h;
    ++version_;
    // Plain runs hold copies of colour, size and weight, so a format change has to rebuild them.
    if (!fromHtml_) const_cast<TextField*>(this)->rebuildPlainRuns();
  }
  return version_ * 1000003ULL + contentVersion_;
}

double TextField::textWidth() const {
  version();
  double w = 0;
  for (const auto& line : layoutText(*this)) w = std::max(w, line.width);
  return w;
}

double TextField::textHeight() const {
  version();
  double h = 0;
  const auto lines = layoutText(*this);
  // Leading goes between lines, not above the first: three lines of height 20 with leading 2 give
  // 64.
  for (size_t i = 0; i < lines.size(); ++i) h += lines[i].height + (i > 0 ? leading : 0);
  return h;
}

}  // namespace platform
