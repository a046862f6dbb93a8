// The recipe readers and renderers of soundgen, on small recipes written here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/TempDir.h"
#include "soundgen/EffectParser.h"
#include "soundgen/EffectRenderer.h"
#include "soundgen/RecipeText.h"
#include "soundgen/SongParser.h"
#include "soundgen/SongRenderer.h"

namespace {

// Samples per second, used to turn times into buffer indices: a 2 s bar is 88200 samples. It has
// to match the rate the renderers write at, or the timing checks below fail.
constexpr double kRate = 44100;

class Recipes : public ::testing::Test {
 protected:
  // Goes through a real file because the reader takes a path, and the error tests expect that
  // file's name in the message. A second call with the same name replaces the first file's text.
  RecipeText recipe(const std::string& file, const std::string& body) {
    TempDir::writeFile(dir_.path() / file, body);
    return RecipeText(dir_.path() / file);
  }
  Song song(const std::string& body) {
    RecipeText text = recipe("Test.song", body);
    return SongParser(text, 7).parse();
  }
  std::vector<float> render(const std::string& body) {
    Song s = song(body);
    return SongRenderer(s).render();
  }
  std::vector<float> renderEffect(const std::string& body) {
    RecipeText text = recipe("Test.sfx", body);
    Effect effect = EffectParser(text).parse();
    return EffectRenderer(effect, 7).render();
  }

  TempDir dir_;
};

// Index of the first sample above a small noise floor. A silent buffer gives its size, so a caller
// turning the result into a time gets the buffer's full length and fails its check instead of
// reading past the end.
std::size_t firstSound(const std::vector<float>& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::fabs(s[i]) > 1e-4) return i;
  }
  return s.size();
}

// The lead is declared first, which makes it instrument 0 in the parsed notes. At 120 beats a
// minute a 4/4 bar lasts 4 * 0.5 = 2 s; the loop test builds its sample counts on that.
const char* kHeader =
    "tempo 120\n"
    "meter 4/4\n"
    "voice lead square duty=0.25 release=300 echo=0.5,0.5,2\n"
    "voice bass triangle\n";

}  // namespace

TEST_F(Recipes, ShortLinesRepeatToFillThePatternAndLikeCopiesAPattern) {
  Song s = song(std::string(kHeader) +
                "pattern A bars=2\n"
                "lead: C5/2 E5 | G5/1\n"
                "bass: C3/4 G2\n"  // half a bar: plays four times
                "end\n"
                "pattern B like=A\n"
                "lead: A4/1*2\n"
                "end\n"
                "order A B*2\n");
  // Both patterns last 2 bars of 4 beats, and the order plays three of them: 3 * 8 = 24.
  EXPECT_DOUBLE_EQ(s.totalBeats, 24);
  int lead = 0, bass = 0;
  for (const NoteEvent& n : s.notes) (n.instrument == 0 ? lead : bass)++;
  // A has three lead notes. B's own lead line replaces the copied one with a single note, heard
  // twice. The bass line is not replaced, so its 8 notes sound in all three passes.
  EXPECT_EQ(lead, 3 + 1 + 1);
  EXPECT_EQ(bass, 8 * 3);
  const NoteEvent* lastLead = nullptr;
  for (const NoteEvent& n : s.notes) {
    if (n.instrument == 0) lastLead = &n;
  }
  ASSERT_NE(lastLead, nullptr);
  // The third pass starts at 2 * 8 = 16. In A4/1*2 the *2 stretches the whole note from 4 to 8
  // beats; it does not strike it twice.
  EXPECT_DOUBLE_EQ(lastLead->beat, 16);
  EXPECT_DOUBLE_EQ(lastLead->beats, 8);
}

TEST_F(Recipes, TiesChordsAndAccentsBecomeOneNote) {
  Song s = song(std::string(kHeader) +
                "pattern A bars=1\n"
                "lead: C4+E4+G4!/4. ~/8 r/2\n"
                "end\n"
                "order A\n");
  ASSERT_EQ(s.notes.size(), 1u);
  // The dotted quarter is 1.5 beats and the tied eighth adds 0.5. The rest fills the bar but
  // produces no event.
  EXPECT_DOUBLE_EQ(s.notes[0].beats, 2);
  EXPECT_EQ(s.notes[0].midi, (std::vector<double>{60, 64, 67}));
  EXPECT_GT(s.notes[0].velocity, 1);
}

