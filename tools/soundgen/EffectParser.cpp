/*
 * Turns the lines of a recipe into an Effect. The first word of a line chooses between an
 * effect-wide setting, where a later line overrides an earlier one, and a new layer, appended in
 * file order. A layer line names its waveform and then gives key=value pairs, with defaults that
 * partly depend on values read before them. Errors go to fail with the line number, and the code
 * after each check relies on fail not returning.
 */
#include "EffectParser.h"

#include "ParamList.h"
#include "Pitch.h"

Effect EffectParser::parse() {
  Effect effect;
  for (const RecipeText::Line& line : text_.lines()) {
    const std::string& key = line.words[0];
    if (key == "layer") {
      effect.layers.push_back(layer(line));
    } else if (key == "echo") {
      // The key counts as a word, so three values make four words.
      if (line.words.size() != 4) text_.fail(line.number, "echo DELAY_MS FEEDBACK COUNT");
      effect.echoMs = parseNumber(text_, line.number, line.words[1]);
      effect.echoFeedback = parseNumber(text_, line.number, line.words[2]);
      effect.echoCount = static_cast<int>(parseNumber(text_, line.number, line.words[3]));
    } else if (key == "start" || key == "peak") {
      if (line.words.size() != 2) text_.fail(line.number, "'" + key + "' takes one value");
      double value = parseNumber(text_, line.number, line.words[1]);
      if (key == "peak" && (value <= 0 || value > 1)) {
        text_.fail(line.number, "peak is above 0 and at most 1");
      }
      (key == "start" ? effect.startMs : effect.peak) = value;
    } else {
      text_.fail(line.number, "unknown setting '" + key + "' (layer, echo, start, peak)");
    }
  }
  if (effect.layers.empty()) text_.fail(1, "an effect needs at least one layer");
  return effect;
}

// Splits the value at the separator and reads each word as a note name first, then as a plain
// number in Hz. The result has at least one entry, which the step default and the renderer depend
// on.
std::vector<double> EffectParser::pitches(int line, const std::string& value, char separator) {
  std::vector<double> out;
  std::size_t pos = 0;
  // The bound includes size() so that a word after a trailing separator, or an empty value, still
  // reaches parseNumber. For "440>220" pos goes 0, 4, 8 and the loop stops past 7.
  while (pos <= value.size()) {
    auto end = value.find(separator, pos);
    if (end == std::string::npos) end = value.size();
    std::string word = value.substr(pos, end - pos);
    if (auto midi = parseNoteName(word)) {
      out.push_back(midiToHz(*midi));
    } else {
      out.push_back(parseNumber(text_, line, word));
    }
    pos = end + 1;
  }
  return out;
}

Layer EffectParser::layer(const RecipeText::Line& line) {
  if (line.words.size() < 2) text_.fail(line.number, "layer WAVEFORM [key=value ...]");
  Layer layer;
  const std::string& wave = line.words[1];
  if (wave == "square" || wave == "pulse") {
    layer.wave = Wave::Square;
  } else if (wave == "triangle") {
    layer.wave = Wave::Triangle;
  } else if (wave == "saw") {
    layer.wave = Wave::Saw;
  } else if (wave == "sine") {
    layer.wave = Wave::Sine;
  } else if (wave == "noise") {
    layer.wave = Wave::Noise;
  } else {
    text_.fail(line.number,
               "unknown waveform '" + wave + "' (square, pulse, triangle, saw, sine, noise)");
  }
  ParamList params(text_, line.number, line.words, 2);
  layer.duty = params.number("duty", 0.5);
  layer.atMs = params.number("at", 0);
  layer.lengthMs = params.number("len", 100);
  // The renderer divides by the length when it places a glide.
  if (layer.lengthMs <= 0) params.fail("len must be positive");
  std::string freq = params.text("freq", "440");
  // The separator selects the mode: "440,880" jumps between pitches, "440>880" glides. A single
  // pitch counts as a glide and stays constant.
  layer.steps = freq.find(',') != std::string::npos;
  layer.hz = pitches(line.number, freq, layer.steps ? ',' : '>');
  // By default the pitches share the length evenly: four of them in 100 ms get 25 ms each.
  layer.stepMs = params.number("step", layer.lengthMs / static_cast<double>(layer.hz.size()));
  std::string glide = params.text("glide", "exp");
  if (glide != "exp" && glide != "lin") params.fail("glide is exp or lin");
  layer.linearGlide = glide == "lin";
  layer.attackMs = params.number("attack", 2);
  layer.decayMs = params.number("decay", 0);
  // With a decay the sound dies away to nothing unless a sustain is given; without one it holds at
  // full level.
  layer.sustain = params.number("sustain", layer.decayMs > 0 ? 0 : 1);
  layer.releaseMs = params.number("release", 10);
  layer.volume = params.number("vol", 0.5);
  auto vibrato = params.numbers("vibrato");
  if (!vibrato.empty()) {
    if (vibrato.size() != 2) params.fail("vibrato=RATE_HZ,DEPTH_SEMITONES");
    layer.vibratoHz = vibrato[0];
    layer.vibratoSemitones = vibrato[1];
  }
  layer.repeat = static_cast<int>(params.number("repeat", 1));
  if (layer.repeat < 1) params.fail("repeat must be at least 1");
  // Passes follow each other back to back by default; a smaller value makes them overlap.
  layer.everyMs = params.number("every", layer.lengthMs);
  layer.shiftSemitones = params.number("shift", 0);
  layer.volumeStep = params.number("fade", 1);
  layer.lowpassHz = params.number("lowpass", 0);
  layer.highpassHz = params.number("highpass", 0);
  params.done();
  return layer;
}
