#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "include-cycles/IncludeGraph.h"
#include "platform/TempDir.h"

namespace {

using includecycles::IncludeGraph;
using Cycles = std::vector<std::vector<std::string>>;

// A tree of files (path under the root, contents) in a fresh folder.
class IncludeCyclesTest : public ::testing::Test {
 protected:
  void write(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [path, text] : files) {
      std::filesystem::create_directories((dir.path() / path).parent_path());
      TempDir::writeFile(dir.path() / path, text);
    }
  }
  TempDir dir;
};

// No file includes a file that includes it back, yet the classes do: only
// counting a header and its source as one class finds these two cycles.
TEST_F(IncludeCyclesTest, ClassesIncludingEachOtherThroughTheirSourcesAreACycle) {
  write({
      {"a/A.h", ""},
      {"a/A.cpp", "#include \"a/A.h\"\n#include \"b/B.h\"\n"},
      {"b/B.h", ""},
      {"b/B.cpp", "#include \"b/B.h\"\n  #  include \"a/A.h\"  // why\n"},
      // Includes the cycle without being part of it.
      {"c/C.cpp", "#include \"a/A.h\"\n#include \"b/B.h\"\n"},
      // A name found beside the including file.
      {"d/D.h", "#include \"E.h\"\n"},
      {"d/E.h", ""},
      {"d/E.cpp", "#include \"d/E.h\"\n#include \"d/D.h\"\n"},
  });
  const IncludeGraph graph = IncludeGraph::read(dir.path());
  EXPECT_EQ(graph.cycles(), (Cycles{{"a/A", "b/B"}, {"d/D", "d/E"}}));

  const std::string report = includecycles::report(graph);
  for (const char* line :
       {"2 include cycles among 5 classes",
        "cycle 1, 2 classes: a/A, b/B\n  shortest loop through a/A: a/A -> b/B -> a/A\n",
        "    a/A.cpp includes b/B.h\n    b/B.cpp includes a/A.h\n",
        "cycle 2, 2 classes: d/D, d/E\n", "    d/D.h includes d/E.h\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
  }
  EXPECT_EQ(report.find("c/C"), std::string::npos) << report;
}

// What is no include between two classes of the tree: a class's source
// including its header, a commented-out line, a name found nowhere, and
// anything into or inside a folder left out.
TEST_F(IncludeCyclesTest, TreeWithoutCycleIsClean) {
  write({
      {"a/A.h", "// #include \"b/B.h\"\n#include \"gen/Places.h\"\n#include <vector>\n"},
      {"a/A.cpp", "#include \"a/A.h\"\n#include \"platform/P.h\"\n"},
      {"b/B.h", "#include \"a/A.h\"\n"},
      {"b/B.cpp", "#include \"b/B.h\"\n"},
      {"platform/P.h", "#include \"a/A.h\"\n#include \"platform/Q.h\"\n"},
      {"platform/Q.h", "#include \"platform/P.h\"\n"},
  });
  const IncludeGraph graph = IncludeGraph::read(dir.path(), {"platform"});
  EXPECT_EQ(graph.cycles(), Cycles{});
  EXPECT_EQ(includecycles::report(graph), "no include cycle among 2 classes (4 files)\n");
  // The folder left out has cycles of its own, and one through the game.
  EXPECT_EQ(IncludeGraph::read(dir.path()).cycles(), (Cycles{{"a/A", "platform/P", "platform/Q"}}));
}

}  // namespace
