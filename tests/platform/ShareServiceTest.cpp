#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceProfile.h"
#include "platform/display/Picture.h"
#include "platform/share/ScriptedShare.h"
#include "platform/share/ShareService.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

namespace {

using Step = platform::ScriptedShare::Step;
using Target = platform::ShareService::Target;

std::shared_ptr<const platform::Image> picture(const std::string& name) {
  return std::make_shared<platform::Image>(name, 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
}

// Makes, fills and launches a sheet; the step that refused, kNone if none did.
Step fillAndLaunch(platform::ShareService& share, std::unique_ptr<platform::ShareSheet>& sheet,
                   platform::ShareService::Completion done = {}) {
  sheet = share.createSheet(Target::kTwitter, std::move(done));
  if (!sheet) return Step::kCreate;
  if (!sheet->clear()) return Step::kClear;
  if (!sheet->setText("王様\n勇者")) return Step::kSetText;
  if (!sheet->addUrl("http://h.test/rq-zemo")) return Step::kAddUrl;
  if (!sheet->addImage(platform::Picture(picture("King-1")))) return Step::kAddImage;
  if (!sheet->launch()) return Step::kLaunch;
  return Step::kNone;
}

}  // namespace

// The scripted sheet keeps what it was given up to its launch, and a step
// told to fail refuses: nothing after it is launched. A desktop offers no
// sheet at all; the phone profile that stands in for iOS offers one.
TEST(ShareService, ScriptedStepsFailWhereToldAndOnlyLaunchedSheetsCount) {
  platform::ManualClock clock;
  platform::Stage stage(clock, platform::DeviceProfile::desktop());
  for (Step fail : {Step::kNone, Step::kCreate, Step::kClear, Step::kSetText, Step::kAddUrl,
                    Step::kAddImage, Step::kLaunch}) {
    SCOPED_TRACE(static_cast<int>(fail));
    platform::ScriptedShare share(stage);
    share.failAt = fail;
    std::unique_ptr<platform::ShareSheet> sheet;
    EXPECT_EQ(fillAndLaunch(share, sheet), fail);
    if (fail != Step::kNone) {
      EXPECT_TRUE(share.launched().empty());
      continue;
    }
    ASSERT_EQ(share.launched().size(), 1u);
    const auto& shared = share.launched()[0];
    EXPECT_EQ(shared.text, "王様\n勇者");
    EXPECT_EQ(shared.urls, std::vector<std::string>{"http://h.test/rq-zemo"});
    ASSERT_EQ(shared.images.size(), 1u);
    EXPECT_EQ(shared.images[0]->name(), "King-1");
  }

  // Clearing drops what an earlier fill gave.
  platform::ScriptedShare share(stage);
  auto sheet = share.createSheet(Target::kTwitter, {});
  ASSERT_TRUE(sheet->setText("old") && sheet->addUrl("http://old") && sheet->clear());
  ASSERT_TRUE(sheet->setText("new") && sheet->launch());
  EXPECT_EQ(share.launched().back().text, "new");
  EXPECT_TRUE(share.launched().back().urls.empty());
  EXPECT_FALSE(sheet->addImage(platform::Picture()));  // a picture that shows nothing

  auto desktop = platform::ShareService::forDevice(platform::DeviceProfile::desktop(), stage);
  EXPECT_FALSE(desktop->available(Target::kTwitter));
  EXPECT_EQ(desktop->createSheet(Target::kTwitter, {}), nullptr);
  auto phone =
      platform::ShareService::forDevice(*platform::DeviceProfile::byName("ios-tall"), stage);
  EXPECT_TRUE(phone->available(Target::kTwitter));
}

// A sheet's outcome arrives between ticks, never inside the call that
// launched it, and never once the sheet has been released; a sheet that
// outlives its service refuses every step.
TEST(ShareService, CompletionComesBetweenTicksOnlyWhileTheSheetIsHeld) {
  platform::ManualClock clock;
  platform::Stage stage(clock, platform::DeviceProfile::desktop());
  std::vector<std::string> heard;
  auto listen = [&](const char* who) {
    return [&heard, who](bool shared) {
      heard.push_back(std::string(who) + (shared ? " shared" : " cancelled"));
    };
  };

  platform::ScriptedShare share(stage);
  std::unique_ptr<platform::ShareSheet> first, second;
  ASSERT_EQ(fillAndLaunch(share, first, listen("first")), Step::kNone);
  EXPECT_TRUE(heard.empty());
  stage.runPosted();
  EXPECT_EQ(heard, std::vector<std::string>{"first shared"});

  share.completeOnLaunch = false;
  heard.clear();
  ASSERT_EQ(fillAndLaunch(share, second, listen("second")), Step::kNone);
  stage.runPosted();
  EXPECT_TRUE(heard.empty());
  share.complete(false);
  stage.runPosted();
  EXPECT_EQ(heard, std::vector<std::string>{"second cancelled"});
  EXPECT_EQ(share.sheetsHeld(), 2);

  heard.clear();
  share.complete(true);
  second.reset();
  stage.runPosted();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(share.sheetsMade(), 2);
  EXPECT_EQ(share.sheetsHeld(), 1);

  std::unique_ptr<platform::ShareSheet> orphan;
  {
    platform::ScriptedShare gone(stage);
    orphan = gone.createSheet(Target::kTwitter, listen("orphan"));
  }
  EXPECT_FALSE(orphan->setText("x"));
  EXPECT_FALSE(orphan->launch());
  stage.runPosted();
  EXPECT_TRUE(heard.empty());
}
