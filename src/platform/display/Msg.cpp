/*
 * Gathers token and value pairs and writes them behind the id as one delimited string.
 */
#include "platform/display/Msg.h"

namespace platform {

Msg& Msg::arg(long long number) {
  return arg(std::to_string(number));
}

Msg& Msg::arg(const std::string& value) {
  // Numbered from the pairs so far, named ones included: after two, "{3}".
  return arg("{" + std::to_string(args_.size() + 1) + "}", value);
}

Msg& Msg::arg(const std::string& token, const std::string& value) {
  args_.emplace_back(token, value);
  return *this;
}

std::string Msg::str() const {
  std::string s(1, kOpen);
  s += id_;
  for (const auto& [token, value] : args_) {
    s += kArg;
    s += token;
    s += kValue;
    s += value;
  }
  s += kClose;
  return s;
}

}  // namespace platform
