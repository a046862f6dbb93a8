// The platform may not reach into the game.
#include "app/Main.h"
