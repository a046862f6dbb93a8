/*
 * Keeps a fixed table of named colours and looks them up by a linear search. byName and has share
 * find, and differ in that byName throws for an unknown name. The table holds plain RGB, and the
 * opaque alpha is added on the way out.
 */
#include "Palette.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace scenery {

namespace {

struct Entry {
  std::string_view name;
  std::uint32_t rgb;
};

// The order here is the order of listing. The array size must match the number of entries.
constexpr std::array<Entry, 34> kEntries{{
    {"ink", 0x1a1020},        {"black", 0x000000},       {"white", 0xffffff},
    {"cream", 0xf4e4c1},      {"sand", 0xe8c170},        {"tan", 0xc08a50},
    {"brown", 0x7a4a32},      {"dark-brown", 0x4a2c2a},  {"red", 0xb0303a},
    {"dark-red", 0x6a1a2a},   {"orange", 0xe07830},      {"lava", 0xe86020},
    {"gold", 0xf0c040},       {"dark-gold", 0xa07020},   {"yellow", 0xf8e878},
    {"leaf", 0x8ac050},       {"green", 0x4a8a3a},       {"dark-green", 0x2a5a2a},
    {"teal", 0x2a8a8a},       {"ice", 0xa0d8e8},         {"light-sky", 0xb8e0f8},
    {"sky", 0x78b8e8},        {"blue", 0x3a5aa8},        {"dark-blue", 0x22305a},
    {"purple", 0x6a3a8a},     {"dark-purple", 0x3a2050}, {"pink", 0xe890a8},
    {"light-grey", 0xc8c8d0}, {"grey", 0x8a8a9a},        {"dark-grey", 0x4a4a5a},
    {"stone", 0xa8a0a0},      {"skin-light", 0xf4c8a0},  {"skin-mid", 0xd09060},
    {"skin-dark", 0x8a5a3a},
}};

// Returns a pointer into the static table, or null when no name matches exactly.
const Entry* find(std::string_view name) {
  for (const Entry& e : kEntries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace

Colour Palette::byName(std::string_view name) {
  const Entry* e = find(name);
  if (!e) throw std::runtime_error("unknown palette colour '" + std::string(name) + "'");
  // With full alpha even black, 0xff000000, differs from kClear, which is 0.
  return 0xff000000u | e->rgb;
}

bool Palette::has(std::string_view name) {
  return find(name) != nullptr;
}

std::string Palette::listing() {
  std::string out;
  char line[64];
  for (const Entry& e : kEntries) {
    // A string_view need not end in a null character, so its length is passed along. %06x keeps
    // leading zeros: black gives "black 000000".
    std::snprintf(line, sizeof line, "%.*s %06x\n", static_cast<int>(e.name.size()), e.name.data(),
                  e.rgb);
    out += line;
  }
  return out;
}

}  // namespace scenery
