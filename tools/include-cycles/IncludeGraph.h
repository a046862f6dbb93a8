#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace includecycles {

// One `#include "..."` line between two classes, as paths under the root.
struct Include {
  std::string from;  // "castle/ShopPop.cpp"
  std::string to;    // "castle/GameScene.h"
};

// The code under a root as a graph of classes: a header and its source
// ("castle/GameScene.h", "castle/GameScene.cpp") are one node,
// "castle/GameScene", and each quoted include from one class to another is an
// edge. Names resolve as the compiler finds them: beside the including file
// first, then from the root; a name that resolves to neither (a system
// header, a generated one, a left-out folder) is no edge.
class IncludeGraph {
 public:
  // Reads every header and source under `root`, leaving out the folders named
  // in `except` (relative to the root, e.g. "platform").
  static IncludeGraph read(const std::filesystem::path& root,
                           const std::vector<std::string>& except = {});

  // Every include cycle: each set of two or more classes that reach one
  // another through includes (a strongly connected component), its members
  // sorted, the sets sorted by their first member.
  std::vector<std::vector<std::string>> cycles() const;

  // The includes that lead from one member of `members` to another.
  std::vector<Include> includesWithin(const std::vector<std::string>& members) const;
  // A shortest way from `start` back to itself through `members`, start
  // first and not repeated at the end; empty when there is none.
  std::vector<std::string> shortestLoop(const std::string& start,
                                        const std::vector<std::string>& members) const;

  std::size_t fileCount() const { return files_.size(); }
  std::size_t classCount() const { return nodes_.size(); }

  // The class a file belongs to: its path without the extension.
  static std::string classOf(const std::string& file);

 private:
  std::set<std::string> files_;
  std::set<std::string> nodes_;
  std::vector<Include> includes_;
  std::map<std::string, std::set<std::string>> edges_;
};

// What the checker prints: one block per cycle naming its classes, a shortest
// loop and every include inside it; or one line saying there is none.
std::string report(const IncludeGraph& graph);

}  // namespace includecycles
