/*
 * Models an expedition as a plain series of duels and estimates from repeated trials how often a
 * party wins. The monster list of a level feeds run, whose outcomes clearRate counts and
 * neededStrength searches over. All rolls come from one generator that is never reset, so a call's
 * result also depends on the calls made before it.
 */
#include "FightSim.h"

#include <algorithm>

#include "expedition/model/FightRule.h"

FightSim::FightSim(const GameTables& tables, std::uint32_t seed) : tables(tables), rng(seed) {}

std::vector<FightSim::Monster> FightSim::monsters(int level) const {
  std::vector<Monster> list;
  for (int floor = 1; floor <= 10; ++floor) {
    const int hp = tables.monsHPArray[level][floor];
    const int points = tables.monsPointArray[level][floor];
    for (int slot = 1; slot <= 3; ++slot) {
      // The boss takes the third slot of the last floor, and its attack and defence derive from
      // bossHp, not from the table's hp.
      if (floor == 10 && slot == 3) {
        const int bossHp = FightRule::bossHp(hp);
        list.push_back({bossHp, FightRule::monsAttack(bossHp, true),
                        FightRule::monsDefence(bossHp, true), FightRule::bossPoint(points)});
      } else {
        list.push_back(
            {hp, FightRule::monsAttack(hp, false), FightRule::monsDefence(hp, false), points});
      }
    }
  }
  return list;
}

int FightSim::roll() {
  return std::uniform_int_distribution<int>(FightRule::rollMin, FightRule::rollMax)(rng);
}

FightSim::Result FightSim::run(int level, const std::vector<int>& heroStrengths) {
  Result result;
  const std::vector<Monster> list = monsters(level);
  std::vector<double> heroHp(heroStrengths.begin(), heroStrengths.end());
  std::size_t hero = 0;
  // 1: the monster strikes first (the screen's value when it is built).
  int turn = 1;
  for (const Monster& m : list) {
    double monsHp = m.hp;
    while (monsHp > 0) {
      // Checked before each blow, since a fall moves hero on and may leave nobody. The monsters
      // beaten and gold won so far are still returned.
      if (hero >= heroHp.size()) return result;
      // A hero strikes and defends with full strength to the end; wounds lower only heroHp.
      const int heroStrength = heroStrengths[hero];
      // Neither side can ever hurt the other (even at the best roll): the
      // fight never ends and the player has to stop the expedition.
      if (FightRule::get_dameji(heroStrength, m.defence, 120) == 0 &&
          FightRule::get_dameji(m.attack, heroStrength, 120) == 0) {
        return result;
      }
      if (turn == 0) {
        monsHp -= FightRule::get_dameji(heroStrength, m.defence, roll());
        turn = 1;
      } else {
        heroHp[hero] =
            std::max(0.0, heroHp[hero] - FightRule::get_dameji(m.attack, heroStrength, roll()));
        turn = 0;
        if (heroHp[hero] <= 0) ++hero;
      }
    }
    ++result.beaten;
    result.gold += m.points;
  }
  result.cleared = true;
  return result;
}

double FightSim::clearRate(int level, const std::vector<int>& heroStrengths, int trials) {
  int cleared = 0;
  for (int i = 0; i < trials; ++i) cleared += run(level, heroStrengths).cleared ? 1 : 0;
  return static_cast<double>(cleared) / trials;
}

int FightSim::neededStrength(int level, int heroes, double rate, int trials) {
  int lo = 1, hi = 1;
  // Doubling finds a strength that passes and halving narrows the gap to 1. Each clearRate call
  // uses new rolls, so the answer can differ between calls; more trials steady it.
  while (clearRate(level, std::vector<int>(heroes, hi), trials) < rate) {
    lo = hi;
    hi *= 2;
    if (hi > 1 << 24) return -1;
  }
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (clearRate(level, std::vector<int>(heroes, mid), trials) >= rate) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return hi;
}
