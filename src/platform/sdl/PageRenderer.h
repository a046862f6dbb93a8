#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/PageWire.h"

namespace platform {

class WebFonts;

// The page worker's side of a web view: parses one page, checks it against
// the caps, lays it out with litehtml at the asked size, draws it and finds
// where its links are. It runs in a process of its own with limited time and
// memory (zemo-page), never in the game: whatever a page does to the parser
// or the layout can at worst get that process killed.
class PageRenderer {
 public:
  // Pages nested deeper are refused: layout walks the tree recursively.
  static constexpr int kMaxDepth = 200;
  // Pages of more elements are refused before they are laid out.
  static constexpr int kMaxElements = 5000;
  // Pictures a page may show; those it asks for beyond are not fetched.
  static constexpr int kMaxPictures = 32;

  static PageResult render(const PageRequest& request);

  // For the document container.
  WebFonts& fonts() { return *fonts_; }
  const std::string& baseUrl() const { return base_; }
  void setBaseUrl(const std::string& url);
  void setTitle(const std::string& title) { title_ = title; }
  void requestImage(const std::string& url);
  SDL_Surface* image(const std::string& url) const;
  std::string styleSheet(const std::string& url) const;
  int width() const { return request_.width; }
  int height() const { return request_.height; }

  ~PageRenderer();

 private:
  explicit PageRenderer(const PageRequest& request);
  PageResult draw();

  const PageRequest& request_;
  std::unique_ptr<WebFonts> fonts_;
  std::string base_, title_;
  std::map<std::string, SDL_Surface*> pictures_;
  std::vector<std::string> asked_;
  std::vector<std::string> notes_;
};

}  // namespace platform
