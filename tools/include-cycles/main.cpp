// zemo-include-cycles ROOT [--except FOLDER]...: reads the quoted includes of
// every header and source under ROOT (but the folders left out) and prints
// each include cycle between classes, a header and its source counting as
// one. Exit code 0 when there is none, 1 when there is one, 2 on a usage or
// read error.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "include-cycles/IncludeGraph.h"

int main(int argc, char** argv) {
  std::vector<std::string> except;
  std::filesystem::path root;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--except" && i + 1 < argc) {
      except.push_back(argv[++i]);
    } else if (root.empty() && !arg.starts_with("-")) {
      root = arg;
    } else {
      root.clear();
      break;
    }
  }
  if (root.empty() || !std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "usage: zemo-include-cycles ROOT [--except FOLDER]...\n");
    return 2;
  }
  try {
    const auto graph = includecycles::IncludeGraph::read(root, except);
    std::fputs(includecycles::report(graph).c_str(), stdout);
    return graph.cycles().empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zemo-include-cycles: %s\n", e.what());
    return 2;
  }
}
