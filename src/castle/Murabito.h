#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"

class Main;
class CastleRules;

// The one villager who walks on the castle screen: up from the entry marker
// to the king, waits while it is given its equipment, puts it on, waits for
// the minister, walks back down as a hero and leaves; then the next one comes
// while the party is not full.
class Murabito : public platform::Clip {
 public:
  static constexpr int paraCntMaxDef = 10;
  static constexpr int paraCntMaxHayai = 3;
  static constexpr int walkSpeed = 3;
  static constexpr int walkSpeedHayai = 9;
  static constexpr int soubiTime = 15;

  // What the villager needs of the screen it walks on.
  class Owner {
   public:
    virtual CastleRules& rules() = 0;
    // Where villagers enter and where the king waits for them.
    virtual const platform::DisplayObject& entryMarker() const = 0;
    virtual const platform::DisplayObject& kingMarker() const = 0;
    // Whether the villager moves at the fast pace.
    virtual bool fastPace() const = 0;
    // The villager has reached the king.
    virtual void villagerAtKing() = 0;
    // The villager has put its equipment on: one more hero shows.
    virtual void villagerEquipped() = 0;
    // The look of the next villager to come.
    virtual int nextVillagerNo() = 0;

   protected:
    ~Owner() = default;
  };

  // The children ready() binds.
  std::vector<platform::RequiredChild> requiredChildren() const;

  void _ini(Main& main, Owner& owner);
  void _set(int murabitoNo);
  void _start();
  void change_muki(int m);
  void play_loop();
  void _remove() {}

  Main* main = nullptr;
  Owner* owner = nullptr;
  // 0 gone, 1 walking up, 2 waiting at the king, 3 putting the equipment on,
  // 4 equipped and waiting, 5 walking away.
  int stat = 0;
  int statCnt = 0;
  int murabitoNo = 0;
  int murabitoLv = 0;
  int soubiNo = 0;
  int soubiRank = 0;
  std::vector<std::shared_ptr<const platform::Image>> retMurabito;
  // 0 facing down the screen, 1 facing up.
  int muki = 0;
  int paraDotti = 0;
  int paraCnt = 0;
  int paraCntMax = paraCntMaxDef;
  // Layers 1 to 5 (index 0 unused), stacked in that order, centred on the villager.
  std::array<platform::Picture*, 6> bitmap{};
  platform::Container* _in = nullptr;
  platform::Clip* name_mc = nullptr;

 protected:
  void ready() override;

 private:
  bool fast() const;
  void walkStep();
  void putOn();
};
