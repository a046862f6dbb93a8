/*
 * Gathers a library folder into one LibraryFiles value: layout files are parsed into symbols, and
 * those symbols then decide which pictures are read. Problems take two routes: a broken layout, a
 * duplicate symbol or a missing text file throws at once, while a bad picture or a catalogue's
 * AssetError is stored in the result. The picture pass needs the finished symbol list, and the
 * search for language variants needs the translator loaded, so the order of steps in read()
 * matters.
 */
#include "platform/library/LibraryFiles.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/library/AssetError.h"
#include "platform/library/PngCheck.h"
#include "platform/library/SymbolParser.h"

namespace platform {
namespace {

// An empty file counts as success, so callers must look at `ok`, not at the returned text, to
// notice a failure.
std::string readWholeFile(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  ok = !in.bad();
  return ss.str();
}

}  // namespace

LibraryFiles LibraryFiles::read(const std::filesystem::path& libraryDir,
                                const std::filesystem::path& artDir,
                                const std::filesystem::path& assetsRoot) {
  std::error_code ec;
  if (!std::filesystem::is_directory(libraryDir, ec)) {
    throw AssetError(libraryDir.string(), "library", "folder not found");
  }
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(libraryDir)) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting keeps the symbol order, and which file is
  // blamed first, the same on every run.
  std::sort(files.begin(), files.end());
  LibraryFiles out;
  std::map<std::string, std::string> fileOf;
  for (const auto& f : files) {
    for (auto& def : readFile(f, assetsRoot)) {
      // emplace keeps the first entry, so `at` still names the earlier file when a name comes
      // twice.
      if (auto [at, added] = fileOf.emplace(def.name, def.file); !added)
        throw AssetError(def.file, def.name, "symbol already defined in " + at->second);
      out.symbols.push_back(std::move(def));
    }
  }
  out.checkPictures(artDir);
  // Only an AssetError is held back. If loading the catalogues throws one, findLanguages is
  // skipped and pictureLanguages stays empty.
  try {
    out.translator.loadFolder(artDir.parent_path() / "locale");
    out.findLanguages(artDir);
  } catch (const AssetError&) {
    out.catalogueError = std::current_exception();
  }
  return out;
}

std::vector<SymbolDef> LibraryFiles::readFile(const std::filesystem::path& file,
                                              const std::filesystem::path& assetsRoot) {
  const std::string fname = file.string();
  bool ok = false;
  const std::string text = readWholeFile(file, ok);
  if (!ok) throw AssetError(fname, "file", "cannot be read");
  std::vector<SymbolDef> defs = SymbolParser::parse(text, fname);
  for (SymbolDef& def : defs) {
    for (auto& c : def.children) {
      if (c.textFile.empty()) continue;
      const auto path = assetsRoot / c.textFile;
      std::string content = readWholeFile(path, ok);
      if (!ok) throw AssetError(def.file, def.entry(c), "missing text file " + path.string());
      // The file's content replaces any text or html given inline, leaving just `text` set.
      c.text.html.reset();
      c.text.text = std::move(content);
    }
  }
  return defs;
}

// Each picture a symbol names, once; what is wrong with one is kept for the
// library to report where its check of the references reaches it.
void LibraryFiles::checkPictures(const std::filesystem::path& artDir) {
  for (const SymbolDef& sym : symbols) {
    for (const ChildDef& c : sym.children) {
      if (c.kind != ChildDef::Kind::Picture) continue;
      // Either map settles a name, so later children sharing the picture do not read it again.
      if (pictures.count(c.ref) || brokenPictures.count(c.ref)) continue;
      const std::filesystem::path file = artDir / (c.ref + ".png");
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      std::vector<std::uint8_t> bytes;
      if (std::string problem = PngCheck::read(file, bytes); !problem.empty()) {
        brokenPictures.emplace(c.ref, std::move(problem));
      } else {
        pictures.emplace(c.ref, std::move(bytes));
      }
    }
  }
}

// A picture with words drawn in has one more file per language,
// `<name>.<lang>.png`, shown in its place in that language.
void LibraryFiles::findLanguages(const std::filesystem::path& artDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(artDir, ec)) return;
  for (const auto& e : std::filesystem::directory_iterator(artDir, ec)) {
    if (e.path().extension() != ".png") continue;
    // "sign.en.png" has the stem "sign.en": its extension ".en" gives the language, its own stem
    // "sign" the key. A plain "sign.png" leaves `lang` empty and is passed over.
    const std::filesystem::path stem = e.path().stem();
    const std::string lang = stem.extension().string();
    if (lang.size() > 1 && translator.has(lang.substr(1)) && lang.substr(1) != Translator::kSource)
      pictureLanguages[stem.stem().string()].push_back(lang.substr(1));
  }
}

}  // namespace platform
