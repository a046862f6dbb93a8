/*
 * Finds the four party rows and the game-over overlay among the clip's children in ready, which
 * has to run before _ini and play_loop use the row pointers, then passes each row its slot number
 * and its hero's state.
 */
#include "expedition/ListAllY.h"

std::vector<platform::RequiredChild> ListAllY::requiredChildren() const {
  using platform::RequiredChild;
  return {RequiredChild::of<ListMenuY>("list1"), RequiredChild::of<ListMenuY>("list2"),
          RequiredChild::of<ListMenuY>("list3"), RequiredChild::of<ListMenuY>("list4"),
          RequiredChild::of("haikei"),           RequiredChild::of("gameOverMC")};
}

void ListAllY::ready() {
  for (int n = 1; n <= 4; ++n) {
    listMenuArray[n] = platform::requireChild<ListMenuY>(*this, "list" + std::to_string(n));
  }
  gameOverMC = platform::requireChild(*this, "gameOverMC");
  gameOverMC->visible = false;
}

void ListAllY::_ini(Main& main) {
  for (int n = 1; n <= 4; ++n) listMenuArray[n]->_ini(main, n);
}

void ListAllY::play_loop(const Expedition& e) {
  for (int n = 1; n <= 4; ++n) listMenuArray[n]->listDouki(e.yusha(n));
}
