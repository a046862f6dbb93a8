/*
 * Checks the layouts' symbol definitions and builds display trees from them. startLoad() reads the
 * files on another thread into a LibraryFiles value; finishLoad() moves that into the maps here
 * and runs validate() before anything is created. create() then recurses through instantiate() and
 * populate(), with makeChild() for pictures, texts and shapes. Picture bytes pass from
 * checkedPictures_ to images_ the first time image() is asked for them. Those two maps change
 * inside const methods and without a lock, so calls that reach them belong on one thread.
 */
#include "platform/library/Library.h"

#include <algorithm>
#include <set>

#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/library/AssetError.h"
#include "platform/library/PngCheck.h"
#include "platform/library/SymbolParser.h"

namespace platform {
namespace {

// Guards creation when validate() has not been run over the symbols.
constexpr int kMaxDepth = 32;

// Size is applied first because the default height follows from it: size 20 with no height gives
// 28. Alignment and height are always written; other unset entries keep the field's own defaults.
void applyText(TextField& field, const TextDef& def) {
  if (def.size) field.fontSize = *def.size;
  if (def.color) field.color = *def.color;
  if (def.bold) field.bold = *def.bold;
  field.align = def.align.value_or(TextField::Align::Left);
  if (def.width) field.width = *def.width;
  field.height = def.height.value_or(field.fontSize * 1.4);
  if (def.wrap) field.wordWrap = *def.wrap;
  if (def.leading) field.leading = *def.leading;
  if (def.font) field.font = *def.font;
  if (def.html) {
    field.setHtmlText(*def.html);
  } else {
    field.setText(def.text.value_or(std::string()));
  }
}

void place(DisplayObject& obj, const ChildDef& c) {
  obj.name = c.name;
  obj.x = c.x;
  obj.y = c.y;
  obj.scaleX = c.scaleX;
  obj.scaleY = c.scaleY;
  obj.alpha = c.alpha;
  obj.visible = c.visible;
  // The touch settings are optional: left out of the layout, they keep what the object already
  // has.
  if (c.mouseEnabled) obj.mouseEnabled = *c.mouseEnabled;
  if (c.mouseChildren && obj.isContainer())
    static_cast<Container&>(obj).mouseChildren = *c.mouseChildren;
}

}  // namespace

std::vector<SymbolDef> Library::parseSymbols(std::string_view text, std::string fileName) {
  return SymbolParser::parse(text, fileName);
}

void Library::load(const std::filesystem::path& libraryDir, const std::filesystem::path& artDir) {
  startLoad(libraryDir, artDir);
  finishLoad();
}

void Library::startLoad(const std::filesystem::path& libraryDir,
                        const std::filesystem::path& artDir) {
  artDir_ = artDir;
  assetsRoot_ = libraryDir.parent_path();
  // std::async copies its arguments, so the loader thread works on its own paths and touches no
  // member of this object. Anything it throws is kept in the future until finishLoad().
  loading_ = std::async(std::launch::async, &LibraryFiles::read, libraryDir, artDir, assetsRoot_);
}

void Library::finishLoad() {
  // Blocks until the loader is done and rethrows what it threw. get() also empties the future, so
  // each finishLoad() needs a startLoad() before it.
  LibraryFiles files = loading_.get();
  for (SymbolDef& def : files.symbols) addSymbol(std::move(def));
  for (auto& [name, bytes] : files.pictures) checkedPictures_.emplace(name, std::move(bytes));
  brokenPictures_ = std::move(files.brokenPictures);
  validate();
  // Thrown only after validate(), so a fault in the layouts is reported ahead of one in the
  // catalogues. The translator is then assigned through its pointer, so those already holding
  // sharedTranslator() see the loaded catalogues.
  if (files.catalogueError) std::rethrow_exception(files.catalogueError);
  *translator_ = std::move(files.translator);
  pictureLanguages_ = std::move(files.pictureLanguages);
}

void Library::loadFile(const std::filesystem::path& file) {
  for (auto& def : LibraryFiles::readFile(file, assetsRoot_)) addSymbol(std::move(def));
}

void Library::addSymbol(SymbolDef def) {
  if (auto it = symbols_.find(def.name); it != symbols_.end())
    throw AssetError(def.file, def.name, "symbol already defined in " + it->second.file);
  std::string name = def.name;
  symbols_.emplace(std::move(name), std::move(def));
}

void Library::validate() const {
  // Shared by all the walks below, so a symbol used in many places is searched for cycles once.
  std::set<const SymbolDef*> done;
  for (const auto& [name, sym] : symbols_) {
    checkReferences(sym);
    std::vector<const SymbolDef*> path;
    checkNoCycle(sym, path, done);
    // A class name equal to the symbol's own needs no registration: such a symbol is made as a
    // plain Clip. A different name was written on purpose and must be known.
    if (sym.className != sym.name && !classes_.count(sym.className))
      throw AssetError(sym.file, sym.name, "no class \"" + sym.className + "\" is registered");
    if (auto it = classes_.find(sym.className); it != classes_.end())
      checkRequired(sym, it->second.children);
  }
  for (const auto& [name, required] : requiredSymbols_) {
    const SymbolDef* sym = symbol(name);
    if (!sym) throw AssetError("library", name, "the game makes this symbol, and no file has it");
    checkRequired(*sym, required);
  }
}

void Library::checkReferences(const SymbolDef& sym) const {
  for (const auto& c : sym.children) {
    if (c.kind == ChildDef::Kind::Symbol && !symbols_.count(c.ref))
      throw AssetError(sym.file, sym.entry(c), "unknown symbol \"" + c.ref + "\"");
    if (c.kind != ChildDef::Kind::Picture) continue;
    if (!hasImage(c.ref)) {
      throw AssetError(sym.file, sym.entry(c),
                       "missing picture \"" + c.ref + "\" (" + imagePath(c.ref).string() + ")");
    }
    // Checked whole once (by the loader, or here for files loaded one by
    // one); decoded when first used.
    if (images_.count(c.ref) || checkedPictures_.count(c.ref)) continue;
    std::vector<std::uint8_t> bytes;
    const auto broken = brokenPictures_.find(c.ref);
    // The loader's verdict is used when there is one; otherwise the file is read here. An empty
    // message means the picture is whole and `bytes` holds its file.
    if (const std::string problem = broken != brokenPictures_.end()
                                        ? broken->second
                                        : PngCheck::read(imagePath(c.ref), bytes);
        !problem.empty()) {
      throw AssetError(sym.file, sym.entry(c),
                       "picture \"" + c.ref + "\" (" + imagePath(c.ref).string() + ") " + problem);
    }
    // Kept so that image() can decode from memory without reading the file again.
    checkedPictures_.emplace(c.ref, std::move(bytes));
  }
}

// Depth-first search in which `path` holds the symbols now being entered. If A holds B and B holds
// A, the walk meets A again with path A, B and reports "A > B > A".
void Library::checkNoCycle(const SymbolDef& sym, std::vector<const SymbolDef*>& path,
                           std::set<const SymbolDef*>& done) const {
  if (done.count(&sym)) return;
  if (const auto at = std::find(path.begin(), path.end(), &sym); at != path.end()) {
    std::string chain;
    for (auto it = at; it != path.end(); ++it) chain += (*it)->name + " > ";
    throw AssetError(sym.file, sym.name, "symbols contain each other: " + chain + sym.name);
  }
  path.push_back(&sym);
  for (const auto& c : sym.children) {
    if (c.kind != ChildDef::Kind::Symbol) continue;
    // An unknown name is passed over here; checkReferences() reports it when the symbol that holds
    // it is checked.
    if (const SymbolDef* inner = symbol(c.ref)) checkNoCycle(*inner, path, done);
  }
  path.pop_back();
  // Marked only after all its children are walked. Marked on entry, a symbol met again inside
  // itself would return early and the cycle would go unseen.
  done.insert(&sym);
}

// Follows a dotted path through nested symbols: "panel.ok" finds the child "panel", moves to the
// symbol it refers to, and returns that symbol's child "ok". Each part before the last must be a
// symbol child, else the result is null. Of two children with one name, the first is taken.
const ChildDef* Library::findChild(const SymbolDef& sym, const std::string& path) const {
  const SymbolDef* at = &sym;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot == std::string::npos ? dot : dot - start);
    const auto it = std::find_if(at->children.begin(), at->children.end(),
                                 [&](const ChildDef& c) { return c.name == part; });
    if (it == at->children.end()) return nullptr;
    if (dot == std::string::npos) return &*it;
    if (it->kind != ChildDef::Kind::Symbol || !(at = symbol(it->ref))) return nullptr;
    start = dot + 1;
  }
}

