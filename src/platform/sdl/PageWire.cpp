/*
 * Turns page requests and results into bytes and back for the trip between two processes. Each
 * message opens with a four-byte mark for its kind, followed by fields in a fixed order without
 * names or tags, so each encoder and its decoder must change together. Integers are four bytes,
 * lowest first; texts and lists are preceded by their length. Decoding goes through a Reader that
 * remembers the first failure, and a message is accepted only if it is in bounds and used up to
 * its last byte.
 */
#include "platform/sdl/PageWire.h"

#include <cstring>

namespace platform {
namespace {

constexpr char kRequestMagic[4] = {'Z', 'P', 'Q', '1'};
constexpr char kResultMagic[4] = {'Z', 'P', 'R', '1'};

class Writer {
 public:
  explicit Writer(const char (&magic)[4]) { out_.append(magic, 4); }
  void u32(std::uint32_t v) {
    // Lowest byte first whatever the machine: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  // Negative values travel as their two's complement bits and come back unchanged through
  // Reader::i32.
  void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
  void text(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    out_ += s;
  }
  void texts(const std::vector<std::string>& v) {
    u32(static_cast<std::uint32_t>(v.size()));
    for (const std::string& s : v) text(s);
  }
  void pairs(const std::vector<std::pair<std::string, std::string>>& v) {
    u32(static_cast<std::uint32_t>(v.size()));
    for (const auto& [a, b] : v) {
      text(a);
      text(b);
    }
  }
  void raw(const void* data, std::size_t n) {
    if (n > 0) out_.append(static_cast<const char*>(data), n);
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads what Writer wrote; the first thing out of bounds makes every later
// read fail, so a caller checks ok() once at the end.
class Reader {
 public:
  Reader(std::string_view bytes, const char (&magic)[4]) : in_(bytes) {
    // A message shorter than the mark fails here, and need() then never gets to subtract at_ from
    // a smaller size.
    ok_ = in_.size() >= 4 && std::memcmp(in_.data(), magic, 4) == 0;
    at_ = 4;
  }
  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && at_ == in_.size(); }

  std::uint32_t u32() {
    if (!need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= std::uint32_t{static_cast<unsigned char>(in_[at_ + i])} << (8 * i);
    at_ += 4;
    return v;
  }
  int i32() { return static_cast<int>(u32()); }
  // A count no larger than `max`.
  std::size_t count(std::size_t max) {
    // The limit is applied before callers allocate, so a forged or damaged count cannot ask for
    // more than max entries. After a failure the count is 0, which keeps the loops that follow
    // short.
    const std::uint32_t n = u32();
    if (n > max) ok_ = false;
    return ok_ ? n : 0;
  }
  std::string text(std::size_t max) {
    const std::size_t n = count(max);
    // A length within max may still run past the end of the input, hence the second check.
    if (!need(n)) return {};
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  std::vector<std::string> texts(std::size_t maxItems, std::size_t maxLength) {
    std::vector<std::string> v(count(maxItems));
    for (std::string& s : v) s = text(maxLength);
    return v;
  }
  std::vector<std::pair<std::string, std::string>> pairs(std::size_t maxItems,
                                                         std::size_t maxFile) {
    std::vector<std::pair<std::string, std::string>> v(count(maxItems));
    for (auto& [a, b] : v) {
      a = text(PageWire::kMaxText);
      b = text(maxFile);
    }
    return v;
  }
  bool raw(void* data, std::size_t n) {
    if (!need(n)) return false;
    // An empty vector's data() may be null, which memcpy must not be given even for 0 bytes.
    if (n > 0) std::memcpy(data, in_.data() + at_, n);
    at_ += n;
    return true;
  }
  void fail() { ok_ = false; }

 private:
  bool need(std::size_t n) {
    // Compares with what is left instead of adding to at_, so a large n cannot wrap round. With 10
    // bytes and at_ at 8, asking for 4 fails as only 2 remain. at_ moves only after success and so
    // never passes the end.
    if (ok_ && in_.size() - at_ < n) ok_ = false;
    return ok_;
  }
  std::string_view in_;
  std::size_t at_ = 0;
  bool ok_ = false;
};

bool sideOk(int side) {
  return side >= 0 && side <= PageWire::kMaxSide;
}

}  // namespace

std::string PageWire::encode(const PageRequest& r) {
  Writer w(kRequestMagic);
  w.i32(r.width);
  w.i32(r.height);
  w.text(r.font);
  w.text(r.base);
  w.text(r.html);
  w.u32(r.sheetsFetched ? 1 : 0);
  w.pairs(r.sheets);
  w.pairs(r.pictures);
  return w.take();
}

std::optional<PageRequest> PageWire::decodeRequest(std::string_view bytes) {
  if (bytes.size() > kMaxRequestBytes) return std::nullopt;
  Reader in(bytes, kRequestMagic);
  PageRequest r;
  r.width = in.i32();
  r.height = in.i32();
  r.font = in.text(kMaxText);
  r.base = in.text(kMaxText);
  r.html = in.text(kMaxText);
  const std::uint32_t fetched = in.u32();
  r.sheetsFetched = fetched == 1;
  // The flag must be exactly 0 or 1; other values mark the message as broken.
  if (fetched > 1) in.fail();
  r.sheets = in.pairs(kMaxItems, kMaxFile);
  r.pictures = in.pairs(kMaxItems, kMaxFile);
  // atEnd() also covers earlier failures, and it rejects trailing bytes. A side of 0 passes here
  // and is refused later by PageRenderer::render().
  if (!in.atEnd() || !sideOk(r.width) || !sideOk(r.height)) return std::nullopt;
  return r;
}

std::string PageWire::encode(const PageResult& r) {
  Writer w(kResultMagic);
  w.u32(static_cast<std::uint32_t>(r.kind));
  w.text(r.reason);
  w.text(r.title);
  w.texts(r.sheets);
  w.texts(r.pictures);
  w.texts(r.notes);
  w.u32(static_cast<std::uint32_t>(r.links.size()));
  for (const PageLink& link : r.links) {
    w.text(link.url);
    w.u32(static_cast<std::uint32_t>(link.boxes.size()));
    for (const PageBox& b : link.boxes) {
      w.i32(b.x);
      w.i32(b.y);
      w.i32(b.width);
      w.i32(b.height);
    }
  }
  w.i32(r.width);
  w.i32(r.height);
  // No pixel count is written, since the reader derives it from width and height. Pixels keep the
  // machine's own byte order, unlike the integers, so both ends must run on the same kind of
  // machine.
  w.raw(r.pixels.data(), r.pixels.size() * sizeof(std::uint32_t));
  return w.take();
}

std::optional<PageResult> PageWire::decodeResult(std::string_view bytes) {
  if (bytes.size() > kMaxResultBytes) return std::nullopt;
  Reader in(bytes, kResultMagic);
  PageResult r;
  const std::uint32_t kind = in.u32();
  // The cast below may yield a value outside the enum's names, but the failure recorded here keeps
  // such a result from being returned.
  if (kind < 1 || kind > 3) in.fail();
  r.kind = static_cast<PageResult::Kind>(kind);
  r.reason = in.text(kMaxText);
  r.title = in.text(kMaxText);
  r.sheets = in.texts(kMaxItems, kMaxText);
  r.pictures = in.texts(kMaxItems, kMaxText);
  r.notes = in.texts(kMaxItems, kMaxText);
  r.links.resize(in.count(kMaxLinks));
  std::size_t boxes = 0;
  for (PageLink& link : r.links) {
    link.url = in.text(kMaxText);
    // All links share one budget of boxes: if the first takes 10, the second may have kMaxBoxes -
    // 10. count() never exceeds its limit, so the subtraction cannot go below 0.
    link.boxes.resize(in.count(kMaxBoxes - boxes));
    boxes += link.boxes.size();
    for (PageBox& b : link.boxes) {
      b.x = in.i32();
      b.y = in.i32();
      b.width = in.i32();
      b.height = in.i32();
      if (!sideOk(b.x) || !sideOk(b.y) || !sideOk(b.width) || !sideOk(b.height)) in.fail();
    }
  }
  r.width = in.i32();
  r.height = in.i32();
  // Must come before the resize: the sides are bounded here, so the product below is too.
  if (!in.ok() || !sideOk(r.width) || !sideOk(r.height)) return std::nullopt;
  r.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
  // The rest must be exactly the pixels: 100 by 50 calls for 5000 of them, or 20000 bytes, and one
  // byte more or less is refused.
  if (!in.raw(r.pixels.data(), r.pixels.size() * sizeof(std::uint32_t)) || !in.atEnd())
    return std::nullopt;
  return r;
}

}  // namespace platform
