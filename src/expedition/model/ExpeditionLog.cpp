#include "expedition/model/ExpeditionLog.h"

#include <array>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace {

using E = ExpeditionEvent;

const char* storeName(int n) {
  static const char* const names[] = {"zemo",       "zemoyusha1", "zemoyusha2",
                                      "zemoyusha3", "zemoyusha4", "zemostage"};
  return n >= 0 && n <= 5 ? names[n] : "?";
}

const char* endingName(int n) {
  static const char* const names[] = {"", "cleared", "lost", "stopped", "abandoned", "noHero"};
  return n >= 0 && n <= 5 ? names[n] : "?";
}

using Json = nlohmann::ordered_json;

Json number(int v) {
  return v;
}
Json flag(int v) {
  return v == 1;
}
Json banner(int v) {
  return E::bannerName(v);
}
Json sound(int v) {
  return E::soundName(v);
}
Json store(int v) {
  return storeName(v);
}
Json ending(int v) {
  return endingName(v);
}

// One field of a log line: its name, the event's number it shows, and how.
struct Field {
  const char* name;
  int E::*member;
  Json (*shown)(int) = number;
};

// The fields each kind of event shows, in order, indexed by kind.
struct Line {
  std::array<Field, 4> fields;
  int count;
  Line(std::initializer_list<Field> f) : fields{}, count(static_cast<int>(f.size())) {
    int i = 0;
    for (const Field& field : f) fields[static_cast<std::size_t>(i++)] = field;
  }
};

const std::array<Line, E::toCastle + 1>& lines() {
  using F = Field;
  static const std::array<Line, E::toCastle + 1> table = {{
      /* setOut */ {{"slot", &E::slot}},
      /* contact */ {{"slot", &E::slot}, {"floor", &E::floor}, {"mons", &E::place}},
      /* heroStrike */
      {{"slot", &E::slot}, {"floor", &E::floor}, {"mons", &E::place}, {"damage", &E::value}},
      /* monsStrike */
      {{"slot", &E::slot}, {"floor", &E::floor}, {"mons", &E::place}, {"damage", &E::value}},
      /* beaten */
      {{"slot", &E::slot}, {"floor", &E::floor}, {"mons", &E::place}, {"point", &E::value}},
      /* monsGone */ {{"floor", &E::floor}, {"mons", &E::place}},
      /* gold */ {{"value", &E::value}, {"point", &E::place}},
      /* pickup */
      {{"slot", &E::slot}, {"floor", &E::floor}, {"place", &E::place}, {"kind", &E::value}},
      /* fell */ {{"slot", &E::slot}, {"floor", &E::floor}},
      /* floorChange */ {{"slot", &E::slot}, {"floor", &E::floor}},
      /* placed */ {{"slot", &E::slot}, {"floor", &E::floor}},
      /* arrived */ {{"slot", &E::slot}, {"floor", &E::floor}},
      /* floorReached */ {{"floor", &E::floor}},
      /* uncovered */ {{"floor", &E::floor}},
      /* heal */ {{"slot", &E::slot}, {"hp", &E::value}},
      /* strengthen */ {{"slot", &E::slot}},
      /* banner */ {F{"banner", &E::value, banner}, F{"shown", &E::place, flag}},
      /* sound */ {F{"sound", &E::value, sound}},
      /* music */ {{"music", &E::value}},
      /* speed */ {{"speed", &E::value}},
      /* treasure */ {{"value", &E::value}},
      /* stored */ {F{"store", &E::value, store}},
      /* ended */ {F{"how", &E::value, ending}},
      /* toCastle */ {},
  }};
  return table;
}

}  // namespace

std::string ExpeditionLog::line(long long tick, const E& ev) {
  Json j;
  j["tick"] = tick;
  j["event"] = E::kindName(ev.kind);
  if (ev.kind >= 0 && ev.kind <= E::toCastle) {
    const Line& l = lines()[static_cast<std::size_t>(ev.kind)];
    for (int i = 0; i < l.count; ++i) {
      const Field& f = l.fields[static_cast<std::size_t>(i)];
      j[f.name] = f.shown(ev.*f.member);
    }
  }
  return j.dump();
}

std::string ExpeditionLog::restartLine(long long tick) {
  nlohmann::ordered_json j;
  j["tick"] = tick;
  j["event"] = "restart";
  return j.dump();
}
