#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/display/Translator.h"
#include "platform/library/SymbolDef.h"

namespace platform {

// What a library folder holds, read without the library itself so it can be
// read on a loader thread while the window opens: every layout file parsed,
// the text files its entries name read in, each picture the symbols name
// checked whole, and the language catalogues. It runs nothing of the game's:
// the checks that need the registered classes are left to the library.
struct LibraryFiles {
  // Reads `libraryDir`'s *.json in name order, pictures from `artDir`, text
  // files relative to `assetsRoot`. A file that cannot be read or parsed, a
  // symbol defined twice or a missing text file throws AssetError as loading
  // them one by one would, first one first.
  static LibraryFiles read(const std::filesystem::path& libraryDir,
                           const std::filesystem::path& artDir,
                           const std::filesystem::path& assetsRoot);
  // One layout file's symbols with their text files read in.
  static std::vector<SymbolDef> readFile(const std::filesystem::path& file,
                                         const std::filesystem::path& assetsRoot);

  // In the order the files define them.
  std::vector<SymbolDef> symbols;
  // Pictures found whole: their file's bytes.
  std::map<std::string, std::vector<std::uint8_t>> pictures;
  // Pictures whose file is there but broken: what is wrong with it. A
  // picture missing altogether is in neither map.
  std::map<std::string, std::string> brokenPictures;
  Translator translator;
  // A catalogue that cannot be read, reported after every other check as
  // loading reports it.
  std::exception_ptr catalogueError;
  // Pictures with a picture of their own in other languages, and those languages.
  std::map<std::string, std::vector<std::string>> pictureLanguages;

 private:
  void checkPictures(const std::filesystem::path& artDir);
  void findLanguages(const std::filesystem::path& artDir);
};

}  // namespace platform
