/*
 * Turns the word lines of a song recipe into flat lists of note events and drum hits, timed in
 * beats from the start of the song. parse() first collects settings, instruments, patterns and the
 * play order, then places the ordered patterns one after another. Pattern lines stay plain words
 * until that second pass, when meter, grid and transpose are final; a bad note is therefore
 * reported only if its pattern is played. Errors leave through RecipeText::fail(), which throws,
 * so code after a check can rely on it.
 */
#include "SongParser.h"

#include <cmath>
#include <set>

#include "ParamList.h"
#include "Pitch.h"

namespace {

// Slack for positions summed from fractions such as triplets, which may miss a bar line by a
// rounding error.
constexpr double kEps = 1e-6;

// True if value holds one or more whole units: 4 beats of a 2-beat line give the ratio 2, while a
// 3-beat line gives 1.33 and is refused. The second test refuses a value near zero, whose ratio
// rounds to 0.
bool wholeMultiple(double value, double unit) {
  double ratio = value / unit;
  return std::fabs(ratio - std::round(ratio)) < kEps && std::round(ratio) >= 1;
}

Wave waveNamed(const RecipeText& text, int line, const std::string& name) {
  if (name == "square" || name == "pulse") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "sine") return Wave::Sine;
  if (name == "noise") return Wave::Noise;
  text.fail(line, "unknown waveform '" + name + "' (square, pulse, triangle, saw, sine, noise)");
}

}  // namespace

SongParser::SongParser(const RecipeText& text, std::uint32_t defaultSeed) : text_(text) {
  song_.seed = defaultSeed;
}

// Settings and order lines may stand anywhere between patterns, since they take effect after the
// loop. A voice, however, must be defined above the patterns that use it, and a pattern above
// those that copy it with like=.
Song SongParser::parse() {
  const auto& lines = text_.lines();
  for (std::size_t i = 0; i < lines.size();) {
    const RecipeText::Line& line = lines[i];
    const std::string& word = line.words[0];
    if (word == "voice" || word == "drums") {
      instrument(line, word == "drums");
      ++i;
    } else if (word == "pattern") {
      i = pattern(i);
    } else if (word == "order") {
      order(line);
      ++i;
    } else {
      setting(line);
      ++i;
    }
  }
  if (order_.empty()) text_.fail(lines.empty() ? 1 : lines.back().number, "no order line");
  // Without a grid setting a drum step is a sixteenth note: 4/4 has 4 beats and gets 16 steps to a
  // bar, 6/8 has 3 beats and gets 12.
  if (grid_ == 0) grid_ = static_cast<int>(std::lround(song_.barBeats * 4));
  double beat = 0;
  for (const auto& [lineNumber, name] : order_) {
    auto it = patterns_.find(name);
    if (it == patterns_.end()) text_.fail(lineNumber, "no pattern '" + name + "'");
    placePattern(it->second, beat);
    beat += it->second.bars * song_.barBeats;
  }
  song_.totalBeats = beat;
  return song_;
}

void SongParser::setting(const RecipeText::Line& line) {
  const std::string& key = line.words[0];
  if (line.words.size() != 2) text_.fail(line.number, "'" + key + "' takes one value");
  const std::string& value = line.words[1];
  if (key == "meter") {
    auto slash = value.find('/');
    if (slash == std::string::npos) text_.fail(line.number, "meter is written like 4/4 or 6/8");
    double top = parseNumber(text_, line.number, value.substr(0, slash));
    double bottom = parseNumber(text_, line.number, value.substr(slash + 1));
    if (top <= 0 || bottom <= 0) text_.fail(line.number, "meter must be positive");
    // Beats are quarter notes whatever the meter, so 6/8 gives 6 * 4 / 8 = 3 beats to a bar.
    song_.barBeats = top * 4.0 / bottom;
    return;
  }
  if (key == "loop") {
    if (value != "yes" && value != "no") text_.fail(line.number, "loop is yes or no");
    song_.loop = value == "yes";
    return;
  }
  double number = parseNumber(text_, line.number, value);
  if (key == "tempo") {
    if (number <= 0) text_.fail(line.number, "tempo must be positive");
    song_.tempo = number;
  } else if (key == "peak") {
    if (number <= 0 || number > 1) text_.fail(line.number, "peak is above 0 and at most 1");
    song_.peak = number;
  } else if (key == "grid") {
    grid_ = static_cast<int>(number);
    // Checked after the cast, so that 0.5, which truncates to 0, is refused too; placeDrums()
    // divides by the grid.
    if (grid_ <= 0) text_.fail(line.number, "grid must be positive");
  } else if (key == "transpose") {
    transpose_ = number;
  } else if (key == "seed") {
    song_.seed = static_cast<std::uint32_t>(number);
  } else {
    text_.fail(line.number, "unknown setting '" + key + "'");
  }
}

