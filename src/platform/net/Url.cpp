/*
 * Takes addresses apart, writes them back and resolves links against a base address. parse() works
 * from left to right through scheme, host, port and target, and gives up at the first rule broken.
 * resolve() only builds text, so its result has to go through parse() before its host can be
 * relied on. str() joins what parse() split, leaving out a default port; the fragment is already
 * gone by then.
 */
#include "platform/net/Url.h"

#include <cctype>
#include <vector>

namespace platform {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Expects lower case, so parse() lowers the host first. Capitals, underscores, brackets and
// non-ASCII bytes are all refused.
bool validHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  if (host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Removes "." and ".." segments from an absolute path.
std::string removeDotSegments(const std::string& path) {
  // Segments act as a stack: "/a/b/../c" pushes a and b, pops b, pushes c and gives "/a/c". A ".."
  // with nothing left to pop is dropped, so the path cannot climb above the root.
  std::vector<std::string> out;
  std::size_t i = 1;
  bool trailingSlash = false;
  while (i <= path.size()) {
    const std::size_t next = path.find('/', i);
    const std::string seg =
        path.substr(i, next == std::string::npos ? std::string::npos : next - i);
    // A final "." or ".." stands for a directory, so "/a/b/.." becomes "/a/" and not "/a".
    trailingSlash = next == std::string::npos ? (seg == "." || seg == "..") : false;
    if (seg == "..") {
      if (!out.empty()) out.pop_back();
    } else if (seg != ".") {
      out.push_back(seg);
    }
    if (next == std::string::npos) break;
    i = next + 1;
    if (i == path.size()) {
      // The empty last segment keeps the closing slash when the parts are joined.
      out.push_back("");
      break;
    }
  }
  std::string result;
  for (const std::string& seg : out) result += "/" + seg;
  if (result.empty() || trailingSlash) result += "/";
  return result;
}

}  // namespace

std::string Url::schemeOf(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return "";
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return lower(text.substr(0, i));
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
  }
  return "";
}

std::optional<Url> Url::parse(const std::string& text) {
  if (text.size() > 4096) return std::nullopt;
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7F || c == '\\') return std::nullopt;
  }
  Url url;
  url.scheme = schemeOf(text);
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  std::size_t pos = url.scheme.size() + 1;
  if (text.compare(pos, 2, "//") != 0) return std::nullopt;
  pos += 2;
  const std::size_t end = text.find_first_of("/?#", pos);
  const std::string authority = text.substr(pos, end == std::string::npos ? end : end - pos);
  if (authority.find('@') != std::string::npos) return std::nullopt;
  const std::size_t colon = authority.find(':');
  url.host = lower(authority.substr(0, colon));
  if (!validHost(url.host)) return std::nullopt;
  url.port = url.scheme == "https" ? 443 : 80;
  if (colon != std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    // At most five digits keep the value within 99999, so the sum below cannot overflow; a second
    // colon fails the digit check.
    if (port.empty() || port.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    url.port = value;
  }
  std::string rest = end == std::string::npos ? "" : text.substr(end);
  rest = rest.substr(0, rest.find('#'));
  // A target must start with "/", so "?x=1" right after the host becomes "/?x=1".
  if (rest.empty() || rest[0] == '?') rest = "/" + rest;
  url.target = rest;
  return url;
}

std::string Url::authority() const {
  const int defaultPort = scheme == "https" ? 443 : 80;
  return port == defaultPort ? host : host + ":" + std::to_string(port);
}

std::string Url::str() const {
  return scheme + "://" + authority() + target;
}

std::string Url::resolve(const std::string& base, const std::string& ref) {
  if (!schemeOf(ref).empty()) return ref;
  const auto b = parse(base);
  if (!b) return ref;
  if (ref.rfind("//", 0) == 0) return b->scheme + ":" + ref;
  const std::string origin = b->scheme + "://" + b->authority();
  const std::string basePath = b->target.substr(0, b->target.find('?'));
  if (ref.empty() || ref[0] == '#') return origin + b->target + ref;
  if (ref[0] == '?') return origin + basePath + ref;
  const std::size_t split = ref.find_first_of("?#");
  const std::string refPath = ref.substr(0, split);
  const std::string tail = split == std::string::npos ? "" : ref.substr(split);
  std::string path;
  if (refPath[0] == '/') {
    path = refPath;
  } else {
    // The last segment of the base gives way: base path "/a/b" with "../c" makes "/a/../c", which
    // shrinks to "/c".
    path = basePath.substr(0, basePath.rfind('/') + 1) + refPath;
  }
  return origin + removeDotSegments(path) + tail;
}

}  // namespace platform
