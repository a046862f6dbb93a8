#pragma once

#include <cstdint>
#include <vector>

#include "Effect.h"

// Plays an Effect into samples: `startMs` of silence (the game starts some
// effects part way in), the layers, the echo, normalised to the effect's peak.
class EffectRenderer {
 public:
  EffectRenderer(const Effect& effect, std::uint32_t seed) : effect_(effect), seed_(seed) {}
  std::vector<float> render() const;

 private:
  void renderLayer(std::vector<float>& out, const Layer& layer, int pass, std::uint32_t seed) const;

  const Effect& effect_;
  std::uint32_t seed_;
};
