// Checks the generated sound files: each named sound is there, decodes and is
// heard; each looping tune has a beat and a melody, is laid out for the way
// the game repeats it and repeats without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "LoopFiles.h"
#include "soundgen/RecipeText.h"
#include "soundgen/SongParser.h"

namespace {

using loopfiles::decoded;
using loopfiles::Decoded;
using loopfiles::kRate;

double rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(count, 1)));
}

enum class Kind { Effect, Once, Loop };

struct Named {
  const char* name;
  Kind kind;
};

const std::vector<Named>& allSounds() {
  static const std::vector<Named> sounds = {
      {"ClickSound", Kind::Effect},   {"NGSound", Kind::Effect},
      {"HanasuSound", Kind::Effect},  {"SoubiSound", Kind::Effect},
      {"PaySound", Kind::Effect},     {"RankUpSound", Kind::Effect},
      {"KyokaOKSound", Kind::Effect}, {"KougekiSound", Kind::Effect},
      {"DameSound", Kind::Effect},    {"GekihaSound", Kind::Effect},
      {"DelSound", Kind::Effect},     {"IemGetSound", Kind::Effect},
      {"IshiGetSound", Kind::Effect}, {"KaihukuSound", Kind::Effect},
      {"EkisuSound", Kind::Effect},   {"KekkaItemSound", Kind::Effect},
      {"KekkaOKSound", Kind::Effect}, {"E2", Kind::Effect},
      {"E3", Kind::Effect},           {"E4", Kind::Effect},
      {"Main1Sound", Kind::Loop},     {"Main2Sound", Kind::Once},
      {"Main3Sound", Kind::Loop},     {"Main5Sound", Kind::Once},
      {"Main6Sound", Kind::Loop},     {"Main7Sound", Kind::Once},
      {"Main8Sound", Kind::Once},     {"GSound1", Kind::Loop},
      {"GSound2", Kind::Loop},        {"GSound3", Kind::Loop},
      {"GSound4", Kind::Loop},        {"GSound5", Kind::Loop},
      {"GSound6", Kind::Loop},        {"GSound7", Kind::Loop},
      {"GSound8", Kind::Loop},        {"GSound9", Kind::Loop},
      {"GSound10", Kind::Loop},
  };
  return sounds;
}

std::vector<std::string> loops() {
  std::vector<std::string> out;
  for (const Named& n : allSounds()) {
    if (n.kind == Kind::Loop) out.push_back(n.name);
  }
  return out;
}

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wn = 1;
      for (std::size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wn *= w;
      }
    }
  }
}

// Strength of the strongest periodicity of note onsets between 40 and 240
// beats a minute, against the average over that range: near 1 for sound with
// no pulse, well above for a steady beat. Onsets are rises in the energy of
// the sample-to-sample change, which follows attacks rather than held notes.
double beatStrength(const std::vector<float>& s) {
  constexpr std::size_t kHop = 441;  // 10 ms
  std::size_t frames = s.size() / kHop;
  std::vector<double> energy(frames), onset(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (std::size_t i = f * kHop + 1; i < (f + 1) * kHop; ++i) {
      double d = static_cast<double>(s[i]) - s[i - 1];
      sum += d * d;
    }
    energy[f] = std::sqrt(sum);
  }
  for (std::size_t f = 0; f < frames; ++f) {
    onset[f] = std::max(0.0, energy[f] - energy[(f + frames - 1) % frames]);
  }
  std::vector<double> ac;
  for (std::size_t lag = 25; lag <= 150; ++lag) {
    double sum = 0;
    for (std::size_t f = 0; f < frames; ++f) sum += onset[f] * onset[(f + lag) % frames];
    ac.push_back(sum);
  }
  double mean = 0;
  for (double v : ac) mean += v / static_cast<double>(ac.size());
  return *std::max_element(ac.begin(), ac.end()) / mean;
}

