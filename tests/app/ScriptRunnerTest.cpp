#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assembly/Script.h"
#include "e2e/GameRun.h"
#include "platform/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The first error of a script, or none.
std::optional<Script::Error> errorOf(const std::string& text) {
  Script::Error error;
  if (Script::parse(text, error)) return std::nullopt;
  return error;
}

}  // namespace

TEST(ScriptTest, NumbersMustBeWholeAndInRange) {
  // Several entries sit one step past a limit that the accepted list below reaches exactly: wait
  // 1000001 against 1000000, away 3155760001 against 3155760000. The twenty-digit away value does
  // not fit in 64 bits, so it must be refused rather than wrapped into range.
  const std::vector<std::string> refused = {
      "wait inf",
      "wait nan",
      "wait 1e12",
      "wait 1.7",
      "wait -1",
      "wait 1000001",
      "wait 0x10",
      "wait 12abc",
      "tap nan nan",
      "tap 1.5 2",
      "tap 10001 0",
      "press 0 inf",
      "drag 0 0 10 10 inf",
      "drag 0 0 inf 10 5",
      "drag 0 0 10 10 0",
      "drag 0 0 10 10 10001",
      "away 1e30",
      "away -5",
      "away 3155760001",
      "away 99999999999999999999",
      "wait expedition",
      "wait expedition -1",
      "wait expedition 1000001",
      "wait expedition 2.5",
      "wait expedition 3 4",
  };
  for (const std::string& line : refused) {
    SCOPED_TRACE(line);
    const auto error = errorOf("wait 1\n" + line + "\nquit\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->text, line);
  }
  const std::vector<std::string> accepted = {
      "wait 0",
      "wait 1000000",
      "tap -10000 10000",
      "release 320 480",
      "tap msg_mc",
      "away 0",
      "away 3155760000",
      "drag 0 0 640 960 10000",
      "wait expedition 0",
      "wait expedition 1000000",
  };
  for (const std::string& line : accepted) {
    // The streamed message is evaluated only when the expectation fails, so the empty optional of
    // an accepted line is not dereferenced.
    EXPECT_FALSE(errorOf(line)) << line << ": " << errorOf(line)->message;
  }
}

TEST(ScriptTest, ReadsCommandsWithCommentsByteOrderMarkAndCrLf) {
  Script::Error error;
  const auto script = Script::parse(
      "\xEF\xBB\xBFwait 3\r\n# a note\r\n\r\ntap 10 -20 # the corner\r\nprint sounds\r\n"
      "print store zemo day\nprint element a.b\nshot x.png\nwait expedition 7\nprint browser",
      error);
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  const auto& c = script->commands();
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].kind, Script::Kind::Wait);
  EXPECT_EQ(c[0].numbers, std::vector<std::int64_t>{3});
  EXPECT_EQ(c[1].kind, Script::Kind::Tap);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[1].numbers, (std::vector<std::int64_t>{10, -20}));
  EXPECT_EQ(c[2].kind, Script::Kind::PrintSounds);
  EXPECT_EQ(c[3].kind, Script::Kind::PrintStore);
  EXPECT_EQ(c[3].target, "zemo");
  EXPECT_EQ(c[3].key, "day");
  EXPECT_EQ(c[4].kind, Script::Kind::PrintElement);
  EXPECT_EQ(c[5].kind, Script::Kind::Shot);
  EXPECT_EQ(c[5].target, "x.png");
  EXPECT_EQ(c[6].kind, Script::Kind::WaitExpedition);
  EXPECT_EQ(c[6].numbers, std::vector<std::int64_t>{7});
  EXPECT_EQ(c[7].kind, Script::Kind::PrintBrowser);

  // Words that make no command.
  for (const std::string line :
       {"jump", "print", "print sounds now", "quit now", "print store", "print browser now"}) {
    EXPECT_TRUE(errorOf(line)) << line;
  }
}