// Makes an empty object of the type the child will have, for checkRequired() to test and discard.
// Its choices must match those of instantiate() and makeChild(), or the check would judge another
// type. Registered factories run here, so they have to work during validation.
std::unique_ptr<DisplayObject> Library::probe(const ChildDef& child) const {
  switch (child.kind) {
    case ChildDef::Kind::Picture:
      return std::make_unique<Picture>();
    case ChildDef::Kind::Text:
      return std::make_unique<TextField>();
    case ChildDef::Kind::Shape:
      return std::make_unique<Shape>();
    case ChildDef::Kind::Symbol:
      break;
  }
  const SymbolDef* sym = symbol(child.ref);
  const auto it = sym ? classes_.find(sym->className) : classes_.end();
  if (it != classes_.end() && it->second.factory) return it->second.factory();
  return std::make_unique<Clip>();
}

void Library::checkRequired(const SymbolDef& sym,
                            const std::vector<RequiredChild>& required) const {
  for (const auto& r : required) {
    const ChildDef* c = findChild(sym, r.path);
    if (!c) {
      throw AssetError(sym.file, sym.name + "." + r.path,
                       "missing child that the code binds as a " + r.kind);
    }
    // The object the child would be made as, without its contents.
    if (!r.accepts(*probe(*c)))
      throw AssetError(sym.file, sym.name + "." + r.path, "the code binds it as a " + r.kind);
  }
}

