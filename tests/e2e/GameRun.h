#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The real game binary, run headless on a script, as a player's bug report
// or a demo would run it.
struct GameRun {
  int code = -1;
  std::vector<std::string> lines;  // stdout, line by line
};

// Runs the script with its data in `dataDir`, inside `workDir` (where
// relative screenshot names land; the current folder when empty). Standard
// error goes to "<script>.err" beside the data. The game speaks Japanese
// whatever the machine's locale, unless `extraArgs` names a language.
inline GameRun runGame(const std::filesystem::path& script, const std::filesystem::path& dataDir,
                       const std::filesystem::path& workDir = {},
                       const std::string& extraArgs = "") {
  std::string cmd;
  if (!workDir.empty()) cmd = "cd '" + workDir.string() + "' && ";
  // A package's build knows no build tree: its game is told where the data is.
  const std::string data = ZEMO_BUILD_TREE_ASSETS
                               ? ""
                               : std::string(" --assets '") + ZEMO_SOURCE_ASSETS +
                                     "' --generated '" + ZEMO_GEN_ASSETS + "'";
  cmd += std::string("'") + ZEMO_BINARY + "' --headless --script '" + script.string() +
         "' --data-dir '" + dataDir.string() + "'" + data + " " +
         (extraArgs.find("--lang") == std::string::npos ? "--lang ja " : "") + extraArgs + " 2>'" +
         (dataDir.string() + ".err") + "'";
  GameRun run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

// A script kept with the end-to-end tests.
inline std::filesystem::path e2eScript(const std::string& name) {
  return std::filesystem::path(ZEMO_SOURCE_ASSETS).parent_path() / "tests/e2e/scripts" / name;
}

// An empty working folder for `tag`, of this test process alone.
inline std::filesystem::path freshWork(const std::string& tag) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("zemo-" + tag + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  return work;
}

// The lines of a text file; none if it cannot be read.
inline std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
