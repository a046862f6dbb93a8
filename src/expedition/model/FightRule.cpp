/*
 * Computes a strike's damage, rounding up twice: 100 against 40 at roll 100 gives 51, then 39.
 */
#include "expedition/model/FightRule.h"

#include <cmath>

int FightRule::get_dameji(int from_hp, int to_hp, int roll) {
  double a = std::pow(static_cast<double>(from_hp), 1.04);
  const double q = roll / 100.0;
  a = a * q;
  int d = static_cast<int>(std::ceil(a / 2 - to_hp / 4.0));
  d = static_cast<int>(std::ceil(d * 0.75));
  return d < 0 ? 0 : d;
}
