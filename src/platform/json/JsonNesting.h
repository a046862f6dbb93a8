#pragma once

#include <string_view>

namespace platform {

// The deepest nesting of arrays and objects in a JSON text, counted without
// parsing it, so that a hostile depth never reaches the parser (which
// recurses). Brackets inside strings do not count. Counting stops as soon as
// the depth passes `limit`: the result is then limit + 1.
int jsonNestingDepth(std::string_view text, int limit);

}  // namespace platform
