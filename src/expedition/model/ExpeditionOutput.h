#pragma once

#include <vector>

#include "expedition/model/ExpeditionEvent.h"
#include "expedition/model/ExpeditionState.h"
#include "state/ExpeditionWrites.h"

// What one tick or command of an expedition reports: the events for the
// screen and the log, and the store writes it asks for, in order, each with
// the records as they stood at that moment. An expedition run without stores
// reports the same events and keeps no records.
class ExpeditionOutput {
 public:
  explicit ExpeditionOutput(bool keepsWrites) : keepsWrites_(keepsWrites) {}

  // A new tick or command starts with nothing reported.
  void begin() {
    events_.clear();
    writes_.clear();
  }

  void emit(const ExpeditionEvent& e) { events_.push_back(e); }
  void sound(int s) { emit(ExpeditionEvent::Sound{s}); }
  void music(int n) { emit(ExpeditionEvent::Music{n}); }
  void banner(int b, bool shown) { emit(ExpeditionEvent::BannerShown{b, shown}); }

  // The purse to the save store.
  void writeSave(const ExpeditionState& s) {
    if (keepsWrites_) keepSave(s);
    stored(0);
  }
  // Every floor to the floor store.
  void writeFloors(const ExpeditionState& s) {
    if (keepsWrites_) keepFloors(s);
    stored(5);
  }
  // One hero to its store.
  void writeHero(const ExpeditionState& s, int slot) {
    if (keepsWrites_) keepHero(s, slot);
    stored(slot);
  }
  // Every hero on the expedition (set out or fallen) to its store.
  void writeHeroesOut(const ExpeditionState& s) {
    for (int slot = 1; slot < static_cast<int>(s.yusha.size()); ++slot) {
      const int stat = s.yusha[slot].stat;
      if (stat == 1 || stat == 2) writeHero(s, slot);
    }
  }
  // The purse in one write, then the hero and floor stores emptied.
  void writeEnd(const ExpeditionState& s) {
    if (keepsWrites_) keepEnd(s);
  }

  const std::vector<ExpeditionEvent>& events() const { return events_; }
  const ExpeditionWrites& writes() const { return writes_; }

 private:
  void stored(int store) { emit(ExpeditionEvent::Stored{store}); }
  void keepSave(const ExpeditionState& s);
  void keepFloors(const ExpeditionState& s);
  void keepHero(const ExpeditionState& s, int slot);
  void keepEnd(const ExpeditionState& s);

  bool keepsWrites_;
  std::vector<ExpeditionEvent> events_;
  ExpeditionWrites writes_;
};
