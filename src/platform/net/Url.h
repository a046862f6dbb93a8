#pragma once

#include <optional>
#include <string>

namespace platform {

// An absolute http or https address taken apart. Parsing is strict on
// purpose: addresses with user information, spaces, control characters,
// backslashes or an unusual host are refused rather than guessed at, so the
// host that is checked is always the host that is asked.
struct Url {
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case
  int port = 0;        // as given, or the scheme's default
  std::string target;  // path and query, always starting with "/"; no fragment

  // Null for anything that is not a well-formed absolute http(s) address.
  static std::optional<Url> parse(const std::string& text);
  // The address written back in one canonical form.
  std::string str() const;
  // "host" or "host:port" when the port is not the scheme's default.
  std::string authority() const;

  // The scheme of any address, lower case ("" when it has none).
  static std::string schemeOf(const std::string& text);
  // `ref` read relative to the absolute address `base`, as a page's link is;
  // the result may still be refused by parse().
  static std::string resolve(const std::string& base, const std::string& ref);
};

}  // namespace platform
