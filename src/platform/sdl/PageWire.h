#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// What the game sends the page worker for one run: a page, what it links,
// and the size to lay it out at.
struct PageRequest {
  int width = 0, height = 0;
  std::string font;  // the font file the page is drawn in
  std::string base;  // the address the page came from
  std::string html;
  // The page's linked style sheets have been fetched: those below are all
  // there is (a missing one is empty). Until then a page that links any is
  // only scanned.
  bool sheetsFetched = false;
  std::vector<std::pair<std::string, std::string>> sheets;    // address, text
  std::vector<std::pair<std::string, std::string>> pictures;  // address, file ("" if not had)
};

// A rectangle in page pixels.
struct PageBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// Where a link may be tapped: the boxes of everything inside it.
struct PageLink {
  std::string url;
  std::vector<PageBox> boxes;
};

// What the worker answers.
struct PageResult {
  enum class Kind : std::uint8_t {
    kDrawn = 1,        // laid out and drawn at the asked size
    kNeedsSheets = 2,  // links style sheets: fetch `sheets` and ask again
    kRefused = 3,      // over a cap; `reason` says which
  };
  Kind kind = Kind::kRefused;
  std::string reason;
  std::string title;
  std::vector<std::string> sheets;
  std::vector<std::string> pictures;  // asked for by the page, in order
  std::vector<std::string> notes;     // for the game's log
  std::vector<PageLink> links;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // ARGB8888, row by row
};

// The bytes between the game and the page worker. Both directions are
// checked on reading against the same caps the writer keeps, and the game
// treats the worker's answer as untrusted: any count, length or size out of
// bounds, or bytes left over, and the whole answer is refused.
class PageWire {
 public:
  static constexpr int kMaxSide = 2048;
  static constexpr std::size_t kMaxText = 1024 * 1024;  // one address, title or page
  static constexpr std::size_t kMaxFile = 1024 * 1024;  // one style sheet or picture
  static constexpr std::size_t kMaxItems = 64;          // sheets, pictures or notes
  static constexpr std::size_t kMaxLinks = 1024;
  static constexpr std::size_t kMaxBoxes = 8192;  // over all links
  static constexpr std::size_t kMaxRequestBytes = 48 * 1024 * 1024;
  static constexpr std::size_t kMaxResultBytes =
      std::size_t{4} * kMaxSide * kMaxSide + 4 * kMaxText;

  static std::string encode(const PageRequest& request);
  static std::optional<PageRequest> decodeRequest(std::string_view bytes);
  static std::string encode(const PageResult& result);
  static std::optional<PageResult> decodeResult(std::string_view bytes);
};

}  // namespace platform
