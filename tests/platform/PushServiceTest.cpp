/*
 * Checks when push services deliver, by noting their callbacks as lines of text. ScriptedPush
 * queues its answers on the Stage, and they reach the listener only when runPosted() is called, so
 * each check looks at the lines around that call. DesktopPush is driven the same way and must stay
 * silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceProfile.h"
#include "platform/push/DesktopPush.h"
#include "platform/push/ScriptedPush.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

namespace {

// The callbacks hold this object's address, so it must stay in place for as long as the service
// can still call them.
struct Heard {
  std::vector<std::string> lines;
  void listen(platform::PushService& s) {
    s.onToken = [this](const std::string& t) { lines.push_back("token " + t); };
    s.onStatus = [this](const auto& st) { lines.push_back("status " + st.level + " " + st.code); };
    s.onNotification = [this](const auto& n) { lines.push_back("notification " + n.type); };
  }
};

}  // namespace

// Whatever a subscription brings arrives between ticks, never inside the
// call that asked; a desktop subscription brings nothing at all.
TEST(PushService, AnswersComeBetweenTicksAsScripted) {
  using Answer = platform::ScriptedPush::Answer;
  struct Case {
    Answer answer;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {Answer::kToken, {std::string("token ") + platform::ScriptedPush::kDefaultToken}},
      {Answer::kRefuse, {"status error subscription refused"}},
      {Answer::kSilence, {}},
  };
  platform::ManualClock clock;
  for (const auto& c : cases) {
    // A new stage for each case keeps one case's queue out of the next.
    platform::Stage stage(clock, platform::DeviceProfile::desktop());
    platform::ScriptedPush push(stage);
    push.answer = c.answer;
    Heard heard;
    heard.listen(push);
    push.subscribe({});
    EXPECT_TRUE(heard.lines.empty());
    stage.runPosted();
    EXPECT_EQ(heard.lines, c.heard);
    // The request is recorded whatever the answer, even when refused or met with silence.
    EXPECT_EQ(push.subscriptions().size(), 1u);
  }

  platform::Stage stage(clock, platform::DeviceProfile::desktop());
  platform::DesktopPush desktop;
  Heard heard;
  heard.listen(desktop);
  desktop.subscribe({});
  stage.runPosted();
  EXPECT_TRUE(heard.lines.empty());
}

// A notice still queued when its service goes is dropped, not delivered to a
// listener that went with it.
TEST(PushService, NoticeOfAServiceThatWentIsDropped) {
  platform::ManualClock clock;
  platform::Stage stage(clock, platform::DeviceProfile::desktop());
  // Declared outside the block so that it outlives the service; a notice delivered too late would
  // then show up as a line.
  Heard heard;
  {
    platform::ScriptedPush push(stage);
    heard.listen(push);
    push.sendToken("abc");
    push.sendNotification({"alert", {{"message", "x"}}});
  }
  stage.runPosted();
  EXPECT_TRUE(heard.lines.empty());
}