// The loudest pitch (as a MIDI note) between 200 and 2500 Hz in windows every
// eighth of a second, or -1 where nothing stands out as a tone (noise, silence).
std::vector<int> dominantPitches(const std::vector<float>& s) {
  constexpr std::size_t kSize = 4096;
  std::vector<int> out;
  for (std::size_t at = 0; at + kSize <= s.size(); at += kRate / 8) {
    std::vector<std::complex<double>> a(kSize);
    for (std::size_t i = 0; i < kSize; ++i) {
      double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kSize);
      a[i] = s[at + i] * hann;
    }
    fft(a);
    std::size_t lo = 200 * kSize / kRate, hi = 2500 * kSize / kRate, best = lo;
    for (std::size_t b = lo; b <= hi; ++b) {
      if (std::abs(a[b]) > std::abs(a[best])) best = b;
    }
    double mean = 0;
    for (std::size_t b = lo; b <= hi; ++b)
      mean += std::abs(a[b]) / static_cast<double>(hi - lo + 1);
    if (std::abs(a[best]) < 8 * mean) {
      out.push_back(-1);
      continue;
    }
    double hz = static_cast<double>(best) * kRate / kSize;
    out.push_back(static_cast<int>(std::lround(69 + 12 * std::log2(hz / 440))));
  }
  return out;
}

// Energy of the sample-to-sample change in a short window round `centre`: a
// click is a burst of it.
double changeEnergy(const std::vector<float>& s, std::size_t centre) {
  double sum = 0;
  for (std::size_t k = centre - 128; k < centre + 128; ++k) {
    double d = static_cast<double>(s[k + 1]) - s[k];
    sum += d * d;
  }
  return sum;
}

// What is wrong with a loop file, empty when nothing is. The game plays a loop
// from its start offset to the end and then from the start offset again, so
// the file must be that lead-in followed by whole bars of music, the lead-in a
// copy of the music's last moments, and the repeat must not click.
std::vector<std::string> loopFileFaults(const std::string& name, const std::vector<float>& s) {
  std::vector<std::string> faults;
  auto fault = [&](std::string what) { faults.push_back(name + ": " + what); };
  const std::size_t lead = loopfiles::leadSamples();
  RecipeText recipe(std::filesystem::path(ZEMO_SOURCE_ASSETS) / "sound" / (name + ".song"));
  Song song = SongParser(recipe, 1).parse();
  const double bars = song.totalBeats / song.barBeats;
  const auto barsLong =
      static_cast<std::size_t>(std::llround(song.totalBeats * 60 / song.tempo * kRate));
  if (s.size() < lead + kRate) {
    fault("too short to loop");
    return faults;
  }
  const std::size_t body = s.size() - lead;
  if (body != barsLong) {
    fault("plays " + std::to_string(body) + " samples a pass; its " + std::to_string(bars) +
          " bars are " + std::to_string(barsLong));
  }

  // The lead-in against the end, allowing for what the lossy codec changes.
  double error = 0, level = 0;
  for (std::size_t i = 0; i < lead; ++i) {
    double end = s[s.size() - lead + i];
    error += (s[i] - end) * (s[i] - end);
    level += end * end;
  }
  error = std::sqrt(error / static_cast<double>(lead));
  level = std::sqrt(level / static_cast<double>(lead));
  if (error > 0.75 * level + 0.005) {
    fault("the lead-in differs from the end of the loop by " + std::to_string(error) +
          " rms against its level " + std::to_string(level));
  }

  // Round the repeat as the player makes it.
  const std::size_t w = 4096;
  std::vector<float> played = loopfiles::playedWithRepeat(s, lead, w);
  const std::size_t at = body;
  loopfiles::Join join = loopfiles::joinAt(played, at);
  if (join.jump > join.usual) {
    fault("jumps " + std::to_string(join.jump) +
          " where it starts over; steps around it are up to " + std::to_string(join.usual));
  }
  std::vector<double> energies;
  for (std::size_t c = 256; c + 256 < played.size(); c += 1009)
    energies.push_back(changeEnergy(played, c));
  std::sort(energies.begin(), energies.end());
  double burst = changeEnergy(played, at);
  if (burst > 1.2 * energies[energies.size() * 99 / 100]) {
    fault("a burst of change where it starts over: " + std::to_string(burst));
  }
  double across = rms(played, at - 256, 512);
  double around = std::max(rms(played, at - w, w - 256), rms(played, at + 256, w - 256));
  if (across >= 1.5 * around + 0.01) {
    fault("louder where it starts over (" + std::to_string(across) + ") than around it (" +
          std::to_string(around) + ")");
  }
  return faults;
}

}  // namespace

