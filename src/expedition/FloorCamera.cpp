#include "expedition/FloorCamera.h"

#include <algorithm>
#include <cmath>

int FloorCamera::lead(const std::vector<Hero>& heroes) {
  const Hero* best = nullptr;
  for (const Hero& h : heroes) {
    if (h.stat != 1) continue;
    if (!best || (h.fighting && !best->fighting) ||
        (h.fighting == best->fighting && h.floor > best->floor)) {
      best = &h;
    }
  }
  return best ? best->slot : 0;
}

int FloorCamera::lead(const Expedition& e) {
  std::vector<Hero> heroes;
  for (int slot : e.walkingOrder()) {
    const Expedition::Yusha& y = e.yusha(slot);
    heroes.push_back({slot, y.stat, y.zemoNo, y.stat == 1 && y.monsVsFlg > 0});
  }
  return lead(heroes);
}

bool FloorCamera::inView(const View& v, double offset) {
  return v.top && v.bottom && *v.top + offset >= -v.half && *v.bottom + offset <= v.half;
}

std::optional<double> FloorCamera::place(const View& v) const {
  if (!following() || !v.top || !v.bottom) return std::nullopt;
  return std::clamp(-(*v.top + *v.bottom) / 2, v.minY, v.maxY);
}

std::optional<double> FloorCamera::tick(const View& v) {
  if (!enabled_) return std::nullopt;
  if (v.dragging) {
    held_ = 0;
    kept_ = false;
    gliding_ = true;
    return std::nullopt;
  }
  if (held_ >= 0) {
    if (++held_ < resumeTicks) return std::nullopt;
    held_ = -1;
  }
  const std::optional<double> target = place(v);
  if (!target) return std::nullopt;
  // The glide: a share of the way, never slower than a pixel a tick nor
  // faster than the eye can follow, landing exactly on the target.
  const double d = *target - v.offset;
  if (std::abs(d) > restBand) gliding_ = true;
  double next = v.offset;
  if (gliding_) {
    next = *target;
    if (std::abs(d) > minStep) {
      const double step = std::clamp(std::abs(d) * glideShare, minStep, maxStep);
      next = v.offset + std::copysign(std::min(step, std::abs(d)), d);
    }
    gliding_ = next != *target;
  }
  if (kept_) {
    const double lo = -v.half - *v.top, hi = v.half - *v.bottom;
    if (lo <= hi) next = std::clamp(next, lo, hi);
  }
  next = std::clamp(next, v.minY, v.maxY);
  if (inView(v, next)) kept_ = true;
  return next;
}
