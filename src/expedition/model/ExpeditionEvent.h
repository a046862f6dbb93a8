#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// One thing that happened on an expedition tick (or in a command between
// ticks), for the screen to show as clips and sounds, and for the event log.
// Each kind is its own small struct with the fields it needs; the event holds
// one of them by value, so reporting an event allocates nothing.
class ExpeditionEvent {
 public:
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
  enum SoundNo {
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

  // The hero in `slot` sets out from the castle grounds.
  struct SetOut {
    int slot = 0;
  };
  // The hero engaged monster `mons` of `floor`.
  struct Contact {
    int slot = 0;
    int floor = 0;
    int mons = 0;
  };
  // The hero struck monster `mons` of `floor`.
  struct HeroStrike {
    int slot = 0;
    int floor = 0;
    int mons = 0;
    int damage = 0;
  };
  // Monster `mons` of `floor` struck the hero.
  struct MonsStrike {
    int slot = 0;
    int floor = 0;
    int mons = 0;
    int damage = 0;
  };
  // The hero beat monster `mons` of `floor`, worth `point` gold.
  struct Beaten {
    int slot = 0;
    int floor = 0;
    int mons = 0;
    int point = 0;
  };
  // The beaten monster `mons` of `floor` has faded out.
  struct MonsGone {
    int floor = 0;
    int mons = 0;
  };
  // `added` gold went to the purse, which holds `point` after the cap.
  struct Gold {
    int added = 0;
    int point = 0;
  };
  // The hero took place `place` of `floor`, of kind `kind`.
  struct Pickup {
    int slot = 0;
    int floor = 0;
    int place = 0;
    int kind = 0;
  };
  // The hero fell on `floor`.
  struct Fell {
    int slot = 0;
    int floor = 0;
  };
  // The hero starts fading out towards `floor`.
  struct FloorChange {
    int slot = 0;
    int floor = 0;
  };
  // The hero is placed at the start of `floor`.
  struct Placed {
    int slot = 0;
    int floor = 0;
  };
  // The hero's fade-in on `floor` is over.
  struct Arrived {
    int slot = 0;
    int floor = 0;
  };
  // `floor` is reached for the first time.
  struct FloorReached {
    int floor = 0;
  };
  // The cover of `floor` is gone.
  struct Uncovered {
    int floor = 0;
  };
  // The hero was healed by `hp`.
  struct Heal {
    int slot = 0;
    int hp = 0;
  };
  // The strengthening item works on the hero.
  struct Strengthen {
    int slot = 0;
  };
  // A banner (see Banner) shown or hidden.
  struct BannerShown {
    int banner = 0;
    bool shown = false;
  };
  // A sound (see SoundNo).
  struct Sound {
    int sound = 0;
  };
  // The music number `music` starts.
  struct Music {
    int music = 0;
  };
  // The speed is now `speed` (0 normal, 1 high).
  struct Speed {
    int speed = 0;
  };
  // The level's treasure money was paid.
  struct Treasure {
    int money = 0;
  };
  // Store `store` was written: 0 save store, 1-4 hero stores, 5 floor store.
  struct Stored {
    int store = 0;
  };
  // The expedition ended; `how` is one of Expedition::Ending.
  struct Ended {
    int how = 0;
  };
  // The screen was left for the castle without an expedition.
  struct ToCastle {};

  using Any =
      std::variant<SetOut, Contact, HeroStrike, MonsStrike, Beaten, MonsGone, Gold, Pickup, Fell,
                   FloorChange, Placed, Arrived, FloorReached, Uncovered, Heal, Strengthen,
                   BannerShown, Sound, Music, Speed, Treasure, Stored, Ended, ToCastle>;

  // Any one kind is an event, so a producer writes `emit(E::Fell{...})`.
  template <class Kind>
  requires(!std::is_same_v<Kind, ExpeditionEvent>) ExpeditionEvent(const Kind& kind) : any_(kind) {}

  template <class Kind>
  bool is() const {
    return std::holds_alternative<Kind>(any_);
  }
  // The event as `Kind`, or null when it is another kind.
  template <class Kind>
  const Kind* as() const {
    return std::get_if<Kind>(&any_);
  }
  // Calls `f` with the kind this event holds.
  template <class F>
  decltype(auto) visit(F&& f) const {
    return std::visit(std::forward<F>(f), any_);
  }

  static const char* bannerName(int banner);
  static const char* soundName(int sound);

 private:
  Any any_;
};

// The rules report many events a tick by value; the largest kind holds four
// numbers, and the event no more than that and its kind.
static_assert(sizeof(ExpeditionEvent) <= 5 * sizeof(int));
