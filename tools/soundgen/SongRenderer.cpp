/*
 * Mixes the notes, their echoes and the drum hits of a Song into one buffer, then normalizes it
 * and adds the lead-in or the final fade. render() sets offset_ before placing a sound, since
 * renderNote() adds it to each start position. The sounds draw their seeds from one running index,
 * so the order of events in the Song affects the result, and the same Song renders the same way
 * again.
 */
#include "SongRenderer.h"

#include <cmath>
#include <numbers>

#include "DrumKit.h"
#include "Envelope.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Pitch.h"

namespace {

// Scrambles the index so that neighbouring sounds get very different seeds, and returns 1 in place
// of 0.
std::uint32_t mixSeed(std::uint32_t seed, std::uint32_t index) {
  std::uint32_t x = seed ^ (index * 2654435761u);
  x ^= x >> 16;
  x *= 0x45d9f3bu;
  x ^= x >> 16;
  return x == 0 ? 1 : x;
}

}  // namespace

SongRenderer::SongRenderer(const Song& song) : song_(song), secondsPerBeat_(60.0 / song.tempo) {}

// Rounds the position from the start of the song, not step by step, so long songs do not drift.
std::int64_t SongRenderer::sampleAt(double beat) const {
  return std::llround(beat * secondsPerBeat_ * kSampleRate);
}

std::vector<float> SongRenderer::render() {
  auto length = static_cast<std::size_t>(sampleAt(song_.totalBeats));
  auto lead = static_cast<std::size_t>(std::llround(kMusicStartMs / 1000.0 * kSampleRate));
  // A loop is mixed from sample 0 because its lead-in is put in front afterwards; a song played
  // once is shifted within the buffer.
  offset_ = song_.loop ? 0 : static_cast<std::int64_t>(lead);
  MixBuffer mix(song_.loop ? length : length + lead, song_.loop);

  std::uint32_t index = 0;
  for (const NoteEvent& note : song_.notes) {
    const Instrument& ins = song_.instruments[static_cast<std::size_t>(note.instrument)];
    renderNote(mix, note, 0, 1, mixSeed(song_.seed, index++));
    double level = 1;
    for (int e = 1; e <= ins.echoCount; ++e) {
      // Echoes fade geometrically: a level of 0.5 gives 0.5, then 0.25.
      level *= ins.echoLevel;
      renderNote(mix, note, e * ins.echoBeats, level, mixSeed(song_.seed, index++));
    }
  }
  for (const DrumEvent& drum : song_.drums) {
    const Instrument& ins = song_.instruments[static_cast<std::size_t>(drum.instrument)];
    std::vector<float> hit = DrumKit::hit(drum.kind, drum.accent, mixSeed(song_.seed, index++));
    std::int64_t at = offset_ + sampleAt(drum.beat);
    for (std::size_t i = 0; i < hit.size(); ++i) {
      mix.add(at + static_cast<std::int64_t>(i), hit[i] * ins.volume);
    }
  }

  mix.normalize(song_.peak);
  if (!song_.loop) {
    mix.fadeOut(kSampleRate / 100);
    return mix.samples();
  }
  const std::vector<float>& body = mix.samples();
  if (body.empty()) return {};
  std::vector<float> file;
  file.reserve(lead + length);
  // The lead-in is the end of the body, so a repeat from the start offset
  // and a start from the very beginning both run into the downbeat.
  for (std::size_t i = 0; i < lead; ++i) {
    // With length 10 and lead 3 this copies samples 7, 8, 9. The modulo covers a body shorter than
    // the lead: a lead of 13 starts at 7, wraps round and still ends on 9.
    file.push_back(body[(length - lead % length + i) % length]);
  }
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

void SongRenderer::renderNote(MixBuffer& mix, const NoteEvent& note, double beatShift, double level,
                              std::uint32_t seed) const {
  const Instrument& ins = song_.instruments[static_cast<std::size_t>(note.instrument)];
  // Seconds the key is held, at least 10 ms: one beat at tempo 120 with gate 0.9 gives 0.45.
  double gate = std::max(0.01, note.beats * secondsPerBeat_ * ins.gate);
  Envelope envelope(ins.attackMs, ins.decayMs, ins.sustain, ins.releaseMs);
  auto count = static_cast<std::int64_t>(std::ceil(envelope.length(gate) * kSampleRate));
  std::int64_t start = offset_ + sampleAt(note.beat + beatShift);

  bool arpeggio = ins.arpMs > 0 && note.midi.size() > 1;
  // An arpeggio plays one note at a time, so a single oscillator changes pitch.
  std::size_t voices = arpeggio ? 1 : note.midi.size();
  std::vector<Oscillator> oscillators;
  for (std::size_t v = 0; v < voices; ++v) {
    oscillators.emplace_back(ins.wave, ins.duty, seed + static_cast<std::uint32_t>(v) * 7919u);
  }
  std::vector<double> hz;
  for (double midi : note.midi) hz.push_back(midiToHz(midi));
  OnePole lowpass(OnePole::Kind::LowPass, ins.lowpassHz > 0 ? ins.lowpassHz : 20000);
  // Scales by the root of the voice count, so four notes are each played at half level.
  double chordScale = 1.0 / std::sqrt(static_cast<double>(voices));
  double gain = ins.volume * note.velocity * level;

  for (std::int64_t s = 0; s < count; ++s) {
    double t = static_cast<double>(s) / kSampleRate;
    double bend = 1;
    double vibratoStart = ins.vibratoDelayMs / 1000.0;
    if (ins.vibratoHz > 0 && t > vibratoStart) {
      // The depth grows over the first 0.1 s after the delay, and the sine starts from zero there,
      // so the pitch does not jump.
      double depth = ins.vibratoSemitones * std::min(1.0, (t - vibratoStart) / 0.1);
      bend = std::pow(
          2.0, depth / 12.0 * std::sin(2 * std::numbers::pi * ins.vibratoHz * (t - vibratoStart)));
    }
    double value = 0;
    if (arpeggio) {
      // With arp=50 and three notes, t = 0.12 s gives step 2, the third note; at 0.15 s it wraps
      // to the first.
      auto step = static_cast<std::size_t>(t * 1000.0 / ins.arpMs) % hz.size();
      value = oscillators[0].next(hz[step] * bend);
    } else {
      for (std::size_t v = 0; v < voices; ++v) value += oscillators[v].next(hz[v] * bend);
      value *= chordScale;
    }
    if (ins.lowpassHz > 0) value = lowpass.process(value);
    mix.add(start + s, value * envelope.at(t, gate) * gain);
  }
}
