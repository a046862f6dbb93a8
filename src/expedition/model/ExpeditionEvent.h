#pragma once

// One thing that happened on an expedition tick (or in a command between
// ticks), for the screen to show as clips and sounds, and for the event log.
struct ExpeditionEvent {
  enum Kind {
    setOut,        // slot sets out from the castle grounds
    contact,       // slot engaged monster `place` of `floor`
    heroStrike,    // slot struck monster `place` of `floor` for `value`
    monsStrike,    // monster `place` of `floor` struck slot for `value`
    beaten,        // slot beat monster `place` of `floor`, worth `value` gold
    monsGone,      // the beaten monster `place` of `floor` has faded out
    gold,          // `value` gold added; `place` is `point` after the cap
    pickup,        // slot took place `place` of `floor`, of kind `value`
    fell,          // slot fell on `floor`
    floorChange,   // slot starts fading out towards `floor`
    placed,        // slot is placed at the start of `floor`
    arrived,       // slot's fade-in on `floor` is over
    floorReached,  // `floor` is reached for the first time
    uncovered,     // the cover of `floor` is gone
    heal,          // slot healed by `value`
    strengthen,    // the strengthening item works on slot
    banner,        // banner `value` shown (`place` 1) or hidden (`place` 0)
    sound,         // sound `value`
    music,         // music number `value`
    speed,         // the speed is now `value` (0 normal, 1 high)
    treasure,      // treasure money `value` of the level paid
    stored,        // store `value` written: 0 save store, 1-4 hero stores, 5 floor store
    ended,         // the expedition ended; `value` is how (see Expedition::Ending)
    toCastle,      // the screen was left for the castle without an expedition
  };
  enum Banner {
    startBanner,
    clearBanner,
    gameOverBanner,
    stopPrompt,
    resumePrompt,
    treasurePause,
    treasureChest,
    treasureChestOpen,
    treasurePopup,
    healEffect,
    resultPopup,
  };
  enum Sound {
    clickSound,
    ngSound,
    kougekiSound,
    dameSound,
    gekihaSound,
    delSound,
    iemGetSound,
    ishiGetSound,
    kaihukuSound,
    ekisuSound,
  };

  int kind = 0;
  int slot = 0;
  int floor = 0;
  int place = 0;
  int value = 0;

  static const char* kindName(int kind);
  static const char* bannerName(int banner);
  static const char* soundName(int sound);
};