void SongParser::instrument(const RecipeText::Line& line, bool drums) {
  // Index of the first key=value word, which follows the name for drums and the waveform for a
  // voice.
  std::size_t first = drums ? 2 : 3;
  if (line.words.size() < first) {
    text_.fail(line.number, drums ? "drums NAME [vol=...]" : "voice NAME WAVEFORM [key=value ...]");
  }
  Instrument ins;
  ins.name = line.words[1];
  ins.drums = drums;
  // Pattern lines find their instrument by name, so a second one with the same name could not be
  // reached.
  if (instrumentIndexOrMinus(ins.name) >= 0)
    text_.fail(line.number, "'" + ins.name + "' defined twice");
  ParamList params(text_, line.number, line.words, first);
  ins.volume = params.number("vol", drums ? 0.6 : 0.5);
  // Drums read nothing but vol, so a key such as attack on a drums line is left unused and
  // rejected by done().
  if (!drums) {
    ins.wave = waveNamed(text_, line.number, line.words[2]);
    ins.duty = params.number("duty", 0.5);
    ins.attackMs = params.number("attack", 4);
    ins.decayMs = params.number("decay", 0);
    // The default depends on the decay just read: with decay=100 and no sustain it is 0.5, without
    // a decay 1.0.
    ins.sustain = params.number("sustain", ins.decayMs > 0 ? 0.5 : 1.0);
    ins.releaseMs = params.number("release", 40);
    ins.gate = params.number("gate", 0.9);
    if (ins.gate <= 0 || ins.gate > 1)
      params.fail("gate is a part of the note, above 0 and at most 1");
    auto vibrato = params.numbers("vibrato");
    if (!vibrato.empty()) {
      if (vibrato.size() < 2) params.fail("vibrato=RATE_HZ,DEPTH_SEMITONES[,DELAY_MS]");
      ins.vibratoHz = vibrato[0];
      ins.vibratoSemitones = vibrato[1];
      ins.vibratoDelayMs = vibrato.size() > 2 ? vibrato[2] : 0;
    }
    ins.arpMs = params.number("arp", 0);
    auto echo = params.numbers("echo");
    if (!echo.empty()) {
      if (echo.size() < 2) params.fail("echo=DELAY_BEATS,LEVEL[,COUNT]");
      ins.echoBeats = echo[0];
      ins.echoLevel = echo[1];
      ins.echoCount = echo.size() > 2 ? static_cast<int>(echo[2]) : 2;
    }
    ins.lowpassHz = params.number("lowpass", 0);
    // Both are kept as one shift in semitones: octave=-1 with transpose=7 gives -5. The song-wide
    // transpose is added later, in placeNotes().
    ins.transpose = params.number("transpose", 0) + 12 * params.number("octave", 0);
  }
  params.done();
  song_.instruments.push_back(ins);
}

// Reads from the pattern line at index through its 'end' and returns the index of the line after
// it, where parse() goes on.
std::size_t SongParser::pattern(std::size_t index) {
  const auto& lines = text_.lines();
  const RecipeText::Line& head = lines[index];
  if (head.words.size() < 2) text_.fail(head.number, "pattern NAME bars=N [like=OTHER]");
  const std::string& name = head.words[1];
  if (patterns_.contains(name)) text_.fail(head.number, "pattern '" + name + "' defined twice");
  ParamList params(text_, head.number, head.words, 2);
  Pattern pattern;
  std::string like = params.text("like", "");
  if (!like.empty()) {
    auto it = patterns_.find(like);
    if (it == patterns_.end()) params.fail("no earlier pattern '" + like + "'");
    // Copies the other pattern's bars and lines, so bars= may be left out below and voices not
    // written again keep their part.
    pattern = it->second;
  }
  pattern.bars = static_cast<int>(params.number("bars", pattern.bars));
  params.done();
  if (pattern.bars <= 0) text_.fail(head.number, "a pattern needs bars=N");

  std::set<std::string> given;
  for (std::size_t i = index + 1; i < lines.size(); ++i) {
    const RecipeText::Line& line = lines[i];
    if (line.words[0] == "end") {
      // Stored only now, so like= cannot name the pattern being read.
      patterns_[name] = std::move(pattern);
      return i + 1;
    }
    std::string voice = line.words[0];
    if (voice.size() < 2 || voice.back() != ':') {
      text_.fail(line.number, "inside a pattern each line starts with VOICE: (or is 'end')");
    }
    voice.pop_back();
    // Called for its check alone: an unknown voice fails here, on its own line, even if the
    // pattern is never played.
    instrumentIndex(line.number, voice);
    PatternLine& target = pattern.lines[voice];
    // The first line for a voice replaces the part inherited through like=; later lines for the
    // same voice are appended, so a long part can be split. The merged part keeps the first line's
    // number for its error messages.
    if (given.insert(voice).second) target = PatternLine{line.number, {}};
    target.words.insert(target.words.end(), line.words.begin() + 1, line.words.end());
  }
  text_.fail(head.number, "pattern '" + name + "' has no 'end'");
}

