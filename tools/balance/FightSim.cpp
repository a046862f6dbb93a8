#include "FightSim.h"

#include <algorithm>
#include <cmath>

FightSim::FightSim(const GameTables& tables, std::uint32_t seed) : tables(tables), rng(seed) {}

std::vector<FightSim::Monster> FightSim::monsters(int level) const {
  std::vector<Monster> list;
  for (int floor = 1; floor <= 10; ++floor) {
    const int hp = tables.monsHPArray[level][floor];
    const int points = tables.monsPointArray[level][floor];
    for (int slot = 1; slot <= 3; ++slot) {
      if (floor == 10 && slot == 3) {
        const int bossHp = hp * 5;
        list.push_back(
            {bossHp, static_cast<int>(bossHp * 0.5), static_cast<int>(bossHp * 0.2), points * 5});
      } else {
        list.push_back({hp, hp, hp, points});
      }
    }
  }
  return list;
}

int FightSim::damage(int fromHp, int toHp, int roll) {
  double a = std::pow(static_cast<double>(fromHp), 1.04);
  a = a * (roll / 100.0);
  int d = static_cast<int>(std::ceil(a / 2 - toHp / 4.0));
  d = static_cast<int>(std::ceil(d * 0.75));
  return d < 0 ? 0 : d;
}

int FightSim::roll() {
  return std::uniform_int_distribution<int>(100, 120)(rng);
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
      if (hero >= heroHp.size()) return result;
      const int heroStrength = heroStrengths[hero];
      // Neither side can ever hurt the other (even at the best roll): the
      // fight never ends and the player has to stop the expedition.
      if (damage(heroStrength, m.defence, 120) == 0 && damage(m.attack, heroStrength, 120) == 0) {
        return result;
      }
      if (turn == 0) {
        monsHp -= damage(heroStrength, m.defence, roll());
        turn = 1;
      } else {
        heroHp[hero] = std::max(0.0, heroHp[hero] - damage(m.attack, heroStrength, roll()));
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
