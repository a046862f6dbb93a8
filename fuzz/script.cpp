// The headless runner's script parser: any bytes as a script. Every command
// it accepts has the words and numbers its kind needs, within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assembly/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script::Error error;
  const auto script =
      Script::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  for (const Script::Command& c : script->commands()) {
    switch (c.kind) {
      case Script::Kind::Wait:
        if (c.numbers.size() != 1 || c.numbers[0] < 0 || c.numbers[0] > Script::kMaxWaitTicks)
          std::abort();
        break;
      case Script::Kind::Away:
        if (c.numbers.size() != 1 || c.numbers[0] < 0 || c.numbers[0] > Script::kMaxAwaySeconds)
          std::abort();
        break;
      case Script::Kind::Drag:
        if (c.numbers.size() != 5 || c.numbers[4] < 1 || c.numbers[4] > Script::kMaxDragSteps)
          std::abort();
        break;
      case Script::Kind::Tap:
      case Script::Kind::Press:
      case Script::Kind::Release:
        if (c.numbers.empty() == c.target.empty()) std::abort();
        break;
      default:
        break;
    }
  }
  return 0;
}
