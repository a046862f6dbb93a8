#pragma once

#include <string>

namespace platform {

// The multi-byte address escape: every byte outside plain unreserved ASCII
// (letters, digits, "-", "_", ".", "~") is written as %XX, so characters
// outside ASCII become the percent-encoded bytes of their UTF-8 form and
// space, "&", "=", "?", "#" and line breaks cannot change the address.
std::string escapeMultiByte(const std::string& utf8);

}  // namespace platform
