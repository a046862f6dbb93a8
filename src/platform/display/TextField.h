#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class Translator;

// One run of formatted text: consecutive characters sharing colour, size and
// weight. A run holding only "\r" is a line break.
struct TextRun {
  std::string text;
  std::uint32_t color = 0;
  double size = 20;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// A text box. Plain text takes the field's own format; formatted text accepts
// <font color='#rrggbb' size='n'>, <b>, <br> and line breaks. Every line break
// ("\r\n", "\n", "\r", <br>) is stored as "\r".
class TextField : public DisplayObject {
 public:
  enum class Align { Left, Center, Right };

  TextField() = default;

  // The field's own format, used for plain text and outside <font> spans.
  double fontSize = 20;
  std::uint32_t color = 0x000000;
  bool bold = false;
  // The font by role: "main" (proportional) or "mono" (fixed-width digits).
  std::string font = "main";
  Align align = Align::Left;
  double width = 200;  // box width; text is aligned (and wrapped) inside it
  double height = 40;  // box height, for hit testing
  bool wordWrap = false;
  double leading = 4;  // extra space between lines

  // The text as shown: what was set, in the translator's language.
  const std::string& text() const {
    refresh();
    return text_;
  }
  void setText(const std::string& plain);
  // The formatted text as it was set (before translation).
  const std::string& htmlText() const { return html_; }
  void setHtmlText(const std::string& html);
  const std::vector<TextRun>& runs() const {
    refresh();
    return runs_;
  }
  // Texts set from now on, and those already set, are shown in the
  // translator's current language; without one, as they were set.
  void setTranslator(std::shared_ptr<const Translator> translator);
  const std::shared_ptr<const Translator>& translator() const { return translator_; }

  // Width of the widest line and height of all lines, as drawn.
  double textWidth() const;
  double textHeight() const;

  // Changes whenever the drawn content or format changes: renderers cache on it.
  std::uint64_t version() const;

  Rect contentBounds() const override { return {0, 0, width, height}; }

  static std::string normaliseLineBreaks(const std::string& s);

 private:
  void rebuildPlainRuns();
  void parseHtml(const std::string& html);
  std::string shown(const std::string& source) const;
  // Shows the text again when the language changed since it was shown.
  void refresh() const;
  void reapply();
  std::shared_ptr<const Translator> translator_;
  std::uint64_t shownGeneration_ = 0;
  std::string source_;
  std::string text_;
  std::string html_;
  std::vector<TextRun> runs_;
  bool fromHtml_ = false;
  mutable std::uint64_t cachedFormatKey_ = 0;
  mutable std::uint64_t version_ = 0;
  std::uint64_t contentVersion_ = 1;
};

}  // namespace platform
