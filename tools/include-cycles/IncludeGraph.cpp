/*
 * Builds a directed graph of classes from the quoted includes under a root and finds the loops in
 * it. read() first collects all file names and then scans the files, because an include becomes an
 * edge only if its target was collected. It records each include twice: by file, to show the lines
 * to change, and by class, for the searches. report() takes the groups from cycles() and passes
 * each to shortestLoop() and includesWithin(). Sorted containers and results keep the output
 * independent of the order in which the folders are read.
 */
#include "include-cycles/IncludeGraph.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <tuple>

namespace includecycles {

namespace fs = std::filesystem;

namespace {

// The match is exact and case-sensitive. A file with another extension is never collected, so
// including it makes no edge.
bool isCode(const fs::path& file) {
  static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc"};
  return extensions.count(file.extension().string()) > 0;
}

// The name in a line `#include "name"` (spaces allowed around `#`), or nothing.
std::optional<std::string> quotedInclude(const std::string& line) {
  // Each step finds the next character that is not a blank and gives up if it is not the expected
  // one, so angle-bracket includes and lines starting with // yield nothing.
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return std::nullopt;
  const std::size_t end = line.find('"', i + 1);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(i + 1, end - i - 1);
}

}  // namespace

std::string IncludeGraph::classOf(const std::string& file) {
  return fs::path(file).replace_extension().generic_string();
}

IncludeGraph IncludeGraph::read(const fs::path& root, const std::vector<std::string>& except) {
  IncludeGraph g;
  std::set<fs::path> leftOut;
  // Normalised here and in the walk, so that "./platform" and "platform" name the same folder.
  for (const std::string& folder : except) leftOut.insert((root / folder).lexically_normal());

  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && leftOut.count(it->path().lexically_normal())) {
      // Without this the walk would skip only the folder's own entry and still go down into it.
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isCode(it->path())) {
      g.files_.insert(it->path().lexically_relative(root).generic_string());
    }
  }

  for (const std::string& file : g.files_) {
    const std::string from = classOf(file);
    // Added before any include is seen, so a class without edges still counts in classCount().
    g.nodes_.insert(from);
    std::ifstream in(root / file);
    std::string line;
    while (std::getline(in, line)) {
      const auto name = quotedInclude(line);
      if (!name) continue;
      // Beside the including file first, as the compiler looks, then from the root.
      for (const fs::path& candidate : {fs::path(file).parent_path() / *name, fs::path(*name)}) {
        // Folds "castle/../common/A.h" into "common/A.h", the form in which files_ holds its
        // names.
        const std::string target = candidate.lexically_normal().generic_string();
        if (!g.files_.count(target)) continue;
        const std::string to = classOf(target);
        // A source including its own header stays within one node, so no class has an edge to
        // itself. The name still counts as resolved and is not tried again from the root.
        if (to != from) {
          g.includes_.push_back({file, target});
          g.edges_[from].insert(to);
        }
        break;
      }
    }
  }
  return g;
}

std::vector<std::vector<std::string>> IncludeGraph::cycles() const {
  // Tarjan's strongly connected components.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> found;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    // low[v] starts as v's own number and sinks to the smallest number on the stack that v is
    // found to lead back to.
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    if (auto e = edges_.find(v); e != edges_.end()) {
      for (const std::string& w : e->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          // A class already off the stack belongs to a finished group that cannot lead back to v,
          // so it is ignored.
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    // Only the first visited class of a group goes on. With a -> b -> c -> a numbered 0, 1, 2, all
    // three get low 0, so c and b return here and a pops the whole group.
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    // A group of one is no cycle, as read() makes no self edges.
    if (component.size() > 1) {
      std::sort(component.begin(), component.end());
      found.push_back(std::move(component));
    }
  };
  for (const std::string& v : nodes_) {
    if (!index.count(v)) visit(v);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<Include> IncludeGraph::includesWithin(const std::vector<std::string>& members) const {
  const std::set<std::string> in(members.begin(), members.end());
  std::vector<Include> out;
  for (const Include& inc : includes_) {
    if (in.count(classOf(inc.from)) && in.count(classOf(inc.to))) out.push_back(inc);
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
    return std::tie(a.from, a.to) < std::tie(b.from, b.to);
  });
  return out;
}

std::vector<std::string> IncludeGraph::shortestLoop(const std::string& start,
                                                    const std::vector<std::string>& members) const {
  const std::set<std::string> in(members.begin(), members.end());
  // Breadth first from start; the first edge back to start closes the loop.
  std::map<std::string, std::string> cameFrom;
  std::deque<std::string> queue{start};
  while (!queue.empty()) {
    const std::string v = queue.front();
    queue.pop_front();
    auto e = edges_.find(v);
    if (e == edges_.end()) continue;
    for (const std::string& w : e->second) {
      if (!in.count(w)) continue;
      if (w == start) {
        // The walk back starts at the last class before `start`: for a -> b -> c -> a it collects
        // c, b, a and is then reversed. It ends because `start` itself never enters cameFrom.
        std::vector<std::string> loop{v};
        while (loop.back() != start) loop.push_back(cameFrom.at(loop.back()));
        std::reverse(loop.begin(), loop.end());
        return loop;
      }
      if (!cameFrom.count(w)) {
        cameFrom[w] = v;
        queue.push_back(w);
      }
    }
  }
  return {};
}

std::string report(const IncludeGraph& graph) {
  std::ostringstream out;
  const auto cycles = graph.cycles();
  if (cycles.empty()) {
    out << "no include cycle among " << graph.classCount() << " classes (" << graph.fileCount()
        << " files)\n";
    return out.str();
  }
  out << cycles.size() << " include cycle" << (cycles.size() == 1 ? "" : "s") << " among "
      << graph.classCount() << " classes (a header and its source count as one class):\n";
  int n = 0;
  for (const auto& members : cycles) {
    out << "\ncycle " << ++n << ", " << members.size() << " classes: ";
    for (std::size_t i = 0; i < members.size(); ++i) out << (i ? ", " : "") << members[i];
    out << "\n  shortest loop through " << members.front() << ":";
    // Every member is followed by an arrow, and the first class printed after the loop closes it:
    // "a -> b -> a".
    for (const std::string& m : graph.shortestLoop(members.front(), members))
      out << ' ' << m << " ->";
    out << ' ' << members.front() << "\n  includes inside it:\n";
    for (const Include& inc : graph.includesWithin(members)) {
      out << "    " << inc.from << " includes " << inc.to << '\n';
    }
  }
  return out.str();
}

}  // namespace includecycles
