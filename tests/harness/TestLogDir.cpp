#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

// Every test process logs into a state folder of its own, removed at the end:
// the log lines of the tests themselves, and those of every game binary a test
// starts (it inherits XDG_STATE_HOME). The user's own log is never touched.
class TestLogDir : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zemo-test-state-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::setenv("XDG_STATE_HOME", dir_.c_str(), 1);
    platform::Log::openFile(dir_ / "zemo" / "zemo.log");
  }
  void TearDown() override {
    platform::Log::close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
};

const auto* const kTestLogDir = ::testing::AddGlobalTestEnvironment(new TestLogDir);

}  // namespace
