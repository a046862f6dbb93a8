#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"

namespace platform {

// A text field's look as a layout gives it; what is not given keeps the
// field's own default.
struct TextDef {
  std::optional<std::string> text, html;
  std::optional<double> size, width, height, leading;
  std::optional<std::uint32_t> color;
  std::optional<bool> bold, wrap;
  std::optional<TextField::Align> align;
  std::optional<std::string> font;
};

// A filled rectangle.
struct ShapeDef {
  Rect rect;
  std::uint32_t color = 0x000000;
  double alpha = 1;
  double radius = 0;
};

// One child of a symbol: what it is and where the layout puts it.
struct ChildDef {
  enum class Kind { Picture, Text, Shape, Symbol };
  Kind kind = Kind::Symbol;
  std::string name;
  // The picture's or the symbol's name.
  std::string ref;
  TextDef text;
  // For a text field filled from a file: the file, relative to the assets
  // folder. The library reads it when it loads the symbol.
  std::string textFile;
  ShapeDef shape;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
  bool visible = true;
  std::optional<bool> mouseEnabled, mouseChildren, play;
};

// One symbol of a layout file, parsed and checked once when it is loaded.
struct SymbolDef {
  std::string name;
  std::string file;
  // The class made for it: its "class", or its own name.
  std::string className;
  std::optional<bool> mouseChildren, mouseEnabled;
  std::optional<Rect> mask;
  std::vector<ChildDef> children;
  std::shared_ptr<Timeline> timeline;

  // "Symbol.child", as messages name a child.
  std::string entry(const ChildDef& child) const {
    return name + "." + (child.name.empty() ? "(unnamed)" : child.name);
  }
};

}  // namespace platform