// The real binary: a bad line anywhere stops the run before it starts, with
// exit code 2 and the line named; a folder is not a script.
TEST(ScriptRunnerTest, BadScriptsExitWithCodeTwoAndSayWhy) {
  TempDir dir;
  const fs::path script = dir.path() / "bad.txt";
  // The valid print comes first on purpose: if commands ran before the whole script was checked,
  // it would leave an output line.
  TempDir::writeFile(script, "print store zemo\nwait 10\naway 1e30\n");
  GameRun run = runGame(script, dir.path() / "data");
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(run.lines.empty()) << "the script ran before it was checked";
  const std::string err = TempDir::readFile(dir.path() / "data.err");
  EXPECT_NE(err.find("bad.txt:3: "), std::string::npos) << err;
  EXPECT_NE(err.find("away 1e30"), std::string::npos) << err;

  for (const fs::path& notAScript : {dir.path(), dir.path() / "missing.txt"}) {
    run = runGame(notAScript, dir.path() / "data");
    EXPECT_EQ(run.code, 2) << notAScript;
  }
}

// What the run reads is bounded and what it writes is checked: a device or a
// pipe is no script (a pipe with no writer would hold the run up for ever), a
// script is at most Script::kMaxBytes, and a screenshot or an event log that
// cannot be written ends the run with exit code 2 and says so.
TEST(ScriptRunnerTest, UnreadableScriptsAndUnwritableOutputsExitWithCodeTwo) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path large = dir.path() / "large.txt";
  TempDir::writeFile(large, "wait 1\n" + std::string(Script::kMaxBytes, '#') + "\n");
  const fs::path shot = dir.path() / "shot.txt";
  TempDir::writeFile(shot, "wait 2\nshot /dev/full\nquit\n");
  struct Case {
    fs::path script;
    std::string args;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"/dev/zero", "", "is not a regular file"},
      {fifo, "", "is not a regular file"},
      {large, "", "is larger than 1048576 bytes"},
      {shot, "", "cannot write /dev/full"},
      {e2eScript("first_expedition.txt"), "--seed 1 --no-promo --event-log /dev/full",
       "cannot write the event log /dev/full"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.script.string() + " " + c.args);
    const fs::path data = dir.path() / ("data" + std::to_string(i));
    const GameRun run = runGame(c.script, data, dir.path(), c.args);
    EXPECT_EQ(run.code, 2);
    const std::string err = TempDir::readFile(data.string() + ".err");
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

// A script can check that something is hidden, and which sounds the game
// started: each print sounds lists the plays since the one before.
TEST(ScriptRunnerTest, PrintsHiddenElementsAndTheSoundsStarted) {
  TempDir dir;
  const fs::path script = dir.path() / "title.txt";
  // Four prints give four output lines: the element is lines[0], the three sound lists are
  // lines[1] to lines[3]. Nothing runs between the first two sound lists, so the second must be
  // empty.
  TempDir::writeFile(script,
                     "wait 60\nprint element loading.doorL\nprint sounds\nprint sounds\n"
                     "tap 320 600\nwait 20\nprint sounds\n");
  const GameRun run = runGame(script, dir.path() / "data");
  ASSERT_EQ(run.code, 0) << TempDir::readFile(dir.path() / "data.err");
  ASSERT_EQ(run.lines.size(), 4u);

  const auto door = nlohmann::json::parse(run.lines[0]);
  EXPECT_EQ(door["path"], "loading.doorL");
  EXPECT_EQ(door["visible"], false);

  const auto title = nlohmann::json::parse(run.lines[1]);
  ASSERT_EQ(title.size(), 1u) << run.lines[1];
  EXPECT_EQ(title[0]["name"], "Main3Sound");
  EXPECT_EQ(title[0]["music"], true);
  EXPECT_EQ(title[0]["plays"], 30000);
  EXPECT_EQ(run.lines[2], "[]");
  const auto opening = nlohmann::json::parse(run.lines[3]);
  // This must stop the test on an empty list, because back() needs an element. Only the last sound
  // is checked, so others may come before it.
  ASSERT_FALSE(opening.empty()) << run.lines[3];
  EXPECT_EQ(opening.back()["name"], "Main1Sound");
}
