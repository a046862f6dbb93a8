/*
 * Turns the texts set on screen into the current language, using catalogues parsed from compiled
 * gettext files. loadFolder hands the bytes of each file to addCatalogue, which fills catalogues_;
 * setLanguage picks the table that lookup reads and raises generation_ so that cached texts can be
 * seen to be stale. resolve looks a plain text up whole, while a text holding message marks goes
 * to resolveFrom, which looks up the message's id first and then puts the arguments into the
 * translated pattern. Argument values may themselves be messages, so the two call each other.
 */
#include "platform/display/Translator.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/display/Msg.h"
#include "platform/library/AssetError.h"

namespace platform {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr int kMaxNesting = 8;

// Copies the four bytes out because a table offset need not be aligned for a 32-bit read. It does
// no bounds check: the caller must have made sure that `at + 4` lies within `mo`.
std::uint32_t word(const std::string& mo, size_t at, bool swapped) {
  std::uint32_t w = 0;
  std::memcpy(&w, mo.data() + at, 4);
  if (swapped) w = __builtin_bswap32(w);
  return w;
}

// Digits 0-9 as their full-width forms (U+FF10...).
std::string fullWidthDigits(const std::string& s) {
  // Works on bytes: U+FF10 is EF BC 90 in UTF-8, so only the last byte varies, and '7' becomes EF
  // BC 97. Other bytes, multi-byte characters included, pass through unchanged.
  std::string out;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      out += "\xef\xbc";
      out += static_cast<char>(0x90 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

// Full-width letters, digits and signs (U+FF01-FF5E) and the ideographic
// space as plain ASCII.
std::string halfWidth(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (i + 2 < s.size() && b(i) == 0xef && (b(i + 1) == 0xbc || b(i + 1) == 0xbd)) {
      // Rebuilds the code point from the three UTF-8 bytes. Full-width A is EF BC A1, which gives
      // 0xff21, and 0xff21 - 0xff01 + 0x21 is 0x41, plain 'A'.
      const unsigned code = 0xf000u | ((b(i + 1) & 0x3fu) << 6) | (b(i + 2) & 0x3fu);
      if (code >= 0xff01 && code <= 0xff5e) {
        out += static_cast<char>(code - 0xff01 + 0x21);
        // Two here and one from the loop step skip all three bytes of the character.
        i += 2;
        continue;
      }
    }
    if (i + 2 < s.size() && b(i) == 0xe3 && b(i + 1) == 0x80 && b(i + 2) == 0x80) {
      out += ' ';
      i += 2;
      continue;
    }
    out += s[i];
  }
  return out;
}

void replaceFirst(std::string& s, const std::string& from, const std::string& to) {
  if (const auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
}

// The end of a value that starts at `at`: the next argument mark or close
// mark outside any message nested in it.
size_t valueEnd(const std::string& s, size_t at) {
  // Counts the messages opened inside the value, so that their own argument and close marks do not
  // end it. With no end mark the value runs to the end of the string.
  int depth = 0;
  for (; at < s.size(); ++at) {
    if (s[at] == Msg::kOpen) {
      ++depth;
    } else if (s[at] == Msg::kClose) {
      if (depth == 0) return at;
      --depth;
    } else if (s[at] == Msg::kArg && depth == 0) {
      return at;
    }
  }
  return at;
}

}  // namespace

void Translator::loadFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop then
  // simply finds nothing.
  if (!std::filesystem::is_directory(dir, ec)) return;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const auto file = entry.path() / "LC_MESSAGES" / "zemo.mo";
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    // The folder's name becomes the language code. When the stream has failed, addCatalogue is not
    // called and `error` stays empty, hence the "cannot be read" fallback. Catalogues added before
    // the throw stay loaded.
    if (!in || !addCatalogue(entry.path().filename().string(), bytes.str(), error))
      throw AssetError(file.string(), "catalogue", error.empty() ? "cannot be read" : error);
  }
}

