/*
 * Turns an expedition event into one line of JSON text. line() writes the tick and then lets the
 * event's visit pick the put overload for its kind, which adds the event name and that kind's
 * fields. The ordered JSON type keeps keys in the order they are assigned, so the order of
 * statements in a put is the order in the log, and changing it changes the text that runs are
 * compared by. A new event kind needs its own put here before the visit compiles.
 */
#include "expedition/model/ExpeditionLog.h"

#include <nlohmann/json.hpp>

namespace {

using E = ExpeditionEvent;
using Json = nlohmann::ordered_json;

// The numbers are those ExpeditionOutput reports: 0 for the purse, the slot for a hero and 5 for
// the floors, so Stored{2} logs "zemoyusha2". The bound has to grow with the table.
const char* storeName(int n) {
  static const char* const names[] = {"zemo",       "zemoyusha1", "zemoyusha2",
                                      "zemoyusha3", "zemoyusha4", "zemostage"};
  return n >= 0 && n <= 5 ? names[n] : "?";
}

const char* endingName(int n) {
  static const char* const names[] = {"", "cleared", "lost", "stopped", "abandoned", "noHero"};
  return n >= 0 && n <= 5 ? names[n] : "?";
}

// Each kind's name in the log, then the fields it shows, in order.
void put(Json& j, const E::SetOut& e) {
  j["event"] = "setOut";
  j["slot"] = e.slot;
}
void put(Json& j, const E::Contact& e) {
  j["event"] = "contact";
  j["slot"] = e.slot;
  j["floor"] = e.floor;
  j["mons"] = e.mons;
}
void put(Json& j, const E::HeroStrike& e) {
  j["event"] = "heroStrike";
  j["slot"] = e.slot;
  j["floor"] = e.floor;
  j["mons"] = e.mons;
  j["damage"] = e.damage;
}
void put(Json& j, const E::MonsStrike& e) {
  j["event"] = "monsStrike";
  j["slot"] = e.slot;
  j["floor"] = e.floor;
  j["mons"] = e.mons;
  j["damage"] = e.damage;
}
void put(Json& j, const E::Beaten& e) {
  j["event"] = "beaten";
  j["slot"] = e.slot;
  j["floor"] = e.floor;
  j["mons"] = e.mons;
  // This is what the monster is worth; the gold event that follows uses the same key for the
  // purse's total.
  j["point"] = e.point;
}
void put(Json& j, const E::MonsGone& e) {
  j["event"] = "monsGone";
  j["floor"] = e.floor;
  j["mons"] = e.mons;
}
void put(Json& j, const E::Gold& e) {
  j["event"] = "gold";
  // The gain before the purse is capped: 10 below the cap, a gain of 50 logs 50 here while the
  // total rises by 10.
  j["value"] = e.added;
  j["point"] = e.point;
}
void put(Json& j, const E::Pickup& e) {
  j["event"] = "pickup";
  j["slot"] = e.slot;
  j["floor"] = e.floor;
  j["place"] = e.place;
  j["kind"] = e.kind;
}
// The four kinds that say only where a hero is.
void putHeroOnFloor(Json& j, const char* event, int slot, int floor) {
  j["event"] = event;
  j["slot"] = slot;
  j["floor"] = floor;
}
void put(Json& j, const E::Fell& e) {
  putHeroOnFloor(j, "fell", e.slot, e.floor);
}
void put(Json& j, const E::FloorChange& e) {
  putHeroOnFloor(j, "floorChange", e.slot, e.floor);
}
void put(Json& j, const E::Placed& e) {
  putHeroOnFloor(j, "placed", e.slot, e.floor);
}
void put(Json& j, const E::Arrived& e) {
  putHeroOnFloor(j, "arrived", e.slot, e.floor);
}
void put(Json& j, const E::FloorReached& e) {
  j["event"] = "floorReached";
  j["floor"] = e.floor;
}
void put(Json& j, const E::Uncovered& e) {
  j["event"] = "uncovered";
  j["floor"] = e.floor;
}
void put(Json& j, const E::Heal& e) {
  j["event"] = "heal";
  j["slot"] = e.slot;
  j["hp"] = e.hp;
}
void put(Json& j, const E::Strengthen& e) {
  j["event"] = "strengthen";
  j["slot"] = e.slot;
}
void put(Json& j, const E::BannerShown& e) {
  j["event"] = "banner";
  j["banner"] = E::bannerName(e.banner);
  j["shown"] = e.shown;
}
void put(Json& j, const E::Sound& e) {
  j["event"] = "sound";
  j["sound"] = E::soundName(e.sound);
}
void put(Json& j, const E::Music& e) {
  j["event"] = "music";
  j["music"] = e.music;
}
void put(Json& j, const E::Speed& e) {
  j["event"] = "speed";
  j["speed"] = e.speed;
}
void put(Json& j, const E::Treasure& e) {
  j["event"] = "treasure";
  j["value"] = e.money;
}
void put(Json& j, const E::Stored& e) {
  j["event"] = "stored";
  j["store"] = storeName(e.store);
}
void put(Json& j, const E::Ended& e) {
  j["event"] = "ended";
  j["how"] = endingName(e.how);
}
void put(Json& j, const E::ToCastle&) {
  j["event"] = "toCastle";
}

}  // namespace

std::string ExpeditionLog::line(long long tick, const E& ev) {
  Json j;
  j["tick"] = tick;
  ev.visit([&j](const auto& kind) { put(j, kind); });
  // Without an indent argument, dump() gives a single line and no line end, which is left to the
  // caller.
  return j.dump();
}

// A restart is not an event of the rules, so no put serves it; the keys are set by hand in the
// same order as in line().
std::string ExpeditionLog::restartLine(long long tick) {
  Json j;
  j["tick"] = tick;
  j["event"] = "restart";
  return j.dump();
}
