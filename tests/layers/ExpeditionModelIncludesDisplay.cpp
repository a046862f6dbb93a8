// The expedition's rules decide nothing on the screen and see none of it.
#include "platform/display/Clip.h"