std::vector<std::string> Library::symbolNames() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : symbols_) out.push_back(n);
  return out;
}

const SymbolDef* Library::symbol(const std::string& name) const {
  const auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

// Registering a class name again replaces its factory and its children. validate() reads this
// table, so classes have to be registered before finishLoad().
void Library::registerClass(const std::string& className, Factory factory,
                            std::vector<RequiredChild> children) {
  classes_[className] = ClassEntry{std::move(factory), std::move(children)};
}

void Library::requireSymbol(const std::string& symbol, std::vector<RequiredChild> children) {
  // A second call for the same symbol replaces the earlier list; the two are not merged.
  requiredSymbols_[symbol] = std::move(children);
}

std::unique_ptr<Clip> Library::create(const std::string& symbol) const {
  const SymbolDef* sym = this->symbol(symbol);
  if (!sym) throw AssetError("library", symbol, "unknown symbol");
  return instantiate(*sym, 0, nullptr);
}

std::unique_ptr<Clip> Library::instantiate(const SymbolDef& sym, int depth,
                                           const ChildDef* placement) const {
  // The symbol given to create() has depth 0 and each level inside adds 1, so depth 32 is still
  // made and 33 throws.
  if (depth > kMaxDepth) throw AssetError(sym.file, sym.name, "symbols nest too deep (a cycle?)");
  std::unique_ptr<Clip> clip;
  if (auto f = classes_.find(sym.className); f != classes_.end() && f->second.factory) {
    clip = f->second.factory();
  } else {
    clip = std::make_unique<Clip>();
  }
  // The layout's placement comes first, so that frame 1 (which may hide or
  // park the clip) has the last word.
  if (placement) place(*clip, *placement);
  populate(*clip, sym, depth);
  // place() has set the touch flags once already, but populate() then wrote the symbol's own
  // values over them, so the layout's are applied again.
  if (placement) {
    // The layout may override the symbol's own touch settings and start or
    // stop the instance.
    if (placement->mouseEnabled) clip->mouseEnabled = *placement->mouseEnabled;
    if (placement->mouseChildren) clip->mouseChildren = *placement->mouseChildren;
    if (placement->play) *placement->play ? clip->play() : clip->stop();
  }
  return clip;
}

void Library::populate(Clip& clip, const SymbolDef& sym, int depth) const {
  clip.setTimeline(sym.timeline);
  if (sym.mouseChildren) clip.mouseChildren = *sym.mouseChildren;
  if (sym.mouseEnabled) clip.mouseEnabled = *sym.mouseEnabled;
  if (sym.mask) clip.mask = *sym.mask;
  for (const auto& c : sym.children) {
    if (c.kind == ChildDef::Kind::Symbol) {
      const SymbolDef* inner = symbol(c.ref);
      if (!inner) throw AssetError(sym.file, sym.entry(c), "unknown symbol \"" + c.ref + "\"");
      // The recursion returns a finished child, so inner clips get their ready() before the clip
      // that holds them.
      clip.addChild(instantiate(*inner, depth + 1, &c));
    } else {
      clip.addChild(makeChild(c));
    }
  }
  // Children are ready before their parent enters frame 1.
  clip.enterCurrentFrame();
  // Last of all, so that ready() finds the children in place and the current frame entered.
  clip.ready();
}

// For pictures, texts and shapes only. populate() sends symbol children to instantiate(); one
// passed here would leave `obj` null when place() uses it.
std::unique_ptr<DisplayObject> Library::makeChild(const ChildDef& c) const {
  std::unique_ptr<DisplayObject> obj;
  switch (c.kind) {
    case ChildDef::Kind::Picture: {
      auto pic = std::make_unique<Picture>(image(c.ref));
      // Variants are pictures named with the language at the end: "Title" in language "en" comes
      // from "Title.en.png".
      if (const auto it = pictureLanguages_.find(c.ref); it != pictureLanguages_.end()) {
        for (const std::string& lang : it->second)
          pic->addVariant(lang, image(c.ref + "." + lang), translator_);
      }
      obj = std::move(pic);
      break;
    }
    case ChildDef::Kind::Text: {
      auto tf = std::make_unique<TextField>();
      tf->setTranslator(translator_);
      applyText(*tf, c.text);
      obj = std::move(tf);
      break;
    }
    case ChildDef::Kind::Shape: {
      auto shape = std::make_unique<Shape>(c.shape.rect, c.shape.color, c.shape.alpha);
      shape->cornerRadius = c.shape.radius;
      obj = std::move(shape);
      break;
    }
    case ChildDef::Kind::Symbol:
      break;
  }
  place(*obj, c);
  return obj;
}

std::filesystem::path Library::imagePath(const std::string& name) const {
  // The extension is appended, not replaced, so a name with a dot such as "Title.en" keeps its
  // language part.
  return artDir_ / (name + ".png");
}

bool Library::hasImage(const std::string& name) const {
  if (images_.count(name) || checkedPictures_.count(name)) return true;
  // With an error code the query does not throw: a path that cannot be examined counts as no
  // picture.
  std::error_code ec;
  return std::filesystem::is_regular_file(imagePath(name), ec);
}

std::shared_ptr<const Image> Library::image(const std::string& name) const {
  if (auto it = images_.find(name); it != images_.end()) return it->second;
  const auto path = imagePath(name);
  std::shared_ptr<const Image> img;
  if (auto held = checkedPictures_.find(name); held != checkedPictures_.end()) {
    // The size comes from the header checked at load; the pixels only when
    // something first draws or reads them.
    const PngCheck::Size size = PngCheck::sizeIn(held->second);
    // Shared because the decoder is stored as a copyable function and its copies must refer to one
    // buffer. The size had to be read first, since this move empties the held bytes.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::move(held->second));
    checkedPictures_.erase(held);
    img = std::make_shared<Image>(name, size.width, size.height,
                                  [bytes, path, name]() -> std::vector<std::uint8_t> {
                                    // Runs when the pixels are first asked for, long after this
                                    // call has returned, so the error is given its file and
                                    // picture name here. The decoded width and height are dropped;
                                    // the image keeps the size from the header.
                                    try {
                                      int width = 0, height = 0;
                                      return Image::decodePngPixels(*bytes, width, height);
                                    } catch (const std::exception& e) {
                                      throw AssetError(path.string(), name, e.what());
                                    }
                                  });
    images_[name] = img;
    return img;
  }
  // Reached for pictures that were not checked at load, or were never named by a layout. They are
  // loaded from disk now, and a failure stores nothing, so a later call tries again.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw AssetError(path.string(), name, "missing picture");
  }
  try {
    img = Image::loadPng(path, name);
  } catch (const std::exception& e) {
    throw AssetError(path.string(), name, e.what());
  }
  images_[name] = img;
  return img;
}

}  // namespace platform
