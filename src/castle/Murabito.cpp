/*
 * Drives one villager figure as a state machine, advanced one tick by each play_loop call. Walking
 * and putting on equipment end by themselves, but states 2 and 4 hold until other code changes
 * stat, after the owner has been told through villagerAtKing or villagerEquipped. _ini must come
 * before _set, and _set before _start, which uses the pictures _set fetched. The same object and
 * layers serve one villager after another.
 */
#include "castle/Murabito.h"

#include <string>

#include "app/Main.h"
#include "state/CastleRules.h"
#include "ui/Binding.h"

std::vector<platform::RequiredChild> Murabito::requiredChildren() const {
  return {platform::RequiredChild::of<platform::Container>("_in"),
          platform::RequiredChild::of<platform::Clip>("name_mc")};
}

void Murabito::ready() {
  _in = platform::requireChild<platform::Container>(*this, "_in");
  name_mc = platform::requireChild<platform::Clip>(*this, "name_mc");
  // The editor's figure only marks the place; the five layers replace it.
  if (auto* dummy = _in->child("dummy")) _in->removeChild(dummy);
  // The container owns the layers; bitmap keeps plain pointers to them.
  for (int i = 1; i <= 5; ++i) {
    auto layer = std::make_unique<platform::Picture>();
    layer->name = "bitmap" + std::to_string(i);
    layer->visible = false;
    bitmap[i] = _in->addChild(std::move(layer));
  }
  visible = false;
}

void Murabito::_ini(Main& m, Owner& o) {
  main = &m;
  owner = &o;
}

void Murabito::_set(int n) {
  murabitoNo = n;
  murabitoLv = owner->rules().drawVillagerLv(main->random());
  retMurabito = main->pictures().getMurabitoBitMapData(n);
  auto* name1 = dynamic_cast<platform::TextField*>(name_mc->child("name1"));
  auto* name2 = dynamic_cast<platform::TextField*>(name_mc->child("name2"));
  if (name1) name1->setText(main->tables().murabitoLetter(n));
  if (name2) name2->setText(std::to_string(murabitoLv));
}

void Murabito::_start() {
  if (main->state().yushaNum() >= Limits::yushaMax) return;
  visible = true;
  stat = 1;
  statCnt = 0;
  paraDotti = 0;
  paraCnt = 0;
  // Layer 5 goes back on top: the last hero's putting-on moved it under the others.
  _in->setChildIndex(bitmap[5], _in->numChildren() - 1);
  for (int i = 1; i <= 5; ++i) {
    // A layer without a picture in the list keeps its present one: a list of 4 entries renews
    // layers 1 to 3 only.
    bind::centre(*bitmap[i],
                 i < static_cast<int>(retMurabito.size()) ? retMurabito[i] : bitmap[i]->image());
    bitmap[i]->visible = false;
  }
  muki = 1;
  bitmap[3]->visible = true;
  x = owner->entryMarker().x;
  y = owner->entryMarker().y;
}

void Murabito::change_muki(int m) {
  muki = m;
  for (int i = 1; i <= 4; ++i) bitmap[i]->visible = false;
  // Layers 1 and 2 are the two steps for muki 0, layers 3 and 4 those for muki 1. With muki 1 and
  // paraDotti 1, layer 4 shows. Layer 5 is left alone.
  const int base = muki == 0 ? 1 : 3;
  bitmap[base + (paraDotti == 1 ? 1 : 0)]->visible = true;
}

bool Murabito::fast() const {
  return owner->fastPace();
}

void Murabito::play_loop() {
  if (stat == 0 || stat == 2) return;
  ++statCnt;
  const int speed = fast() ? walkSpeedHayai : walkSpeed;
  switch (stat) {
    case 1:
      y -= speed;
      // A step can overshoot, so y is set back to the marker: with the marker at 200, a step of 3
      // from 201 gives 198, then 200.
      if (y < owner->kingMarker().y) {
        y = owner->kingMarker().y;
        stat = 2;
        statCnt = 0;
        owner->villagerAtKing();
        return;
      }
      break;
    case 3:
      // State 2 returns before the count, so statCnt is still 0 from the arrival and this is tick
      // 1. Putting on takes 15 ticks, or 15 / 3 = 5 at the fast pace.
      if (statCnt == 1) {
        bitmap[5]->visible = true;
        change_muki(0);
      } else if (statCnt >= (fast() ? soubiTime / paraCntMaxHayai : soubiTime)) {
        putOn();
      }
      return;
    case 4:
      return;
    case 5:
      y += speed;
      if (y > owner->entryMarker().y) {
        stat = 0;
        visible = false;
        // Checked anew because the party may have filled up; then stat stays 0 and the loop idles.
        if (main->state().yushaNum() < Limits::yushaMax) {
          _set(owner->nextVillagerNo());
          _start();
        }
        return;
      }
      break;
    default:
      return;
  }
  walkStep();
}

void Murabito::putOn() {
  main->sound().soubiSound.play();
  // The figure goes under the layers that now carry the equipment's two steps.
  _in->setChildIndex(bitmap[5], _in->indexOf(bitmap[1]));
  const auto& soubi = main->pictures().getSoubiBitMapData(soubiNo);
  for (int i = 1; i <= 2; ++i) {
    bind::centre(*bitmap[i], i < static_cast<int>(soubi.size()) ? soubi[i] : bitmap[i]->image());
  }
  // Set before the owner is told, so that a state the callback sets is not overwritten.
  stat = 4;
  statCnt = 0;
  owner->villagerEquipped();
}

void Murabito::walkStep() {
  ++paraCnt;
  paraCntMax = fast() ? paraCntMaxHayai : paraCntMaxDef;
  // The limit is read anew each tick, hence >=: a switch to the fast pace at count 7 swaps the
  // step on the next tick.
  if (paraCnt < paraCntMax) return;
  paraCnt = 0;
  paraDotti = paraDotti == 0 ? 1 : 0;
  const int base = muki == 0 ? 1 : 3;
  bitmap[base]->visible = paraDotti == 0;
  bitmap[base + 1]->visible = paraDotti == 1;
}
