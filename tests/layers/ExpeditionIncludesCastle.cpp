// The expedition and its popups stand on ui, not on the castle.
#include "castle/CastlePop.h"
