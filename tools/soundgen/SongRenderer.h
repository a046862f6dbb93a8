#pragma once

#include <vector>

#include "MixBuffer.h"
#include "Song.h"

// Plays a Song into samples. A looping song is rendered as exactly its bars,
// with every tail wrapped round to the start, and the file is that body after
// a lead-in of kMusicStartMs copied from the body's end: played from the start
// offset to the end, again and again, it repeats whole bars without a seam,
// and the first downbeat sits at the start offset. A song played once gets
// that much silence before it and keeps its tails after its last bar.
class SongRenderer {
 public:
  explicit SongRenderer(const Song& song);
  std::vector<float> render();

 private:
  std::int64_t sampleAt(double beat) const;
  void renderNote(MixBuffer& mix, const NoteEvent& note, double beatShift, double level,
                  std::uint32_t seed) const;

  const Song& song_;
  double secondsPerBeat_;
  std::int64_t offset_ = 0;
};
