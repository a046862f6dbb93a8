/*
 * Turns expedition events into single lines of JSON. The caller supplies the tick and the event;
 * line() writes those two first, then the event's kind decides which of the shared slot, floor,
 * place and value fields follow and under what key. Nothing is kept between calls, so lines can be
 * made in any order.
 */
#include "expedition/model/ExpeditionLog.h"

#include <nlohmann/json.hpp>

namespace {

using E = ExpeditionEvent;

const char* storeName(int n) {
  static const char* const names[] = {"zemo",       "zemoyusha1", "zemoyusha2",
                                      "zemoyusha3", "zemoyusha4", "zemostage"};
  // A number outside 0 to 5 gives "?" instead of reading past the table, so 5 gives "zemostage"
  // and 6 gives "?".
  return n >= 0 && n <= 5 ? names[n] : "?";
}

const char* endingName(int n) {
  static const char* const names[] = {"", "cleared", "lost", "stopped", "abandoned", "noHero"};
  return n >= 0 && n <= 5 ? names[n] : "?";
}

}  // namespace

std::string ExpeditionLog::line(long long tick, const E& ev) {
  // ordered_json keeps keys in the order they are assigned; the plain json type would sort them,
  // and tick and event would no longer lead the line.
  nlohmann::ordered_json j;
  j["tick"] = tick;
  j["event"] = E::kindName(ev.kind);
  switch (ev.kind) {
    case E::setOut:
    case E::strengthen:
      j["slot"] = ev.slot;
      break;
    case E::contact:
      j["slot"] = ev.slot;
      j["floor"] = ev.floor;
      j["mons"] = ev.place;
      break;
    case E::heroStrike:
    case E::monsStrike:
      j["slot"] = ev.slot;
      j["floor"] = ev.floor;
      j["mons"] = ev.place;
      j["damage"] = ev.value;
      break;
    case E::beaten:
      j["slot"] = ev.slot;
      j["floor"] = ev.floor;
      j["mons"] = ev.place;
      j["point"] = ev.value;
      break;
    case E::monsGone:
      j["floor"] = ev.floor;
      j["mons"] = ev.place;
      break;
    // The event's fields change meaning with the kind: here place carries the point, while in the
    // fight kinds it goes out as mons.
    case E::gold:
      j["value"] = ev.value;
      j["point"] = ev.place;
      break;
    case E::pickup:
      j["slot"] = ev.slot;
      j["floor"] = ev.floor;
      j["place"] = ev.place;
      j["kind"] = ev.value;
      break;
    case E::fell:
    case E::floorChange:
    case E::placed:
    case E::arrived:
      j["slot"] = ev.slot;
      j["floor"] = ev.floor;
      break;
    case E::floorReached:
    case E::uncovered:
      j["floor"] = ev.floor;
      break;
    case E::heal:
      j["slot"] = ev.slot;
      j["hp"] = ev.value;
      break;
    case E::banner:
      j["banner"] = E::bannerName(ev.value);
      j["shown"] = ev.place == 1;
      break;
    case E::sound:
      j["sound"] = E::soundName(ev.value);
      break;
    case E::music:
      j["music"] = ev.value;
      break;
    case E::speed:
      j["speed"] = ev.value;
      break;
    case E::treasure:
      j["value"] = ev.value;
      break;
    case E::stored:
      j["store"] = storeName(ev.value);
      break;
    case E::ended:
      j["how"] = endingName(ev.value);
      break;
    // Kinds without fields of their own still give a line, holding just tick and event.
    default:
      break;
  }
  return j.dump();
}

std::string ExpeditionLog::restartLine(long long tick) {
  nlohmann::ordered_json j;
  j["tick"] = tick;
  j["event"] = "restart";
  return j.dump();
}
