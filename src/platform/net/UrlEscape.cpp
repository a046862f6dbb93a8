/*
 * Percent-encodes text byte by byte and joins encoded pairs into a query string.
 */
#include "platform/net/UrlEscape.h"

namespace platform {

std::string escapeMultiByte(const std::string& utf8) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Worst case: each byte becomes three characters, as C3 A9 becomes "%C3%A9".
  out.reserve(utf8.size() * 3);
  for (unsigned char c : utf8) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& variables) {
  std::string out;
  for (const auto& [name, value] : variables) {
    // Even an empty name and value add "=", so non-empty output means a pair came before.
    if (!out.empty()) out += '&';
    out += escapeMultiByte(name) + "=" + escapeMultiByte(value);
  }
  return out;
}

}  // namespace platform
