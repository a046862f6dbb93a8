#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/Translator.h"
#include "platform/library/LibraryFiles.h"
#include "platform/library/RequiredChild.h"
#include "platform/library/SymbolDef.h"

namespace platform {

// The symbols of the game's layouts (assets/library/*.json) and the pictures
// they name (PNG files in the art folder). Each symbol is parsed once, when
// loaded, into a SymbolDef; creating an instance only reads those. Everything
// is checked at load: a broken entry, an unknown symbol, a picture that is
// missing or not a whole PNG, a text file that cannot be read, or a child
// that code binds and the layout lacks, throws AssetError naming the file and
// the entry. Pictures are decoded when first used.
//
// A symbol file looks like:
//   { "symbols": { "OkButton": {
//       "frames": 2,
//       "mouseChildren": false,
//       "children": [
//         { "name": "bg", "picture": "BtnM-1" },
//         { "name": "label", "text": { "text": "OK", "size": 28, "color": "#ffffff",
//                                       "align": "center", "width": 200 }, "x": 0, "y": 10 },
//         { "name": "shade", "shape": { "rect": [0, 0, 200, 60], "color": "#000000", "alpha": 0.4 }
//         }, { "name": "icon", "symbol": "Coin", "x": 10, "frames": [[2, 2]],
//           "keys": [ { "frame": 1, "alpha": 0 }, { "frame": 2, "alpha": 1 } ] } ],
//       "actions": { "1": ["stop", "hide"], "2": [ { "showChild": "icon" } ] } } } }
class Library {
 public:
  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The symbols of one layout file's text; `fileName` names the file in
  // errors. Reads nothing from disk.
  static std::vector<SymbolDef> parseSymbols(std::string_view text, std::string fileName);

  // Loads every *.json under `libraryDir`, with pictures from `artDir`, and
  // checks everything (validate()): startLoad() then finishLoad().
  void load(const std::filesystem::path& libraryDir, const std::filesystem::path& artDir);
  // Starts reading the files of load() on a loader thread (layouts parsed,
  // text files read, pictures checked, catalogues read) and returns at once,
  // so the caller can open its window meanwhile. Until finishLoad() only
  // registerClass() and requireSymbol() may be called.
  void startLoad(const std::filesystem::path& libraryDir, const std::filesystem::path& artDir);
  // Waits for the loader, takes what it read and checks everything on this
  // thread (the classes' factories run here): the first broken asset throws
  // AssetError as load() reports it.
  void finishLoad();
  // Loads one file's symbols and reads their text files (tests use small
  // fixtures, then validate()).
  void loadFile(const std::filesystem::path& file);
  void setArtDir(const std::filesystem::path& artDir) { artDir_ = artDir; }
  // Folder that "textFile" entries are relative to (the assets folder).
  void setAssetsRoot(const std::filesystem::path& root) { assetsRoot_ = root; }
  // Checks every reference between the loaded symbols (no unknown symbol, no
  // cycle), that every picture they name is a whole PNG, and the children
  // that registered classes and required symbols bind.
  void validate() const;

  bool hasSymbol(const std::string& name) const { return symbols_.count(name) > 0; }
  std::vector<std::string> symbolNames() const;
  const SymbolDef* symbol(const std::string& name) const;

  // Classes behind symbols: when a symbol of this class (its "class", or its
  // name) is made, on its own or as a child of another, the factory makes the
  // object, then the library fills in its children and timeline and calls
  // ready(). `children` are the children the class binds: every symbol of the
  // class must have them, checked at load.
  using Factory = std::function<std::unique_ptr<Clip>()>;
  void registerClass(const std::string& className, Factory factory,
                     std::vector<RequiredChild> children = {});
  // Registers T, made by its default constructor, with the children an
  // instance of it binds: its requiredChildren(), when it has one.
  template <typename T>
  void registerClass(const std::string& className) {
    std::vector<RequiredChild> children;
    if constexpr (requires(const T& t) { t.requiredChildren(); }) children = T().requiredChildren();
    registerClass(
        className, [] { return std::make_unique<T>(); }, std::move(children));
  }
  // A symbol that code creates by name and binds `children` of: it must
  // exist and have them, checked at load.
  void requireSymbol(const std::string& symbol, std::vector<RequiredChild> children = {});

  // A new instance of the symbol with all its named children.
  std::unique_ptr<Clip> create(const std::string& symbol) const;
  template <typename T>
  std::unique_ptr<T> createAs(const std::string& symbol) const {
    auto clip = create(symbol);
    T* typed = dynamic_cast<T*>(clip.get());
    if (!typed) return nullptr;
    clip.release();
    return std::unique_ptr<T>(typed);
  }

  // A picture by name, shared. One checked at load keeps its file's bytes and
  // is decoded when its pixels are first asked for (when first drawn).
  std::shared_ptr<const Image> image(const std::string& name) const;
  bool hasImage(const std::string& name) const;

  // The language of every text field and picture the library makes; its
  // catalogues are read at load from `<artDir>/../locale`.
  Translator& translator() { return *translator_; }
  const Translator& translator() const { return *translator_; }
  const std::shared_ptr<Translator>& sharedTranslator() const { return translator_; }

 private:
  void addSymbol(SymbolDef def);
  void checkReferences(const SymbolDef& sym) const;
  void checkNoCycle(const SymbolDef& sym, std::vector<const SymbolDef*>& path,
                    std::set<const SymbolDef*>& done) const;
  void checkRequired(const SymbolDef& sym, const std::vector<RequiredChild>& required) const;
  const ChildDef* findChild(const SymbolDef& sym, const std::string& path) const;
  std::unique_ptr<DisplayObject> probe(const ChildDef& child) const;
  std::unique_ptr<Clip> instantiate(const SymbolDef& sym, int depth,
                                    const ChildDef* placement) const;
  void populate(Clip& clip, const SymbolDef& sym, int depth) const;
  std::unique_ptr<DisplayObject> makeChild(const ChildDef& c) const;
  std::filesystem::path imagePath(const std::string& name) const;

  std::map<std::string, SymbolDef> symbols_;
  struct ClassEntry {
    Factory factory;
    std::vector<RequiredChild> children;
  };
  std::map<std::string, ClassEntry> classes_;
  std::map<std::string, std::vector<RequiredChild>> requiredSymbols_;
  std::filesystem::path artDir_;
  std::filesystem::path assetsRoot_;
  mutable std::map<std::string, std::shared_ptr<const Image>> images_;
  std::shared_ptr<Translator> translator_ = std::make_shared<Translator>();
  // Pictures with a picture of their own in other languages, and those languages.
  std::map<std::string, std::vector<std::string>> pictureLanguages_;
  // Pictures the layouts name, found whole at load: their file's bytes, kept
  // until the picture is first used and decoded from them (each file is read
  // once).
  mutable std::map<std::string, std::vector<std::uint8_t>> checkedPictures_;
  // Pictures the loader found broken, and what is wrong with each.
  std::map<std::string, std::string> brokenPictures_;
  std::future<LibraryFiles> loading_;
};

}  // namespace platform