TEST_F(Recipes, ALoopRepeatedFromTheStartOffsetPlaysItsBarsOverAndOverExactly) {
  // Notes ring (release and echoes) past the end of the bar. Played from the
  // start offset to the end and then from the start offset again, one pass of
  // A must be exactly what A played twice sounds like, tails included.
  std::string pattern =
      "pattern A bars=1\n"
      "lead: r/2 C5/4 E5\n"
      "bass: C3/2 G2\n"
      "end\n";
  std::vector<float> once = render(std::string(kHeader) + pattern + "order A\n");
  std::vector<float> twice = render(std::string(kHeader) + pattern + "order A*2\n");
  // Samples before the first downbeat. The expected sizes are this lead-in plus whole bars, with
  // nothing added for ringing tails: those have to be folded back into the loop.
  const auto lead = static_cast<std::size_t>(std::llround(kMusicStartMs / 1000 * kRate));
  const auto bar = static_cast<std::size_t>(2 * kRate);
  ASSERT_EQ(once.size(), lead + bar);
  ASSERT_EQ(twice.size(), lead + 2 * bar);
  EXPECT_GT(*std::max_element(once.begin(), once.end()), 0.5f);

  // Imitates the player: the part after the lead-in, twice in a row. If a tail were cut at the end
  // of the bar, the second pass would differ from the bar rendered inside A*2.
  std::vector<float> played(once.begin() + static_cast<std::ptrdiff_t>(lead), once.end());
  played.insert(played.end(), once.begin() + static_cast<std::ptrdiff_t>(lead), once.end());
  double worst = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    worst = std::max(worst, static_cast<double>(std::fabs(played[i] - twice[lead + i])));
  }
  EXPECT_LT(worst, 1e-4);
  // Before the start offset the file holds the end of the bar, so starting
  // from the very beginning runs into the downbeat just as a repeat does.
  for (std::size_t i = 0; i < lead; ++i) {
    ASSERT_EQ(once[i], once[bar + i]) << "sample " << i;
  }
}

TEST_F(Recipes, TheFirstDownbeatLandsAtTheStartOffset) {
  for (const char* loop : {"loop yes\n", "loop no\n"}) {
    SCOPED_TRACE(loop);
    // The short release, the missing echo and the 3.5 beats of rest let the note die out well
    // before the bar ends. Otherwise a looping song would carry its tail into the lead-in, and
    // firstSound would find that instead of the downbeat.
    std::vector<float> s = render(std::string("tempo 120\nvoice lead square release=5\n") + loop +
                                  "pattern A bars=1\nlead: C5/8 r/8 r/4 r/2\nend\norder A\n");
    EXPECT_NEAR(firstSound(s) / kRate * 1000, kMusicStartMs, 0.1);
  }
}

TEST_F(Recipes, AnEffectStartsAfterItsLeadInAndRepeatsAsAsked) {
  std::vector<float> s = renderEffect(
      "start 100\n"
      "layer square freq=880 len=50 repeat=3 every=100 fade=0.5\n");
  EXPECT_NEAR(firstSound(s) / kRate * 1000, 100, 0.1);
  auto level = [&](double fromMs) {
    float peak = 0;
    for (auto i = static_cast<std::size_t>(fromMs / 1000 * kRate);
         i < static_cast<std::size_t>((fromMs + 50) / 1000 * kRate); ++i) {
      peak = std::max(peak, std::fabs(s[i]));
    }
    return peak;
  };
  // Hits start at 100, 200 and 300 ms and fade=0.5 halves each one after the first: 1, 0.5, 0.25.
  // Dividing by the first level keeps the check independent of overall loudness. The last hit ends
  // at 300 + 50 = 350 ms.
  EXPECT_NEAR(level(200) / level(100), 0.5, 0.05);
  EXPECT_NEAR(level(300) / level(100), 0.25, 0.05);
  EXPECT_NEAR(s.size() / kRate * 1000, 100 + 250, 1);
}

TEST_F(Recipes, MistakesNameTheFileAndLine) {
  struct Case {
    std::string body;
    std::string expected;
  };
  const std::string head = "tempo 120\nvoice lead square\n";
  const Case cases[] = {
      {head + "pattern A bars=1\nlead: C4/2 E4/4 G4/2 |\nend\norder A\n",
       ":4: lead: bar line at beat"},
      {head + "pattern A bars=2\nlead: C4/2 E4/2 G4/4\nend\norder A\n", ":4: lead: the line lasts"},
      {head + "pattern A bars=1\nlead: H4/1\nend\norder A\n", ":4: lead: 'H4/1' is not a note"},
      {head + "pattern A bars=1\nlead: r/2 ~/2\nend\norder A\n",
       ":4: lead: '~' must follow a note"},
      {head + "pattern A bars=1\nlead: C4/1\nend\norder A B\n", ":6: no pattern 'B'"},
      {head + "pattern A bars=1\ndrum: C4/1\nend\norder A\n", ":4: no voice or drums named 'drum'"},
      {"tempo 120\nvoice lead square volume=3\n", ":2: unknown parameter 'volume'"},
      // Music always starts where the game starts it.
      {"tempo 120\nstart 0\n", ":2: unknown setting 'start'"},
      {"tempo 120\nvoice lead square\npattern A bars=1\nlead: C4/1\n",
       ":3: pattern 'A' has no 'end'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    try {
      song(c.body);
      // Reached only when the parser accepted the bad recipe; without it such a case would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const RecipeText::Error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("Test.song" + c.expected), std::string::npos) << message;
    }
  }
}

TEST_F(Recipes, SharpsAreNotComments) {
  // A # inside a word is a sharp, while one that starts a word opens a comment. The line holding
  // nothing but a comment leaves no entry, hence one line from two.
  RecipeText text = recipe("Test.song", "lead: C#4/4 # a comment\n# whole line\n");
  ASSERT_EQ(text.lines().size(), 1u);
  EXPECT_EQ(text.lines()[0].words, (std::vector<std::string>{"lead:", "C#4/4"}));
}
