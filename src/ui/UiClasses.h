#pragma once

#include "platform/library/Library.h"

// Makes the library create the outlined labels and the effect clips that need
// code as their classes. Call once, before the first symbol is created.
void registerUiClasses(platform::Library& library);
