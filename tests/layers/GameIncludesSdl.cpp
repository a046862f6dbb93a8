// Game code talks to platform interfaces only.
#include <SDL2/SDL.h>
