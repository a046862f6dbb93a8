#pragma once

#include <vector>

#include "MixBuffer.h"
#include "Song.h"

// Plays a Song into samples. A looping song becomes exactly its bars long with
// every tail wrapped round to the start, then is turned so the first downbeat
// sits at the song's start offset; a song played once gets that much silence
// before it and keeps its tails after its last bar.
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
