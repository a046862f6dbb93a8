#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assembly/GameAssembly.h"
#include "platform/TempDir.h"
#include "platform/library/AssetError.h"
#include "platform/library/Library.h"

namespace fs = std::filesystem;

namespace {

// The game's own layouts and texts, copied, with one child renamed in one
// file: loading them as the game does must stop at once, naming the file and
// the child the code binds.
TEST(CastleLayout, AChildTheGameBindsRenamedInItsLayoutStopsStartUp) {
  struct Case {
    const char* file;
    const char* child;
    const char* entry;
  };
  const Case cases[] = {
      {"castle.json", "msg_mc", "GameScene.msg_mc"},
      {"castle_soubi.json", "mura_pic", "SoubiPop.mura_pic"},
      {"ui_effects.json", "hp_name", "SoubiCard.hp_name"},
      {"story.json", "end_btn", "ED._in.end_btn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    TempDir assets;
    const fs::path source = ZEMO_SOURCE_ASSETS;
    fs::copy(source / "library", assets.path() / "library");
    fs::copy(source / "master", assets.path() / "master");
    const fs::path file = assets.path() / "library" / c.file;
    std::string text = TempDir::readFile(file);
    const std::string name = std::string("\"name\": \"") + c.child + "\"";
    ASSERT_NE(text.find(name), std::string::npos);
    text.replace(text.find(name), name.size(), "\"name\": \"renamed\"");
    TempDir::writeFile(file, text);

    platform::Library lib;
    GameAssembly::addParts(lib);
    try {
      lib.load(assets.path() / "library", fs::path(ZEMO_GEN_ASSETS) / "art");
      ADD_FAILURE() << "loaded with " << c.child << " renamed";
    } catch (const platform::AssetError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_EQ(e.entry(), c.entry) << e.what();
    }
  }
}

}  // namespace
