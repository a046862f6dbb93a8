// Seeded expeditions played by zemo-sim, compared line by line with the logs
// kept beside them: any change to the rules shows as a diff to read. After a
// change that is meant, write the log again with the command the failure
// prints.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expedition/GoldenRuns.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(std::istream& in) {
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

class SimGoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(SimGoldenTest, LogMatchesTheKeptOne) {
  const std::string name = GetParam();
  std::string command = std::string(ZEMO_SIM) + " " + trimmed(readFile(kGolden / (name + ".args")));
  const fs::path commands = kGolden / (name + ".commands");
  if (fs::exists(commands)) command += " --commands " + commands.string();
  const std::string regenerate = command + " > " + (kGolden / (name + ".jsonl")).string();

  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ASSERT_EQ(::pclose(pipe), 0) << command;

  std::istringstream got(output);
  std::ifstream kept(kGolden / (name + ".jsonl"));
  ASSERT_TRUE(kept) << "no kept log; write it with\n  " << regenerate;
  const std::vector<std::string> a = lines(got), b = lines(kept);
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    ASSERT_EQ(a[i], b[i]) << "first difference on line " << i + 1
                          << "; if the change is meant, write the log again with\n  " << regenerate;
  }
  EXPECT_EQ(a.size(), b.size()) << regenerate;
}

INSTANTIATE_TEST_SUITE_P(Runs, SimGoldenTest, testing::ValuesIn(goldenNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