TEST(SoundAssets, EveryNamedSoundDecodesIsAudibleAndFitsItsUse) {
  for (const Named& n : allSounds()) {
    SCOPED_TRACE(n.name);
    const Decoded& d = decoded(n.name);
    ASSERT_TRUE(d.ok) << "missing or undecodable";
    EXPECT_EQ(d.rate, kRate);
    ASSERT_GT(d.samples.size(), 1000u);
    EXPECT_GT(rms(d.samples, 0, d.samples.size()), 0.03) << "too quiet to be heard";
    float peak = 0;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f) << "clips";
    switch (n.kind) {
      case Kind::Effect:
        EXPECT_LT(d.seconds(), 4.0);
        break;
      case Kind::Once:
        // Silent up to where the game starts it, so nothing is cut off.
        EXPECT_LT(rms(d.samples, 0, loopfiles::leadSamples()), 0.01);
        EXPECT_GT(d.seconds(), 1.5);
        EXPECT_LT(d.seconds(), 15.0);
        break;
      case Kind::Loop:
        EXPECT_GE(d.seconds(), 20.0);
        EXPECT_LE(d.seconds(), 60.0);
        break;
    }
  }
}

TEST(SoundAssets, EffectsPlayedFromAnOffsetKeepTheirSoundAfterIt) {
  // The game starts these part way in; what they mark must come after that point.
  const std::pair<const char*, double> offsets[] = {
      {"GekihaSound", 0.1}, {"DelSound", 0.1}, {"KekkaItemSound", 0.03}, {"KekkaOKSound", 0.03}};
  for (const auto& [name, seconds] : offsets) {
    SCOPED_TRACE(name);
    const Decoded& d = decoded(name);
    ASSERT_TRUE(d.ok);
    auto cut = static_cast<std::size_t>(seconds * kRate);
    ASSERT_GT(d.samples.size(), cut);
    EXPECT_LT(rms(d.samples, 0, cut), 0.01);
    EXPECT_GT(rms(d.samples, cut, d.samples.size() - cut), 0.03);
  }
}

TEST(SoundAssets, LoopsHaveASteadyBeat) {
  for (const std::string& name : loops()) {
    SCOPED_TRACE(name);
    const Decoded& d = decoded(name);
    ASSERT_TRUE(d.ok);
    EXPECT_GT(beatStrength(d.samples), 5.0);
  }
}

TEST(SoundAssets, LoopsCarryAMelody) {
  for (const std::string& name : loops()) {
    SCOPED_TRACE(name);
    const Decoded& d = decoded(name);
    ASSERT_TRUE(d.ok);
    std::vector<int> all = dominantPitches(d.samples);
    std::vector<int> pitches;
    std::copy_if(all.begin(), all.end(), std::back_inserter(pitches), [](int p) { return p >= 0; });
    EXPECT_GT(static_cast<double>(pitches.size()) / static_cast<double>(all.size()), 0.6)
        << "mostly no clear tone";
    std::set<int> distinct(pitches.begin(), pitches.end());
    std::size_t changes = 0;
    for (std::size_t i = 1; i < pitches.size(); ++i) changes += pitches[i] != pitches[i - 1];
    EXPECT_GE(distinct.size(), 6u);
    EXPECT_GT(static_cast<double>(changes) / static_cast<double>(pitches.size()), 0.2);
  }
}

TEST(SoundAssets, LoopsAreALeadInAndWholeBarsAndRepeatWithoutAClick) {
  for (const std::string& name : loops()) {
    SCOPED_TRACE(name);
    const Decoded& d = decoded(name);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(loopFileFaults(name, d.samples), std::vector<std::string>{});
  }
}

TEST(SoundAssets, TheLoopCheckRejectsBarsThatStartAtTheOffsetWithoutALeadIn) {
  // Whole bars turned so the first downbeat is at the start offset: each
  // repeat from there drops the end of the last bar. Cutting the lead-in's
  // worth off the end of a good file gives exactly that.
  const std::size_t lead = loopfiles::leadSamples();
  for (const std::string& name : loops()) {
    SCOPED_TRACE(name);
    const Decoded& d = decoded(name);
    ASSERT_TRUE(d.ok);
    std::vector<float> wrong(d.samples.begin(),
                             d.samples.end() - static_cast<std::ptrdiff_t>(lead));
    std::vector<std::string> faults = loopFileFaults(name, wrong);
    auto says = [&](const std::string& what) {
      return std::ranges::any_of(faults,
                                 [&](const std::string& f) { return f.find(what) != f.npos; });
    };
    EXPECT_TRUE(says("samples a pass")) << testing::PrintToString(faults);
    EXPECT_TRUE(says("lead-in differs")) << testing::PrintToString(faults);
    // The tune whose hiccup was heard: its join is a click as well.
    if (name == "Main6Sound") {
      EXPECT_TRUE(says("jumps")) << testing::PrintToString(faults);
    }
  }
}
