// Checks the generated sound files: each named sound is there, decodes and is
// heard; each looping tune has a beat and a melody and loops without a click.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Decoded {
  bool ok = false;
  int rate = 0;
  std::vector<float> samples;  // channels mixed to mono
  double seconds() const { return static_cast<double>(samples.size()) / kRate; }
};

const Decoded& decoded(const std::string& name) {
  static std::map<std::string, Decoded> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Decoded& d = cache[name];
  std::string path = std::string(ZEMO_BUILD_DIR) + "/assets/sound/" + name + ".ogg";
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return d;
  vorbis_info* info = ov_info(&file, -1);
  d.rate = static_cast<int>(info->rate);
  int channels = info->channels;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long count = ov_read_float(&file, &pcm, 4096, &section);
    if (count < 0) {
      ov_clear(&file);
      return d;
    }
    if (count == 0) break;
    for (long i = 0; i < count; ++i) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += pcm[c][i];
      d.samples.push_back(sum / static_cast<float>(channels));
    }
  }
  ov_clear(&file);
  d.ok = true;
  return d;
}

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

// How far apart neighbouring samples usually are: the 99th percentile of the
// step from one sample to the next.
double usualStep(const std::vector<float>& s) {
  std::vector<double> steps;
  for (std::size_t i = 1; i < s.size(); i += 3) steps.push_back(std::fabs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps[steps.size() * 99 / 100];
}

// Energy of the sample-to-sample change in a short window: a click is a burst
// of it. The window may run round the end of the file.
double changeEnergy(const std::vector<float>& s, std::size_t centre) {
  double sum = 0;
  for (std::size_t k = centre + s.size() - 128; k < centre + s.size() + 128; ++k) {
    double d = static_cast<double>(s[(k + 1) % s.size()]) - s[k % s.size()];
    sum += d * d;
  }
  return sum;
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

TEST(SoundAssets, LoopsJoinWithoutAClick) {
  for (const std::string& name : loops()) {
    SCOPED_TRACE(name);
    const Decoded& d = decoded(name);
    ASSERT_TRUE(d.ok);
    const std::vector<float>& s = d.samples;
    EXPECT_LE(std::fabs(s.back() - s.front()), usualStep(s));
    std::vector<double> energies;
    for (std::size_t c = 256; c + 256 < s.size(); c += 1009) energies.push_back(changeEnergy(s, c));
    std::sort(energies.begin(), energies.end());
    EXPECT_LE(changeEnergy(s, s.size() - 1), 1.2 * energies[energies.size() * 99 / 100]);
    // Played end to start, the seam is no louder than the music around it.
    std::size_t w = 2048;
    std::vector<float> joined(s.end() - static_cast<std::ptrdiff_t>(w), s.end());
    joined.insert(joined.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(w));
    double across = rms(joined, w - 256, 512);
    double around = std::max(rms(joined, 0, w - 256), rms(joined, w + 256, w - 256));
    EXPECT_LT(across, 1.5 * around + 0.01);
  }
}
