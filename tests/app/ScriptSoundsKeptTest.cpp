// A headless run records every sound for `print sounds`, and keeps only what
// a print sounds still to come can show: a script of millions of ticks would
// otherwise hold every play of every expedition.
#include <gtest/gtest.h>

#include <sstream>

#include "assembly/GameApp.h"
#include "assembly/ScriptRunner.h"
#include "platform/TempDir.h"
#include "platform/sound/RecordingSound.h"

namespace {

TEST(ScriptSoundsKeptTest, OnlyPlaysAPrintStillToComeCanShowAreKept) {
  // The title's music starts within 40 ticks; the press starts the opening.
  for (const char* script :
       {"wait 40\ntap 320 600\nwait 40\n", "wait 40\nprint sounds\ntap 320 600\nwait 40\n",
        "wait 40\ntap 320 600\nwait 40\nprint sounds\n"}) {
    SCOPED_TRACE(script);
    TempDir dir;
    GameOptions options;
    options.headless = true;
    options.noPromo = true;
    options.seed = 1;
    options.dataDir = dir.path();
    GameApp app(options);
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    ASSERT_EQ(runner.runText(script, "script"), 0) << err.str();
    EXPECT_EQ(app.soundRecord()->plays().size(), 0u);
    // Sounds did play, and a print shows them though they are then forgotten.
    if (out.str().empty()) continue;
    EXPECT_NE(out.str(), "[]\n");
  }
}

}  // namespace
