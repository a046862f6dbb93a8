/*
 * Turns banner and sound numbers into short names, through tables that must keep the order of the
 * header's enums.
 */
#include "expedition/model/ExpeditionEvent.h"

const char* ExpeditionEvent::bannerName(int banner) {
  static const char* const names[] = {
      "start",         "clear",         "gameOver",      "stopPrompt",
      "resumePrompt",  "treasurePause", "treasureChest", "treasureChestOpen",
      "treasurePopup", "healEffect",    "result"};
  // The last enum value is the bound, so a banner added after it needs both a name and a new bound
  // here.
  return banner >= 0 && banner <= resultPopup ? names[banner] : "?";
}

const char* ExpeditionEvent::soundName(int sound) {
  static const char* const names[] = {"click", "ng",     "kougeki", "dame",    "gekiha",
                                      "del",   "iemGet", "ishiGet", "kaihuku", "ekisu"};
  return sound >= 0 && sound <= ekisuSound ? names[sound] : "?";
}
