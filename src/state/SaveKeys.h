#pragma once

#include <string>

// The keys of the game's stores, one name each. Keys with a number inside are
// the key word and the decimal number joined ("soubi_rank" + 12).

// The save store "zemo". Which keys the first run writes, with what, and the
// type and range of every key are stated once, in SaveData's key tables.
namespace SaveKeys {

inline constexpr const char* ini = "ini";
inline constexpr const char* firstFlg = "firstFlg";
inline constexpr const char* allClear = "allClear";
inline constexpr const char* point = "point";
inline constexpr const char* ishi1 = "ishi1";
inline constexpr const char* ishi2 = "ishi2";
inline constexpr const char* ishi3 = "ishi3";
inline constexpr const char* selectStageNo = "selectStageNo";
inline constexpr const char* bokenStat = "bokenStat";
inline constexpr const char* day = "day";
inline constexpr const char* yushaNum = "yushaNum";
inline constexpr const char* shiroRank = "shiroRank";
inline constexpr const char* now_stage = "now_stage";
inline constexpr const char* kakutokuPoint = "kakutokuPoint";
inline constexpr const char* kakutokuIshi1 = "kakutokuIshi1";
inline constexpr const char* kakutokuIshi2 = "kakutokuIshi2";
inline constexpr const char* kakutokuIshi3 = "kakutokuIshi3";
inline constexpr const char* kakutokuItem1 = "kakutokuItem1";
inline constexpr const char* kakutokuItem2 = "kakutokuItem2";
inline constexpr const char* item1 = "item1";
inline constexpr const char* item2 = "item2";
inline constexpr const char* shojiSoubi = "shojiSoubi";
inline std::string soubi_pay_num(int n) {
  return "soubi_pay_num" + std::to_string(n);
}
inline std::string soubi_kaihou(int n) {
  return "soubi_kaihou" + std::to_string(n);
}
inline std::string soubi_rank(int n) {
  return "soubi_rank" + std::to_string(n);
}
inline constexpr const char* op = "op";
inline constexpr const char* ed = "ed";
inline constexpr const char* review = "review";

inline constexpr const char* pushFlg = "pushFlg";
inline constexpr const char* install = "install";
inline constexpr const char* soundNg = "soundNg";
inline constexpr const char* soubi_sokudo = "soubi_sokudo";
inline constexpr const char* boken_sokudo = "boken_sokudo";
// 1: the floor column does not follow the heroes.
inline constexpr const char* tuibiNg = "tuibiNg";
// The language chosen in the settings: 0 none (the environment's), 1 Japanese, 2 English.
inline constexpr const char* lang = "lang";
inline constexpr const char* lastAppData = "lastAppData";
inline constexpr const char* interAdCnt = "interAdCnt";
inline constexpr const char* clearPopDisp = "clearPopDisp";
inline std::string takara(int n) {
  return "takara" + std::to_string(n);
}

// The fields of a `shojiSoubi` record.
inline constexpr const char* soubiNo = "soubiNo";
inline constexpr const char* soubiRank = "soubiRank";

}  // namespace SaveKeys

// Hero store N, "zemoyusha" + N.
namespace HeroKeys {

inline constexpr const char* murabitoNo = "murabitoNo";
inline constexpr const char* soubiNo = "soubiNo";
inline constexpr const char* soubiRank = "soubiRank";
inline constexpr const char* murabitoLv = "murabitoLv";
inline constexpr const char* stat = "stat";
inline constexpr const char* zemoNo = "zemoNo";
inline constexpr const char* x = "x";
inline constexpr const char* totalX = "totalX";
inline constexpr const char* hp_max = "hp_max";
inline constexpr const char* hp_now = "hp_now";
// "mons" + k + "Flg", k = 1 to 3.
inline std::string monsFlg(int k) {
  return "mons" + std::to_string(k) + "Flg";
}
inline constexpr const char* monsVsFlg = "monsVsFlg";
inline constexpr const char* moveDotti = "moveDotti";
inline constexpr const char* doPing = "doPing";
inline constexpr const char* mons_hp_now = "mons_hp_now";

}  // namespace HeroKeys

// The floor store "zemostage": floor F (1 to 10), item place S (1 to 4),
// monster k (1 to 3).
namespace StageKeys {

// F + "-item" + S + "No"
inline std::string itemNo(int f, int s) {
  return std::to_string(f) + "-item" + std::to_string(s) + "No";
}
// F + "-item" + S + "Stat"
inline std::string itemStat(int f, int s) {
  return std::to_string(f) + "-item" + std::to_string(s) + "Stat";
}
// F + "-" + k + "stat"
inline std::string monsStat(int f, int k) {
  return std::to_string(f) + "-" + std::to_string(k) + "stat";
}
// F + "-" + k + "hp_now"
inline std::string monsHpNow(int f, int k) {
  return std::to_string(f) + "-" + std::to_string(k) + "hp_now";
}

}  // namespace StageKeys
