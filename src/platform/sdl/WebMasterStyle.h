#pragma once

namespace platform {

// The style every page starts from: how each element we draw is laid out,
// and every element we do not support (scripts, forms, frames, embedded
// objects) taken out of the page entirely.
const char* webMasterStyle();

}  // namespace platform
