#include "ui/PicHolderCentered.h"

PicHolderCentered::PicHolderCentered() : PicHolder("PicHolderCentered", {-25, -25}, false) {}
