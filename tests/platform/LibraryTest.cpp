#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/library/AssetError.h"
#include "platform/library/Library.h"
#include "platform/stage/Stage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path tempDir(const std::string& name) {
  const fs::path d =
      fs::temp_directory_path() / ("zemo-lib-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The library error for one file's text, as "file: entry: reason".
std::string errorFor(const std::string& json, bool validate = true) {
  const fs::path d = tempDir("err");
  { std::ofstream(d / "broken.json") << json; }
  Library lib;
  lib.setArtDir(d);
  try {
    lib.loadFile(d / "broken.json");
    if (validate) lib.validate();
  } catch (const AssetError& e) {
    return std::string(e.what()).substr((d / "broken.json").string().size());
  }
  return "no error";
}

}  // namespace

TEST(Library, BrokenFilesStopWithOneMessageNamingFileAndEntry) {
  struct Case {
    const char* json;
    const char* expected;  // start of the message after the file name
  };
  const Case cases[] = {
      {R"({ "symbols": { "A": { "children": [ } } })", ": json: "},
      {R"({ "nothing": 1 })", ": symbols: "},
      {R"({ "symbols": { "A": { "children": [ { "name": "x", "symbol": "Nope" } ] } } })",
       ": A.x: unknown symbol \"Nope\""},
      {R"({ "symbols": { "A": { "children": [ { "name": "pic", "picture": "NoSuchArt" } ] } } })",
       ": A.pic: missing picture \"NoSuchArt\""},
      {R"({ "symbols": { "A": { "actions": { "1": ["explode"] } } } })",
       ": A frame 1: unknown frame action \"explode\""},
      {R"({ "symbols": { "A": { "children": [ { "name": "s", "shape": { "rect": [0, 0, 1, 1], "color": "red" } } ] } } })",
       ": A.s: colour"},
      {R"({ "symbols": { "A": { "children": [ { "name": "t", "text": { "text": "x", "font": "fancy" } } ] } } })",
       ": A.t: unknown font role \"fancy\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(errorFor(c.json).rfind(c.expected, 0), 0u) << errorFor(c.json);
  }
}

TEST(Library, CreatesInstancesWithNamedChildrenAndFrameOneActionsDone) {
  Library lib;
  lib.setArtDir(tempDir("art"));
  lib.loadFile(fs::path(ZEMO_TEST_FIXTURES) / "library" / "render.json");
  auto popup = lib.create("Popup");
  EXPECT_EQ(popup->totalFrames(), 4);
  EXPECT_FALSE(popup->visible);
  EXPECT_EQ(popup->x, kParkX);
  ASSERT_NE(popup->child("ok_btn"), nullptr);
  EXPECT_EQ(popup->child("ok_btn")->y, 20);
  popup->gotoAndStop(2);
  EXPECT_TRUE(popup->visible);
  EXPECT_EQ(popup->x, 320);

  // Placed in another layout, frame 1 still has the last word.
  auto placed = lib.create("PlacedPopup");
  EXPECT_FALSE(placed->child("pop")->visible);
  EXPECT_EQ(placed->child("pop")->x, kParkX);
  EXPECT_EQ(placed->child("pop")->y, 60);

  auto looks = lib.create("Looks");
  EXPECT_TRUE(looks->child("a")->visible);
  EXPECT_FALSE(looks->child("b")->visible);
  looks->gotoAndStop(2);
  EXPECT_FALSE(looks->child("a")->visible);
  EXPECT_TRUE(looks->child("b")->visible);
  EXPECT_DOUBLE_EQ(looks->child("mover")->x, 15);
}

TEST(Library, RegisteredClassesAreMadeForTheirSymbolAndReadyAfterTheirChildren) {
  struct PopupClass : Clip {
    DisplayObject* ok = nullptr;
    void ready() override { ok = child("ok_btn"); }
  };
  Library lib;
  lib.setArtDir(tempDir("art2"));
  lib.loadFile(fs::path(ZEMO_TEST_FIXTURES) / "library" / "render.json");
  lib.registerClass("Popup", [] { return std::make_unique<PopupClass>(); });
  auto p = lib.createAs<PopupClass>("Popup");
  ASSERT_TRUE(p);
  EXPECT_NE(p->ok, nullptr);
}