// Expands repeats at once: "A*2 B" adds A, A, B. Further order lines extend the same list, and
// names are looked up only in parse().
void SongParser::order(const RecipeText::Line& line) {
  for (std::size_t i = 1; i < line.words.size(); ++i) {
    std::string name = line.words[i];
    int times = 1;
    if (auto star = name.find('*'); star != std::string::npos) {
      times = static_cast<int>(parseNumber(text_, line.number, name.substr(star + 1)));
      name.erase(star);
      if (times <= 0) text_.fail(line.number, "repeat count must be positive");
    }
    for (int t = 0; t < times; ++t) order_.emplace_back(line.number, name);
  }
}

// The map yields voices sorted by name, so events are appended pattern by pattern and voice by
// voice, not in order of time.
void SongParser::placePattern(const Pattern& pattern, double startBeat) {
  double length = pattern.bars * song_.barBeats;
  for (const auto& [name, line] : pattern.lines) {
    int index = instrumentIndex(line.lineNumber, name);
    if (song_.instruments[static_cast<std::size_t>(index)].drums) {
      placeDrums(index, line, startBeat, length);
    } else {
      placeNotes(index, line, startBeat, length);
    }
  }
}

double SongParser::duration(int line, const std::string& word) const {
  std::size_t i = 0;
  int value = 0;
  while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
    value = value * 10 + (word[i++] - '0');
  }
  if (value <= 0)
    text_.fail(line, "'" + word + "' is not a note length (1 2 4 8 16 32, then . t *N)");
  double beats = 4.0 / value;
  for (; i < word.size(); ++i) {
    if (word[i] == '.') {
      beats *= 1.5;
    } else if (word[i] == 't') {
      beats *= 2.0 / 3.0;
    } else if (word[i] == '*') {
      beats *= parseNumber(text_, line, word.substr(i + 1));
      break;
    } else {
      text_.fail(line, "'" + word + "' is not a note length (1 2 4 8 16 32, then . t *N)");
    }
  }
  return beats;
}

