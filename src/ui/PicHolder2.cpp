/*
 * Adds the second picture after the base ready(), which sets the depth it needs.
 */
#include "ui/PicHolder2.h"

PicHolder2::PicHolder2() : PicHolder({1, 1}, true) {}

void PicHolder2::ready() {
  PicHolder::ready();
  bitmap2 = addPicture("bitmap2");
}
