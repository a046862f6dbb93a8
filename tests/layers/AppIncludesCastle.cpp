// The app knows no castle: the castle registers itself with the assembly.
#include "castle/GameScene.h"
