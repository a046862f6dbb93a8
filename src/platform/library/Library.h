#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"

namespace platform {

// The symbols of the game's layouts (assets/library/*.json) and the pictures
// they name (PNG files in the art folder). Everything is checked when loaded:
// a broken file, an unknown symbol or a missing picture throws AssetError
// naming the file and the entry.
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

  // Loads every *.json under `libraryDir`, with pictures from `artDir`.
  void load(const std::filesystem::path& libraryDir, const std::filesystem::path& artDir);
  // Loads one file's symbols (tests use small fixtures).
  void loadFile(const std::filesystem::path& file);
  void setArtDir(const std::filesystem::path& artDir) { artDir_ = artDir; }
  // Folder that "textFile" entries are relative to (the assets folder).
  void setAssetsRoot(const std::filesystem::path& root) { assetsRoot_ = root; }
  // Checks every reference between the loaded symbols and pictures.
  void validate() const;

  bool hasSymbol(const std::string& name) const { return symbols_.count(name) > 0; }
  std::vector<std::string> symbolNames() const;

  // Classes behind symbols: when a symbol of this name is made (on its own or
  // as a child of another), the factory makes the object, then the library
  // fills in its children and timeline and calls ready().
  using Factory = std::function<std::unique_ptr<Clip>()>;
  void registerClass(const std::string& symbol, Factory factory);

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

  // A picture by name, loaded on first use and shared afterwards.
  std::shared_ptr<const Image> image(const std::string& name) const;
  bool hasImage(const std::string& name) const;

  // The library that the running game uses (set once at start-up).
  static Library& shared();

 private:
  struct Symbol {
    std::string name;
    std::string file;
    nlohmann::json def;
    std::shared_ptr<Timeline> timeline;
  };
  void parseSymbol(const std::string& file, const std::string& name, const nlohmann::json& def);
  void populate(Clip& clip, const Symbol& sym, int depth) const;
  std::unique_ptr<DisplayObject> makeChild(const Symbol& owner, const nlohmann::json& c,
                                           int depth) const;
  std::unique_ptr<Clip> instantiate(const std::string& symbol, int depth,
                                    const nlohmann::json* placement) const;
  static void place(DisplayObject& obj, const nlohmann::json& c);
  std::filesystem::path imagePath(const std::string& name) const;

  std::map<std::string, Symbol> symbols_;
  std::map<std::string, Factory> factories_;
  std::filesystem::path artDir_;
  std::filesystem::path assetsRoot_;
  mutable std::map<std::string, std::shared_ptr<const Image>> images_;
};

// Applies a text description from the library to a field ("text" or "html",
// "size", "color", "bold", "align", "width", "height", "wrap").
void applyTextStyle(TextField& field, const nlohmann::json& def);

}  // namespace platform