// Lays the line out once with beats counted from its own start, then copies it as often as the
// pattern's length needs.
void SongParser::placeNotes(int instrument, const PatternLine& line, double startBeat,
                            double lengthBeats) {
  const Instrument& ins = song_.instruments[static_cast<std::size_t>(instrument)];
  std::vector<NoteEvent> local;
  double pos = 0;
  // A word without '/' takes the length of the last word that had one, rests and ties included: in
  // "C4/8 D4" both notes last half a beat. Before the first length it is a quarter note.
  double lastDuration = 1;
  bool lastWasNote = false;
  for (const std::string& word : line.words) {
    if (word == "|") {
      double inBar = std::fmod(pos, song_.barBeats);
      // Rounding can leave pos just below a bar line as well as just above it, so both ends of the
      // bar are accepted.
      if (inBar > kEps && inBar < song_.barBeats - kEps) {
        text_.fail(line.lineNumber, ins.name + ": bar line at beat " + std::to_string(pos) +
                                        " is not at the end of a bar");
      }
      // Leaves lastWasNote alone, so a tie may cross the bar line, as in "C4/1 | ~".
      continue;
    }
    auto slash = word.find('/');
    std::string head = word.substr(0, slash);
    if (slash != std::string::npos)
      lastDuration = duration(line.lineNumber, word.substr(slash + 1));
    double beats = lastDuration;
    if (head == "r") {
      lastWasNote = false;
    } else if (head == "~") {
      // This check also guarantees that local has a last note to lengthen.
      if (!lastWasNote) text_.fail(line.lineNumber, ins.name + ": '~' must follow a note");
      local.back().beats += beats;
    } else {
      NoteEvent note;
      note.instrument = instrument;
      note.beat = pos;
      note.beats = beats;
      // The mark stands before the '/' and at the end of a chord, as in "C4+E4!/8", and sets the
      // velocity of the whole chord.
      if (!head.empty() && head.back() == '!') {
        note.velocity = 1.3;
        head.pop_back();
      } else if (!head.empty() && head.back() == '?') {
        note.velocity = 0.6;
        head.pop_back();
      }
      std::size_t from = 0;
      // Runs on when from equals the size, so an empty head or a trailing '+' yields an empty
      // name, which parseNoteName() refuses.
      while (from <= head.size()) {
        auto plus = head.find('+', from);
        if (plus == std::string::npos) plus = head.size();
        std::string name = head.substr(from, plus - from);
        auto midi = parseNoteName(name);
        if (!midi)
          text_.fail(line.lineNumber, ins.name + ": '" + word + "' is not a note, rest or tie");
        note.midi.push_back(*midi + transpose_ + ins.transpose);
        from = plus + 1;
      }
      local.push_back(note);
      lastWasNote = true;
    }
    pos += beats;
  }
  // The first test keeps a line of no length out of the divisions. A 2-beat line in a two-bar 4/4
  // pattern passes with 8 / 2 = 4 repeats.
  if (pos <= kEps || !wholeMultiple(lengthBeats, pos)) {
    text_.fail(line.lineNumber, ins.name + ": the line lasts " + std::to_string(pos) +
                                    " beats; the pattern's " + std::to_string(lengthBeats) +
                                    " beats must be a whole number of such lines");
  }
  int repeats = static_cast<int>(std::lround(lengthBeats / pos));
  for (int r = 0; r < repeats; ++r) {
    for (NoteEvent note : local) {
      note.beat += startBeat + r * pos;
      song_.notes.push_back(note);
    }
  }
}

// Reads characters, not words, as steps, so spaces and '|' can group them freely without taking
// time.
void SongParser::placeDrums(int instrument, const PatternLine& line, double startBeat,
                            double lengthBeats) {
  const Instrument& ins = song_.instruments[static_cast<std::size_t>(instrument)];
  static const std::string kKinds = "kshoctu";
  // In 4/4 with a grid of 16 a step is 4 / 16 = 0.25 beats.
  double step = song_.barBeats / grid_;
  std::vector<DrumEvent> local;
  int steps = 0;
  for (const std::string& word : line.words) {
    for (char c : word) {
      if (c == '|') continue;
      if (c != '.' && c != '-') {
        char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (kKinds.find(kind) == std::string::npos) {
          text_.fail(line.lineNumber,
                     ins.name + ": '" + std::string(1, c) +
                         "' is not a drum (k s h o c t u, capital for accent, . for none)");
        }
        // A capital differs from its lower-case kind, which makes it an accent: 'K' is stored as
        // 'k' with accent set. The beat is multiplied out from the step count, so rounding errors
        // do not add up.
        local.push_back(DrumEvent{instrument, steps * step, kind, c != kind});
      }
      ++steps;
    }
  }
  double pos = steps * step;
  if (steps == 0 || !wholeMultiple(lengthBeats, pos)) {
    text_.fail(line.lineNumber, ins.name + ": " + std::to_string(steps) + " steps of a " +
                                    std::to_string(grid_) +
                                    "-step bar do not fill the pattern a whole number of times");
  }
  int repeats = static_cast<int>(std::lround(lengthBeats / pos));
  for (int r = 0; r < repeats; ++r) {
    for (DrumEvent hit : local) {
      hit.beat += startBeat + r * pos;
      song_.drums.push_back(hit);
    }
  }
}

// Returns -1 instead of failing, because instrument() needs a free name while instrumentIndex()
// needs a taken one.
int SongParser::instrumentIndexOrMinus(const std::string& name) const {
  for (std::size_t i = 0; i < song_.instruments.size(); ++i) {
    if (song_.instruments[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SongParser::instrumentIndex(int line, const std::string& name) const {
  int index = instrumentIndexOrMinus(name);
  if (index < 0) text_.fail(line, "no voice or drums named '" + name + "'");
  return index;
}
