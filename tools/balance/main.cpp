// zemo-balance: prints the balance formulas' tables, the parsed master tables
// and, for each dungeon level, the party strength the game's expedition rules
// say it needs against what that level's equipment reaches. With --write-master DIR it
// designs the numeric master grids afresh and writes them into DIR; --check
// tests the damage formula and that the shipped grids match the design; --full
// adds the whole grids to the report. The report ends with expeditions played
// by the game's own rules (--runs N of each party, 1000 by default).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "ExpeditionReport.h"
#include "GreedyPlayer.h"
#include "MasterDesign.h"
#include "app/GameOptions.h"
#include "app/Main.h"
#include "common/OptionTable.h"
#include "data/Main2.h"
#include "data/Pro.h"
#include "expedition/model/FightRule.h"

namespace {

// The tables count from 1 and leave index 0 unused, so the caller names the first index to print.
// A `from` at or past the end of the row prints the label alone.
void printRow(const char* label, const std::vector<int>& row, int from) {
  std::printf("  %-8s", label);
  for (std::size_t i = from; i < row.size(); ++i) std::printf(" %d", row[i]);
  std::printf("\n");
}

void printFormulas(const GameTables& t, const Pro& pro) {
  std::printf("== Monster HP [level][floor 1..10] (boss = floor 10 x 5)\n");
  for (int l = 1; l <= 10; ++l) printRow(("L" + std::to_string(l)).c_str(), t.monsHPArray[l], 1);
  std::printf("== Monster gold [level][floor 1..10]\n");
  for (int l = 1; l <= 10; ++l) printRow(("L" + std::to_string(l)).c_str(), t.monsPointArray[l], 1);
  std::printf("== Villager HP [level 1..99]\n");
  for (int from = 1; from <= 99; from += 11) {
    // Eleven levels go on a line, so the starts are 1, 12, 23 and so on to 89. The last slice ends
    // before index 100, which is exactly level 99.
    std::vector<int> part(t.murabitoHPArray.begin() + from,
                          t.murabitoHPArray.begin() + std::min(from + 11, 100));
    // The slice begins at index 0, unlike the tables, so a zero is put in front that printRow then
    // skips.
    part.insert(part.begin(), 0);
    printRow(("lv" + std::to_string(from)).c_str(), part, 1);
  }
  std::printf("== Castle price [rank 2..10]\n");
  printRow("gold", t.shiroMoneyArray, 2);
  std::printf("== Treasure gold and kinds [level 1..10]\n");
  // One placeholder element each, so that the value pushed for level l lands at index l and the
  // rows print from 1 like the others.
  std::vector<int> takara(1), resipi(1);
  for (int l = 1; l <= 10; ++l) {
    takara.push_back(pro.getTakaraMoney(l));
    resipi.push_back(pro.getResipi(l));
  }
  printRow("takara", takara, 1);
  printRow("resipi", resipi, 1);
}

// Reads the equipment and item tables of t, so main calls it only after Main2 has been given t and
// setMsgMasta() has run.
void printMaster(const GameTables& t) {
  const int ranks[] = {0, 1, 10, 30, 60};
  std::printf(
      "== Equipment: name, strength / price / stones (bronze,silver,gold) at ranks 0 1 10 30 60\n");
  for (int k = 1; k <= 30; ++k) {
    std::printf("  %2d %s\n     ", k, t.soubiNameArray[k].c_str());
    for (int r : ranks) std::printf(" %7d", t.soubiHPArray[k][r]);
    std::printf("  strength\n     ");
    for (int r : ranks) std::printf(" %7d", t.soubiMoneyArray[k][r]);
    std::printf("  gold\n     ");
    for (int r : ranks) {
      const auto& s = t.soubiIshiArray[k][r];
      std::printf(" %d,%d,%d", s[1], s[2], s[3]);
    }
    std::printf("  stones\n");
  }
  std::printf("== Item weights x10 [level][kind 1..11] and the draw list size\n");
  for (int l = 1; l <= 10; ++l) {
    std::printf("  L%-2d %-12s", l, t.stageNameArray[l].c_str());
    for (int k = 1; k <= 11; ++k) std::printf(" %g", t.shutugenItemArray[l][k]);
    // The list size is unsigned, so taking one off gives a sensible count only while the list
    // holds at least one element.
    std::printf("  (%zu entries)\n", Main2::getItemDrawList(t, l).size() - 1);
  }
  std::printf("== Letters\n  ");
  for (std::size_t i = 1; i < t.alphaArray.size(); ++i) std::printf("%s", t.alphaArray[i].c_str());
  std::printf("\n  ");
  for (std::size_t i = 1; i < t.alphaArray2.size(); ++i)
    std::printf("%s", t.alphaArray2[i].c_str());
  std::printf("\n");
}

// The grids are stored by design and then rank but printed with one rank a line, so the loops run
// the other way round from the indices: the line r10 reads element [k][10] of all 30 designs.
void printFullGrids(const GameTables& t) {
  const char* names[] = {"strength", "price"};
  const std::vector<std::vector<int>>* grids[] = {&t.soubiHPArray, &t.soubiMoneyArray};
  for (int g = 0; g < 2; ++g) {
    std::printf("== Full %s grid [rank 0..60] x [design 1..30]\n", names[g]);
    for (int r = 0; r <= 60; ++r) {
      std::printf("  r%-2d", r);
      for (int k = 1; k <= 30; ++k) std::printf(" %d", (*grids[g])[k][r]);
      std::printf("\n");
    }
  }
  std::printf("== Full stone grid, bronze/silver/gold [rank 0..60] x [design 1..30]\n");
  for (int r = 0; r <= 60; ++r) {
    std::printf("  r%-2d", r);
    for (int k = 1; k <= 30; ++k) {
      const auto& s = t.soubiIshiArray[k][r];
      std::printf(" %d/%d/%d", s[1], s[2], s[3]);
    }
    std::printf("\n");
  }
}

// The fight model's damage formula against the worked examples of the fight
// rules, and the shipped grids against a fresh run of the design.
int check(const GameTables& t, const std::filesystem::path& master) {
  // The two strengths passed to get_dameji, then the damage expected when its third argument is
  // 100, 110 and 120.
  struct Example {
    int from, to, at100, at110, at120;
  };
  // The last row sets a strength of 10 against 100 and expects 0 all three times, so a result that
  // went negative would fail as well.
  const Example examples[] = {{10, 10, 3, 3, 4},
                              {100, 100, 27, 32, 36},
                              {100, 0, 46, 51, 55},
                              {200, 30, 88, 97, 106},
                              {10, 100, 0, 0, 0}};
  // Mismatches are counted rather than returned at once, so one run reports them all. An example
  // row adds one failure however many of its three values differ.
  int failures = 0;
  for (const Example& e : examples) {
    const int got[] = {FightRule::get_dameji(e.from, e.to, 100),
                       FightRule::get_dameji(e.from, e.to, 110),
                       FightRule::get_dameji(e.from, e.to, 120)};
    if (got[0] != e.at100 || got[1] != e.at110 || got[2] != e.at120) {
      std::printf("damage(%d, %d) gives %d %d %d, expected %d %d %d\n", e.from, e.to, got[0],
                  got[1], got[2], e.at100, e.at110, e.at120);
      ++failures;
    }
  }
  // main calls check() before it builds a Main2, so t is still as Pro::formulaTables() returned it
  // and the design rests on the formulas, not on the shipped grids.
  MasterDesign design(t);
  design.build();
  const std::filesystem::path fresh = std::filesystem::temp_directory_path() / "zemo-balance-check";
  std::filesystem::create_directories(fresh);
  design.write(fresh);
  // The design goes out to files and back so that both sides pass through the same reader, and the
  // comparison is between fields as the game's own code reads them.
  const Main2::FieldReader shipped = Main2::readMasterFiles(master);
  const Main2::FieldReader designed = Main2::readMasterFiles(fresh);
  // One field for each of the four texts MasterDesign produces. Names and other texts of the
  // master folder are no part of the design and are not compared.
  for (const char* field :
       {"soubi_tuyosa_txt", "soubi_money_txt", "soubi_kouseki_txt", "shutugen"}) {
    if (shipped(field) != designed(field)) {
      std::printf("%s differs from the design: run zemo-balance --write-master\n", field);
      ++failures;
    }
  }
  std::filesystem::remove_all(fresh);
  // When there are no failures the format has no placeholder, and printf ignores the spare
  // argument.
  std::printf(failures == 0 ? "check: ok\n" : "check: %d failures\n", failures);
  return failures == 0 ? 0 : 1;
}

// Needs t with the master tables loaded, as the strengths, prices and stone costs printed here
// come from it. build() is not called on the design, since no text getter is used.
void printLevels(const GameTables& t, const Pro& pro) {
  MasterDesign design(t);
  const ExpeditionReport report(t);
  std::printf(
      "== Levels: party of four at castle rank = level (mean villager HP), tier = the level's "
      "three designs\n");
  std::printf("   need = strength of each of four heroes that clears 90%% of expeditions\n");
  {
    // A new game: four villagers of castle rank 1, their levels drawn as the
    // castle draws them, with the four pieces of the free design 1.
    const auto [lo, hi] = MasterDesign::villagerLevels(1);
    const ExpeditionReport::Party party{1, 1, 0, lo, 4, hi};
    // This count is fixed: the --runs option reaches only printTiers().
    const int runs = 1000;
    // play() takes a list of parties, so the single party is wrapped in one and the first outcome
    // is read back.
    const ExpeditionReport::Outcome o = report.play({party}, runs)[0];
    std::printf(
        "  new game: four heroes of strength %d to %d (design 1, villager levels %d to %d) clear "
        "level 1 in %.1f%% of %d expeditions, reach floor %.1f and bring %.0f G; design 2 costs "
        "%d G, design 3 unlocks for %d bronze\n",
        t.soubiHPArray[1][0] + t.murabitoHPArray[lo], t.soubiHPArray[1][0] + t.murabitoHPArray[hi],
        lo, hi, 100.0 * o.cleared / o.runs, runs, o.floors, o.gold, t.soubiMoneyArray[2][0],
        t.soubiIshiArray[3][0][1]);
  }
  for (int level = 1; level <= 10; ++level) {
    // One index serves for both the dungeon level and the castle rank, so each level is judged
    // with the villagers of the castle rank of the same number.
    const int need = design.neededStrength(level);
    const double villager = design.villagerHP(level);
    std::printf("  L%-2d %s  need %d  (villager HP %.0f, castle rank %d)\n", level,
                t.stageNameArray[level].c_str(), need, villager, level);
    for (int r : {0, 10, 30, 60}) {
      // A hero's strength is the equipment's plus the villager's HP, with the mean cut to a whole
      // number. Each level owns three designs, so level 2 has kinds 4 to 6: kind 6 is taken as the
      // best and kind 5 as the middle one.
      const int best = t.soubiHPArray[3 * level][r] + static_cast<int>(villager);
      const int middle = t.soubiHPArray[3 * level - 1][r] + static_cast<int>(villager);
      // The word compares the strength with `need`, while the percentage comes from a separate
      // clearRate() call, so near the limit the two need not agree exactly. The blanks after
      // "short" keep the columns in line.
      std::printf("      rank %2d: best %7d (%s, clears %3.0f%%)  middle %7d (clears %3.0f%%)\n", r,
                  best, best >= need ? "reaches" : "short  ",
                  100 * report.clearRate(level, best, 4, 300), middle,
                  100 * report.clearRate(level, middle, 4, 300));
    }
    const auto stones = MasterDesign::expectedStones(t, level);
    const auto items = MasterDesign::expectedItems(t, level);
    // The treasure is shown apart because clearGold() counts monsters only and the treasure is not
    // earned again on later clears.
    std::printf(
        "      takings per clear: %lld G (+%d treasure once), stones %.1f/%.1f/%.1f, items "
        "%.1f/%.1f\n",
        design.clearGold(level), pro.getTakaraMoney(level), stones[1], stones[2], stones[3],
        items[1], items[2]);
    const int middleKind = 3 * level - 1;
    std::array<int, 4> cost{};
    // Rank 0 holds the cost of unlocking the design. It is left out at level 1, whose sum covers
    // ranks 1 to 10, and counted at the other levels, whose sum covers ranks 0 to 10.
    for (int r = level == 1 ? 1 : 0; r <= 10; ++r) {
      for (int s = 1; s <= 3; ++s) cost[s] += t.soubiIshiArray[middleKind][r][s];
    }
    // The stones for a level's equipment are taken to come from the level before it: design 14 of
    // level 5 is paid for on level 4. Level 1 has none before it and pays for itself.
    const int source = level == 1 ? 1 : level - 1;
    const auto drops = MasterDesign::expectedStones(t, source);
    double expeditions = 0;
    for (int s = 1; s <= 3; ++s) {
      // One expedition brings all colours together, so the slowest colour decides and the counts
      // are not added. A cost of 40 bronze and 10 silver at 8 and 1 a run takes max(5, 10) = 10
      // expeditions. A colour that is needed but never dropped counts as 1e9, which also avoids
      // dividing by zero.
      if (cost[s] > 0) expeditions = std::max(expeditions, drops[s] > 0 ? cost[s] / drops[s] : 1e9);
    }
    std::printf(
        "      middle design to rank 10: stones %d/%d/%d = %.1f expeditions of level %d; four "
        "pieces at rank 10: %d G\n",
        cost[1], cost[2], cost[3], expeditions, source, 4 * t.soubiMoneyArray[middleKind][10]);
    // Rank 10 is the last castle rank, so level 10 has no next price to look up.
    if (level < 10) {
      std::printf("      castle rank %d costs %d G\n", level + 1, t.shiroMoneyArray[level + 1]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Set before the options are parsed, so that --master can replace it.
    std::filesystem::path master = GameOptions::defaultAssets() / "master";
    std::filesystem::path writeDir;
    bool full = false, checkOnly = false;
    int expeditionRuns = 1000;
    OptionTable options(
        "zemo-balance", {"[OPTION]..."},
        "Reads the game's master tables, fights seeded expeditions with the game's own "
        "rules, and prints how the castle ranks, the equipment and the dungeon floors "
        "are paced against one another.");
    // The handlers only store what was asked for, and the work starts after parsing, so the order
    // of options does not matter. An empty string accepts the value; other text is the error
    // message.
    options.value("master", "DIR", "The master tables to read (default: the installed game's).",
                  [&](const std::string& v) {
                    master = v;
                    return std::string();
                  });
    options.flag("full", "The long report, with the whole grids.", [&] { full = true; });
    options.value("runs", "N",
                  "How many seeded expeditions each party plays in the report (default 1000).",
                  [&](const std::string& v) {
                    long long n = 0;
                    if (!OptionTable::number(v, 1, 1000000, n))
                      return "bad number of runs \"" + v + "\" (1 to 1000000)";
                    // The range check above keeps n at 1000000 or less, so it fits an int.
                    expeditionRuns = static_cast<int>(n);
                    return std::string();
                  });
    options.flag("check",
                 "Checks the fight formula against its worked examples and the tables against a "
                 "fresh run of the design.",
                 [&] { checkOnly = true; });
    options.value("write-master", "DIR", "Writes the numeric master grids of the design into DIR.",
                  [&](const std::string& v) {
                    writeDir = v;
                    return std::string();
                  });
    options.footer(
        "Exit status: 0 when the report was printed or the check passed, 1 when the check "
        "failed or the tables could not be read, 2 for a bad command line.");
    std::string error;
    switch (options.parse(argc, argv, error)) {
      case OptionTable::Outcome::error:
        std::fprintf(stderr, "zemo-balance: %s\n%s", error.c_str(), options.tryHelp().c_str());
        return 2;
      case OptionTable::Outcome::help:
        std::fputs(options.help().c_str(), stdout);
        return 0;
      case OptionTable::Outcome::version:
        std::printf("zemo-balance %s\n", Main::vNo.c_str());
        return 0;
      case OptionTable::Outcome::run:
        break;
    }
    const Pro pro;
    // Not const, because Main2 is handed these tables further down. Up to that point they hold
    // what the formulas give.
    GameTables t = Pro::formulaTables();

    // Comes before any reading of the master folder, so the grids can be written even where no
    // readable tables exist yet. It also wins over --check when both are given.
    if (!writeDir.empty()) {
      MasterDesign design(t);
      design.build();
      std::filesystem::create_directories(writeDir);
      design.write(writeDir);
      std::printf("wrote the numeric master grids into %s\n", writeDir.c_str());
      return 0;
    }

    if (checkOnly) return check(t, master);

    // The two steps must come before the printing below, which shows the master tables as well as
    // the formulas.
    Main2 main2(t, Main2::readMasterFiles(master));
    main2.setMsgMasta();
    printFormulas(t, pro);
    printMaster(t);
    if (full) printFullGrids(t);
    printLevels(t, pro);
    ExpeditionReport(t).printTiers(expeditionRuns);
    GreedyPlayer(t).printReport(100, 3000);
    return 0;
  } catch (const std::exception& e) {
    // Exceptions from the design, the table reading and the reports all end here with status 1,
    // the same status as a failed check.
    std::fprintf(stderr, "zemo-balance: %s\n", e.what());
    return 1;
  }
}
