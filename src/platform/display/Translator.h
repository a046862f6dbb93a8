#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// The language every text on screen is shown in. The game's texts are written
// in Japanese, the source language; each other language is a compiled gettext
// catalogue (`<locale>/<lang>/LC_MESSAGES/zemo.mo`) read by this class itself,
// so switching needs no installed system locale and happens at once: text
// fields and pictures ask for their text or picture when they draw, and
// `generation()` tells them the language changed.
//
// A text set on a field is looked up whole; a message built by `Msg` carries
// its own arguments and is formatted after the lookup. A text the catalogue
// lacks shows as it was written.
class Translator {
 public:
  static constexpr const char* kSource = "ja";

  // Reads every `<dir>/<lang>/LC_MESSAGES/zemo.mo`; a missing folder reads as
  // no catalogue. Throws AssetError naming a file that is not a catalogue.
  void loadFolder(const std::filesystem::path& dir);
  // Adds the catalogue of `lang` from the bytes of a compiled .mo file; on a
  // broken file returns false and says why in `error`, keeping what was there.
  bool addCatalogue(const std::string& lang, const std::string& mo, std::string& error);

  // The source language and every language with a catalogue.
  std::vector<std::string> languages() const;
  bool has(const std::string& lang) const;
  const std::string& language() const { return language_; }
  // Switches to `lang` when it is known; returns whether it is now in force.
  bool setLanguage(const std::string& lang);
  bool source() const { return language_ == kSource; }
  // Goes up by one at every switch of language.
  std::uint64_t generation() const { return generation_; }

  // The text as shown in the current language (see the class comment).
  std::string resolve(const std::string& text) const;
  // The catalogue's entry for an id ("context\x04text" or "text"), or the
  // text itself.
  std::string lookup(const std::string& id) const;

  // The language the environment asks for, as programs read it: the first of
  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set; "ja..." is Japanese,
  // anything else (or nothing) English.
  static std::string fromEnvironment();

 private:
  std::string resolveFrom(const std::string& text, size_t& at, int depth) const;
  std::map<std::string, std::unordered_map<std::string, std::string>> catalogues_;
  std::string language_ = kSource;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
