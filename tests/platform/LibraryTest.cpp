/*
 * Exercises layout loading through small generated JSON files: a text is written into a temporary
 * folder, a Library loads it, and the result is either an AssetError naming file and entry or
 * symbols from which instances can be made. Tables of broken inputs run through the same helpers
 * and compare file, entry and part of the message. Other tests damage PNG bytes to separate what
 * is found at load from what only decoding finds, or check the children that code binds by dotted
 * path. Classes and required symbols are registered before load where the binding checks are under
 * test, since those run during load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/TempDir.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/library/AssetError.h"
#include "platform/library/Library.h"
#include "platform/library/RequiredChild.h"
#include "platform/library/SymbolParser.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// One generated picture of the game, to copy whole or cut short.
fs::path realPicture() {
  // If this picture has not been generated, the copy in LayoutDir's constructor throws and the
  // test ends before a layout is loaded.
  return fs::path(ZEMO_GEN_ASSETS) / "art" / "BtnClose-1.png";
}

// A library over one layout file in a temporary assets folder (layout in
// library/, pictures in art/, text files beside them).
class LayoutDir {
 public:
  // Both folders must exist before the copy here and before write(), because neither a file copy
  // nor a file write creates its parent folder.
  LayoutDir() {
    fs::create_directories(dir.path() / "library");
    fs::create_directories(dir.path() / "art");
    // This makes "picture": "ok" a valid reference, so a case that uses it fails for the entry
    // under test and not for missing art.
    fs::copy_file(realPicture(), dir.path() / "art" / "ok.png");
  }
  // The name is fixed, so a second write() replaces the layout instead of adding another, and
  // tests can compare this path with AssetError::file().
  fs::path file() const { return dir.path() / "library" / "broken.json"; }
  void write(const std::string& json) const { TempDir::writeFile(file(), json); }
  void load(Library& lib) const { lib.load(dir.path() / "library", dir.path() / "art"); }
  // Public so that tests can put further files under art/ or beside the layout before they load.
  TempDir dir;
};

// All three strings stay empty when loading succeeds, so comparing file with "broken.json" also
// catches a broken layout that loaded.
struct Failure {
  std::string file, entry, message;
};

// The error loading `json` as the only layout file gives, or an empty file
// name when it loads.
Failure failureFor(const std::string& json,
                   const std::function<void(Library&)>& registerClasses = {}) {
  // A new folder and a new Library for each call keep symbols and classes of one case from
  // reaching the next.
  LayoutDir d;
  d.write(json);
  Library lib;
  // This has to come before load, where registered classes and required symbols are checked. The
  // default argument is an empty function, which would throw if called, hence the test.
  if (registerClasses) registerClasses(lib);
  // Only AssetError is turned into a result. Another exception type, such as a raw JSON type
  // error, passes through and fails the calling test.
  try {
    d.load(lib);
  } catch (const AssetError& e) {
    // The temporary path differs from run to run, so it is shortened to a fixed name. Other
    // values, such as "library" for a required symbol that no file has, are passed on unchanged.
    const std::string file = e.file() == d.file().string() ? "broken.json" : e.file();
    return {file, e.entry(), e.what()};
  }
  return {};
}

// The body is pasted in unescaped, so it may be deliberately malformed: "A": 5 becomes {
// "symbols": { "A": 5 } }.
std::string symbols(const std::string& body) {
  return R"({ "symbols": { )" + body + " } }";
}

// The symbol is A and its one child is c, which is why the cases built with this expect the entry
// "A.c".
std::string child(const std::string& entries) {
  return symbols(R"("A": { "children": [ { "name": "c", )" + entries + " } ] }");
}

}  // namespace

TEST(Library, EveryBrokenEntryStopsLoadingWithOneMessageNamingFileAndEntry) {
  struct Case {
    std::string json;
    const char* entry;
    const char* says;  // part of the message
  };
  // Each row should be wrong in one way only. The 200 brackets are balanced, so only the nesting
  // limit can reject them. 1e400 is beyond the range of a double and fails in the JSON parser, so
  // its entry is "json" and not "A", while 1e12 parses and is refused as a frame number. In the
  // last cycle A leads into B and C, yet the message starts at B, because A is not part of the
  // loop.
  const Case cases[] = {
      // The file itself.
      {R"({ "symbols": { "A": { "children": [ } } })", "json", "parse error"},
      {R"({ "nothing": 1 })", "symbols", "\"symbols\""},
      {std::string(200, '[') + std::string(200, ']'), "json", "nested deeper"},
      {symbols(R"("A": 5)"), "A", "a symbol must be an object"},
      {symbols(R"("A": { "frames": 1e400 })"), "json", "number overflow"},
      // Entries of the wrong type.
      {child(R"("picture": 5)"), "A.c", "\"picture\" must be a string, not 5"},
      {child(R"("symbol": 7)"), "A.c", "\"symbol\" must be a string, not 7"},
      {child(R"("picture": "ok", "x": "left")"), "A.c", "\"x\" must be a number, not \"left\""},
      {child(R"("picture": "ok", "scaleX": null)"), "A.c", "\"scaleX\" must be a number, not null"},
      {child(R"("text": { "size": "big" })"), "A.c", "\"text.size\" must be a number"},
      {child(R"("text": { "size": 0 })"), "A.c", "\"text.size\" must be above 0"},
      {child(R"("text": "hello")"), "A.c", "\"text\" must be an object"},
      // Found by fuzzing: each escaped as a JSON type error when the symbol was made.
      {child(R"("text": [])"), "A.c", "\"text\" must be an object"},
      {child(R"("text": { "text": 30 })"), "A.c", "\"text.text\" must be"},
      {child(R"("text": { "align": "middle" })"), "A.c", "\"text.align\" must be"},
      {child(R"("text": { "text": "x", "font": "fancy" })"), "A.c", "unknown font role \"fancy\""},
      {child(R"("text": { "bold": 1 })"), "A.c", "\"text.bold\" must be true or false"},
      {child(R"("shape": { "rect": [0, 0, 1, 1], "color": "red" })"), "A.c", "colour"},
      {child(R"("shape": { "rect": [0, 0, 1] })"), "A.c", "\"shape.rect\" must be [x, y, width"},
      {child(R"("shape": { "rect": [0, 0, 1, 1], "color": -1 })"), "A.c", "colour"},
      {child(R"("symbol": "A", "mouseChildren": "no")"), "A.c", "\"mouseChildren\" must be true"},
      {symbols(R"("A": { "mouseChildren": "no" })"), "A",
       "\"mouseChildren\" must be true or false"},
      {symbols(R"("A": { "mask": [0, 0] })"), "A", "\"mask\" must be [x, y, width, height]"},
      {symbols(R"("A": { "children": {} })"), "A", "\"children\" must be a list"},
      {symbols(R"("A": { "frames": 1.5 })"), "A", "\"frames\" must be a whole frame number"},
      {symbols(R"("A": { "frames": 1e12 })"), "A", "\"frames\" must be a whole frame number"},
      {symbols(R"("A": { "labels": { "end": "last" } })"), "A", "\"labels.end\" must be a frame"},
      {child(R"("picture": "ok", "frames": [[3, 1]])"), "A.c", "runs backwards"},
      {child(R"("picture": "ok", "keys": [ { "frame": 2, "alpha": "half" } ])"), "A.c",
       "\"keys.alpha\" must be a number"},
      {child(R"("picture": "ok", "keys": [ { "alpha": 1 } ])"), "A.c", "needs a \"frame\""},
      // Misspelt or misplaced entries.
      {child(R"("picture": "ok", "scalex": 2)"), "A.c", "unknown entry \"scalex\""},
      {child(R"("picture": "ok", "text": { "size": 3 })"), "A.c", "exactly one of"},
      {child(R"("picture": "ok", "play": true)"), "A.c", "belong to a symbol child"},
      {symbols(R"("A": { "frame": 3 })"), "A", "unknown entry \"frame\""},
      // Frame actions.
      {symbols(R"("A": { "actions": { "1": ["explode"] } })"), "A frame 1",
       "unknown frame action \"explode\""},
      {symbols(R"("A": { "actions": { "1x": "stop" } })"), "A", "not a frame number"},
      {symbols(R"("A": { "actions": { "2": { "moveTo": [1] } } })"), "A frame 2", "[x, y]"},
      {symbols(R"("A": { "actions": { "2": { "showChild": "ghost" } } })"), "A frame 2",
       "names no child \"ghost\""},
      {symbols(R"("A": { "actions": { "2": { "stop": 1, "alpha": 1 } } })"), "A frame 2",
       "unknown frame action"},
      // References checked once every file is in.
      {child(R"("symbol": "Nope")"), "A.c", "unknown symbol \"Nope\""},
      {child(R"("picture": "NoSuchArt")"), "A.c", "missing picture \"NoSuchArt\""},
      {child(R"("textFile": "texts/none.txt")"), "A.c", "missing text file"},
      {symbols(R"("A": { "children": [ { "name": "b", "symbol": "B" } ] },
                  "B": { "children": [ { "name": "a", "symbol": "A" } ] })"),
       "A", "contain each other: A > B > A"},
      {symbols(R"("A": { "children": [ { "name": "b", "symbol": "B" } ] },
                  "B": { "children": [ { "name": "c", "symbol": "C" } ] },
                  "C": { "children": [ { "name": "b", "symbol": "B" } ] })"),
       "B", "contain each other: B > C > B"},
      {symbols(R"("A": { "class": "Fancy" })"), "A", "no class \"Fancy\""},
  };
  for (const auto& c : cases) {
    // Rows share entries such as "A.c", so the JSON itself is printed to tell which row failed.
    SCOPED_TRACE(c.json);
    const Failure f = failureFor(c.json);
    // These are EXPECT and not ASSERT so that one failing row does not hide the rows after it.
    EXPECT_EQ(f.file, "broken.json") << f.message;
    EXPECT_EQ(f.entry, c.entry) << f.message;
    EXPECT_NE(f.message.find(c.says), std::string::npos) << f.message;
  }
}

TEST(Library, APictureCutShortOrDamagedStopsLoadingNamingTheLayoutEntry) {
  const std::string png = TempDir::readFile(realPicture());
  std::string flipped = png;
  // Flipping one bit always changes the byte and keeps the file length, so the damage can only
  // show in the content and not as a cut.
  flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x10);
  struct Case {
    std::string bytes;
    const char* says;
  };
  // The cuts follow the PNG layout. Half the file ends inside the pixel data, the last 12 bytes
  // are the whole end chunk (4 length, 4 type, no data, 4 checksum), and the first 8 bytes are the
  // signature alone.
  const Case cases[] = {
      {png.substr(0, png.size() / 2), "is cut short in a IDAT chunk"},
      {png.substr(0, png.size() - 12), "is cut short (no end chunk)"},
      {png.substr(0, 8), "is cut short"},
      {flipped, "checksum mismatch"},
      {"GIF89a", "is not a PNG file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    LayoutDir d;
    d.write(child(R"("picture": "cut")"));
    TempDir::writeFile(d.dir.path() / "art" / "cut.png", c.bytes);
    Library lib;
    try {
      d.load(lib);
      // Reached only when load() returns without throwing. It records the failure and lets the
      // loop go on to the next row.
      ADD_FAILURE() << "a broken picture loaded";
    } catch (const AssetError& e) {
      // The error points at the layout that refers to the picture, not at the PNG. The picture's
      // name is expected in the message instead.
      EXPECT_EQ(e.file(), d.file().string());
      EXPECT_EQ(e.entry(), "A.c");
      EXPECT_NE(std::string(e.what()).find("picture \"cut\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }

  // Whole, the picture is decoded on first use and shared by every instance.
  // Its file is read once, at load: what lies there afterwards is never read.
  LayoutDir d;
  d.write(child(R"("picture": "ok")"));
  Library lib;
  d.load(lib);
  // These bytes are no PNG, so a second read from disk would make the pixel comparison below fail.
  TempDir::writeFile(d.dir.path() / "art" / "ok.png", "GIF89a");
  auto a = lib.create("A");
  auto b = lib.create("A");
  const auto* pa = a->childAs<Picture>("c");
  ASSERT_NE(pa, nullptr);
  // The reference is read from the generated original, because the copy in art/ has just been
  // overwritten.
  const auto whole = Image::loadPng(realPicture(), "ok");
  // Its size comes from the header; made and placed, it is not decoded yet.
  EXPECT_EQ(pa->image()->width(), whole->width());
  EXPECT_EQ(pa->image()->height(), whole->height());
  // This check must stay ahead of the rgba() call, which is what triggers decoding.
  EXPECT_FALSE(pa->image()->decoded());
  EXPECT_EQ(pa->image()->rgba(), whole->rgba());
  EXPECT_TRUE(pa->image()->decoded());
  // Compares the image handles and not the pixels, so two equal copies would not pass.
  EXPECT_EQ(pa->image(), b->childAs<Picture>("c")->image());
}

namespace {

// Bitwise CRC-32 as PNG chunks use it: start with all ones, feed the low bit first, invert at the
// end. The caller must keep from + length within the string. An empty range gives 0.
std::uint32_t crcOf(const std::string& bytes, std::size_t from, std::size_t length) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < from + length; ++i) {
    // The cast matters where char is signed: '\xff' would otherwise widen to 0xFFFFFFFF and
    // disturb the upper 24 bits as well.
    c ^= static_cast<std::uint8_t>(bytes[i]);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

}  // namespace

// Picture data that passes every checksum and still does not decode loads,
// and stops the game when first drawn, naming the file.
TEST(Library, APictureThatOnlyItsDecoderFindsBrokenNamesItsFileWhenFirstUsed) {
  std::string png = TempDir::readFile(realPicture());
  // find() lands on the chunk type, and the 4-byte length stands before it. From idat on, the type
  // is at +4, the data at +8 and the checksum at +8 + length.
  const std::size_t idat = png.find("IDAT") - 4;
  // Takes the low two bytes of the big-endian length, so the first IDAT chunk must hold fewer than
  // 65536 bytes. For example, 00 00 12 34 gives 0x1234, or 4660.
  const std::size_t length =
      static_cast<std::uint8_t>(png[idat + 2]) << 8 | static_cast<std::uint8_t>(png[idat + 3]);
  // The two bytes skipped are the zlib header, which stays valid. The first 0xff after it selects
  // the reserved deflate block type 3, so decompression has to fail.
  for (std::size_t i = idat + 8 + 2; i < idat + 8 + length; ++i) png[i] = '\xff';
  // A PNG checksum covers type and data but not the length field, hence the start at +4 and the 4
  // extra bytes.
  const std::uint32_t crc = crcOf(png, idat + 4, length + 4);
  // Stored with the high byte first: k = 0 shifts by 24, k = 3 by 0.
  for (int k = 0; k < 4; ++k) png[idat + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
  LayoutDir d;
  d.write(child(R"("picture": "bad")"));
  TempDir::writeFile(d.dir.path() / "art" / "bad.png", png);
  Library lib;
  // Outside the try block on purpose: an error thrown here would fail the test, since this damage
  // must not be noticed at load.
  d.load(lib);
  const auto a = lib.create("A");
  const auto image = a->childAs<Picture>("c")->image();
  try {
    (void)image->rgba();
    ADD_FAILURE() << "broken picture data decoded";
  } catch (const AssetError& e) {
    // Unlike an error at load, this one names the PNG as the file and the picture as the entry,
    // not the layout and "A.c".
    EXPECT_NE(e.file().find("bad.png"), std::string::npos) << e.file();
    EXPECT_EQ(e.entry(), "bad");
  }
}

// The library's decoder gives the pixels the whole-file loader gives, for each
// kind of picture the game ships (RGB and RGBA, 8 bits).
TEST(Library, PicturesDecodeAsTheFileLoaderReadsThem) {
  // Counts pictures by PNG colour type, both to limit the work and to prove at the end that more
  // than one kind was met.
  std::map<int, int> perKind;
  for (const auto& e : fs::directory_iterator(fs::path(ZEMO_GEN_ASSETS) / "art")) {
    if (e.path().extension() != ".png") continue;
    const std::string bytes = TempDir::readFile(e.path());
    // 33 bytes are the 8-byte signature plus the 25-byte header chunk, so the read at index 25
    // below is in range.
    ASSERT_GT(bytes.size(), 33u) << e.path();
    // The colour type follows signature (8), chunk length and type (8), width (4), height (4) and
    // bit depth (1): 8 + 8 + 4 + 4 + 1 = 25. RGB is 2 and RGBA is 6.
    const int kind = static_cast<std::uint8_t>(bytes[25]);
    // Decodes the first three pictures of each kind and only counts the rest. Directory order is
    // unspecified, so which three it takes can vary.
    if (++perKind[kind] > 3) continue;
    std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    int w = 0, h = 0;
    const auto pixels = Image::decodePngPixels(raw, w, h);
    const auto whole = Image::loadPng(e.path(), "x");
    SCOPED_TRACE(e.path().filename().string());
    EXPECT_EQ(w, whole->width());
    EXPECT_EQ(h, whole->height());
    EXPECT_TRUE(pixels == whole->pixels());
  }
  // Without this, an empty art folder would pass with nothing compared.
  EXPECT_GE(perKind.size(), 2u);
}

namespace {

// Stands for a game class that binds children by path, where "box.msg_txt" means msg_txt inside
// box. The paths in requiredChildren() and ready() must be kept in step, so that a lookup that
// would fail in ready() is already reported at load. The msg pointer does not own the field and is
// valid only while the child lives.
struct Dialog : Clip {
  TextField* msg = nullptr;
  std::vector<RequiredChild> requiredChildren() const {
    return {RequiredChild::of<Clip>("box"), RequiredChild::of<TextField>("box.msg_txt")};
  }
  void ready() override { msg = requireChild<TextField>(*this, "box.msg_txt"); }
};

// Nested so that one path crosses three symbols: dialog in Scene, box in Dialog, msg_txt in Box.
// The cases below edit this text by exact match, so its spacing and quotes count.
const char* kDialogLayout = R"({ "symbols": {
  "Box": { "children": [ { "name": "msg_txt", "text": { "text": "hi" } } ] },
  "Dialog": { "children": [ { "name": "box", "symbol": "Box" } ] },
  "Scene": { "children": [ { "name": "dialog", "symbol": "Dialog" },
                           { "name": "ok", "shape": { "rect": [0, 0, 1, 1] } } ] } } })";

// Changes only the first match, in a copy of the layout. The text in from must occur, because
// replace() throws out_of_range when find() returns npos.
std::string renamed(std::string layout, const std::string& from, const std::string& to) {
  layout.replace(layout.find(from), from.size(), to);
  return layout;
}

}  // namespace

TEST(Library, ChildrenTheCodeBindsAreCheckedAtLoad) {
  const auto registerAll = [](Library& lib) {
    lib.registerClass<Dialog>("Dialog");
    lib.requireSymbol("Scene", {RequiredChild::of<Dialog>("dialog"), RequiredChild::of<Shape>("ok"),
                                RequiredChild::of<TextField>("dialog.box.msg_txt")});
  };
  // The untouched layout has to load first, otherwise the failures below could come from the
  // registration and not from the edits.
  EXPECT_EQ(failureFor(kDialogLayout, registerAll).file, "");

  struct Case {
    std::string json;
    const char* entry;
    const char* says;
  };
  // One edit can break several bindings. Renaming msg_txt breaks Dialog's own path and also
  // Scene's dialog.box.msg_txt, and the entry expected is the one under Dialog.
  const Case cases[] = {
      // A child renamed in the class's own symbol, or in one it contains.
      {renamed(kDialogLayout, "\"box\"", "\"frame\""), "Dialog.box", "binds as a Clip"},
      {renamed(kDialogLayout, "msg_txt", "msg"), "Dialog.box.msg_txt", "TextField"},
      // A child of another kind than the code binds.
      {renamed(kDialogLayout, R"("shape": { "rect": [0, 0, 1, 1] })", R"("text": {})"), "Scene.ok",
       "binds it as a Shape"},
      // A symbol instance that is not made as the class the code binds.
      {renamed(kDialogLayout, R"("symbol": "Dialog")", R"("symbol": "Box")"), "Scene.dialog",
       "binds it as a Dialog"},
      // The symbol the code makes by name is gone.
      {renamed(kDialogLayout, "\"Scene\"", "\"Scene2\""), "Scene", "no file has it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const Failure f = failureFor(c.json, registerAll);
    EXPECT_EQ(f.entry, c.entry) << f.message;
    // When Scene itself is missing there is no layout file to blame, so the error carries
    // "library" in place of a file name.
    EXPECT_EQ(f.file, std::string(c.entry) == "Scene" ? "library" : "broken.json");
    EXPECT_NE(f.message.find(c.says), std::string::npos) << f.message;
  }
}

TEST(Library, RequiredChildLookupNamesTheSymbolAndFileTheChildWasLookedForIn) {
  LayoutDir d;
  d.write(kDialogLayout);
  Library lib;
  lib.registerClass<Dialog>("Dialog");
  d.load(lib);
  auto scene = lib.create("Scene");
  auto* dialog = scene->childAs<Dialog>("dialog");
  ASSERT_NE(dialog, nullptr);
  // Reading msg straight after create() works because ready() has already run by then.
  EXPECT_EQ(dialog->msg->text(), "hi");
  EXPECT_EQ(requireChild<Shape>(*scene, "ok"), scene->child("ok"));

  // Returns "found" when nothing is thrown, so a lookup that wrongly succeeds shows up as a plain
  // string mismatch.
  const auto failure = [](const std::function<void()>& lookup) -> std::string {
    try {
      lookup();
    } catch (const AssetError& e) {
      return e.file() + " | " + e.entry();
    }
    return "found";
  };
  const std::string file = d.file().string();
  EXPECT_EQ(failure([&] { requireChild(*scene, "cancel"); }), file + " | Scene.cancel");
  // Found, but not of the class asked for.
  EXPECT_EQ(failure([&] { requireChild<TextField>(*scene, "ok"); }), file + " | Scene.ok");
  // A container that code made names the library clip above it.
  auto* holder = scene->addChild(std::make_unique<Container>());
  EXPECT_EQ(failure([&] { requireChild(*holder, "x"); }), file + " | Scene.x");
  // Children moved out of their layout name the source they are given.
  EXPECT_EQ(failure([&] { requireChild(*holder, "x", SymbolSource::of(*dialog)); }),
            file + " | Dialog.x");
}

TEST(Library, SymbolsAreParsedOnceAtLoadAndTextFilesReadThen) {
  LayoutDir d;
  // LayoutDir makes only library/ and art/. The path in "textFile" is resolved from the folder
  // above library/, not from the layout's own folder.
  fs::create_directories(d.dir.path() / "texts");
  TempDir::writeFile(d.dir.path() / "texts" / "list.txt", "one\ntwo");
  d.write(symbols(R"("A": { "children": [
      { "name": "t", "textFile": "texts/list.txt", "style": { "size": 30, "align": "right" } },
      { "name": "s", "shape": { "rect": [1, 2, 3, 4], "color": "#102030", "radius": 2 },
        "x": 5, "scaleX": -1, "visible": false } ] })"));
  Library lib;
  d.load(lib);
  // The text file is not read again at creation.
  fs::remove(d.dir.path() / "texts" / "list.txt");
  auto a = lib.create("A");
  const auto* t = a->childAs<TextField>("t");
  ASSERT_NE(t, nullptr);
  // The line feed in the file arrives as a carriage return, so code that splits the text into
  // lines must look for \r.
  EXPECT_EQ(t->text(), "one\rtwo");
  EXPECT_EQ(t->fontSize, 30);
  EXPECT_DOUBLE_EQ(t->height, 42);
  EXPECT_EQ(t->align, TextField::Align::Right);
  const auto* s = a->childAs<Shape>("s");
  ASSERT_NE(s, nullptr);
  // The position comes from the child's own "x", not from the 1 that starts the shape's rect.
  EXPECT_EQ(s->x, 5);
  EXPECT_EQ(s->scaleX, -1);
  EXPECT_FALSE(s->visible);
  EXPECT_EQ(s->cornerRadius, 2);

  // The parser alone reads no file: the text file is only named.
  const auto defs = Library::parseSymbols(
      symbols(R"("B": { "children": [ { "name": "t", "textFile": "gone.txt" } ] })"), "b.json");
  // ASSERT, because defs[0] below would be out of range on an empty result.
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].file, "b.json");
  EXPECT_EQ(defs[0].children.at(0).textFile, "gone.txt");
}

TEST(Library, CreatesInstancesWithNamedChildrenAndFrameOneActionsDone) {
  TempDir art;
  Library lib;
  // loadFile() takes just the layout, so the art folder that load() gets as an argument is set
  // separately here.
  lib.setArtDir(art.path());
  lib.loadFile(fs::path(ZEMO_TEST_FIXTURES) / "library" / "render.json");
  auto popup = lib.create("Popup");
  // The new instance stands on frame 1 with that frame's actions already applied, so it is hidden
  // and parked until frame 2 shows it at x 320.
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

  // Both children can be looked up on either frame. Moving between frames switches their
  // visibility and does not remove them.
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
    // Storing the lookup shows the order: ok would stay null if ready() ran before the children
    // were added, or did not run at all.
    void ready() override { ok = child("ok_btn"); }
  };
  TempDir art;
  Library lib;
  lib.setArtDir(art.path());
  lib.loadFile(fs::path(ZEMO_TEST_FIXTURES) / "library" / "render.json");
  // Registering after loadFile() is still in time here, because the factory is needed only when
  // createAs() makes the instance.
  lib.registerClass("Popup", [] { return std::make_unique<PopupClass>(); });
  auto p = lib.createAs<PopupClass>("Popup");
  ASSERT_TRUE(p);
  EXPECT_NE(p->ok, nullptr);
}
