// Game code talks to platform interfaces only.
#include <SDL.h>
