/*
 * Shows the owned list and discards the confirmed piece, then returns to page 1.
 */
#include "castle/ShojiSoubiPop.h"

#include "app/Main.h"

void ShojiSoubiPop::_open(int p) {
  fillPage(p);
  showAtCentre();
}

void ShojiSoubiPop::_ok_btn() {
  if (selected().soubiNo == 0) return;
  castle->rules().discard(selectNo);
  main->sound().clickSound.play();
  _open(1);
}