bool Translator::addCatalogue(const std::string& lang, const std::string& mo, std::string& error) {
  // The header is seven 32-bit words, 28 bytes, so the reads at offsets 8, 12 and 16 below stay
  // inside the file.
  if (mo.size() < 28) {
    error = "too short for a compiled catalogue";
    return false;
  }
  std::uint32_t magic = 0;
  std::memcpy(&magic, mo.data(), 4);
  if (magic != kMagic && magic != kMagicSwapped) {
    error = "not a compiled catalogue (bad magic number)";
    return false;
  }
  // A magic number read in reverse means the file was written in the other byte order, so each
  // later word is swapped too.
  const bool swapped = magic == kMagicSwapped;
  const std::uint32_t count = word(mo, 8, swapped);
  // Held in 64 bits so that offset + 8 * count cannot wrap round and slip past the size check.
  const std::uint64_t originals = word(mo, 12, swapped);
  const std::uint64_t translations = word(mo, 16, swapped);
  if (originals + 8ull * count > mo.size() || translations + 8ull * count > mo.size()) {
    error = "string tables run past the end of the file";
    return false;
  }
  std::unordered_map<std::string, std::string> table;
  // Each table entry is a pair of words, length then offset. The sum is taken in 64 bits and
  // checked before any byte is copied.
  const auto text = [&](std::uint64_t entry, std::string& out) {
    const std::uint64_t len = word(mo, entry, swapped), at = word(mo, entry + 4, swapped);
    if (at + len > mo.size()) return false;
    out.assign(mo.data() + at, len);
    // Plural forms follow the first after a NUL; the game has none.
    if (const auto nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
    return true;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string id, str;
    if (!text(originals + 8ull * i, id) || !text(translations + 8ull * i, str)) {
      error = "entry " + std::to_string(i) + " runs past the end of the file";
      return false;
    }
    // The empty id holds the catalogue's header, not a text. An empty translation means
    // untranslated; leaving it out lets lookup fall back to the original. Of duplicate ids the
    // last one wins.
    if (!id.empty() && !str.empty()) table[id] = std::move(str);
  }
  // Stored only once every entry has been read, so a broken file leaves the language's earlier
  // table untouched.
  catalogues_[lang] = std::move(table);
  return true;
}

std::vector<std::string> Translator::languages() const {
  std::vector<std::string> out{kSource};
  for (const auto& [lang, table] : catalogues_) {
    // A catalogue for the source language is not listed a second time; lookup does not consult it
    // either.
    if (lang != kSource) out.push_back(lang);
  }
  return out;
}

bool Translator::has(const std::string& lang) const {
  return lang == kSource || catalogues_.count(lang) > 0;
}

bool Translator::setLanguage(const std::string& lang) {
  if (!has(lang)) return false;
  // Choosing the language already in force leaves the generation alone, so nothing is redrawn for
  // it.
  if (lang != language_) {
    language_ = lang;
    ++generation_;
  }
  return true;
}

std::string Translator::lookup(const std::string& id) const {
  if (!source()) {
    const auto cat = catalogues_.find(language_);
    if (cat != catalogues_.end()) {
      if (const auto it = cat->second.find(id); it != cat->second.end()) return it->second;
    }
  }
  // Without an entry the context must not reach the screen: "menu\x04Start" shows as "Start".
  const auto ctx = id.find('\x04');
  return ctx == std::string::npos ? id : id.substr(ctx + 1);
}

std::string Translator::resolve(const std::string& text) const {
  if (text.find(Msg::kOpen) == std::string::npos) {
    // In the source language a text with no context is already what lookup would return, so the
    // search is skipped.
    if (source() && text.find('\x04') == std::string::npos) return text;
    return text.empty() ? text : lookup(text);
  }
  size_t at = 0;
  return resolveFrom(text, at, 0);
}

// Reads from `at` to the end of the text, moving `at` along. Text between messages is looked up
// piece by piece, each piece as an id of its own.
std::string Translator::resolveFrom(const std::string& text, size_t& at, int depth) const {
  std::string out;
  while (at < text.size()) {
    const size_t open = text.find(Msg::kOpen, at);
    const std::string plain = text.substr(at, open == std::string::npos ? open : open - at);
    if (!plain.empty()) out += lookup(plain);
    if (open == std::string::npos) {
      at = text.size();
      break;
    }
    at = open + 1;
    size_t end = at;
    while (end < text.size() && text[end] != Msg::kArg && text[end] != Msg::kClose) ++end;
    // The id is translated before any argument goes in, so the catalogue holds the pattern with
    // its tokens and a translation may order them differently.
    std::string shown = lookup(text.substr(at, end - at));
    at = end;
    while (at < text.size() && text[at] == Msg::kArg) {
      const size_t mark = text.find(Msg::kValue, at + 1);
      const size_t stop = valueEnd(text, at + 1);
      // An argument with no value mark before its end is skipped; the search may have found the
      // mark of a later argument.
      if (mark == std::string::npos || mark > stop) {
        at = stop;
        continue;
      }
      const std::string token = text.substr(at + 1, mark - at - 1);
      const std::string raw = text.substr(mark + 1, stop - mark - 1);
      std::string value = raw;
      if (depth < kMaxNesting && raw.find(Msg::kOpen) != std::string::npos) {
        size_t from = 0;
        value = resolveFrom(raw, from, depth + 1);
      } else {
        value = resolve(raw);
      }
      // A token "{n}" with value 12 also fills "{nz}" with full-width digits and "{nh}" with plain
      // ASCII, so each translation can choose its form. Each spelling is replaced once, at its
      // first place.
      if (token.size() > 1 && token.back() == '}') {
        const std::string stem = token.substr(0, token.size() - 1);
        replaceFirst(shown, stem + "z}", fullWidthDigits(value));
        replaceFirst(shown, stem + "h}", halfWidth(value));
      }
      replaceFirst(shown, token, value);
      at = stop;
    }
    if (at < text.size() && text[at] == Msg::kClose) ++at;
    out += shown;
  }
  return out;
}

std::string Translator::fromEnvironment() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset. Only the first two characters matter, so
    // "ja_JP.UTF-8" gives "ja" and "C" gives "en".
    if (v && *v) return std::strncmp(v, "ja", 2) == 0 ? "ja" : "en";
  }
  return "en";
}

}  // namespace platform
