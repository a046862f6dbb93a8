/*
 * Offsets the picture by half of 50 and lets the base remove the placeholder.
 */
#include "ui/PicHolderCentered.h"

PicHolderCentered::PicHolderCentered() : PicHolder({-25, -25}, false) {}
