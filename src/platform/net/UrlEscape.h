#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// The multi-byte address escape: every byte outside plain unreserved ASCII
// (letters, digits, "-", "_", ".", "~") is written as %XX, so characters
// outside ASCII become the percent-encoded bytes of their UTF-8 form and
// space, "&", "=", "?", "#" and line breaks cannot change the address.
std::string escapeMultiByte(const std::string& utf8);

// Request variables form-encoded for a GET query: "name=value" pairs, each
// side escaped as above, joined with "&".
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& variables);

}  // namespace platform
