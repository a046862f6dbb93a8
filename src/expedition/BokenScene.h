#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Scene.h"
#include "expedition/FloorCamera.h"
#include "expedition/model/Expedition.h"
#include "platform/display/Clip.h"
#include "state/ExpeditionSave.h"
#include "ui/HandlerSet.h"

class DHidari;
class DMigi;
class DispYusha;
class Gani;
class Ishiani;
class ItemAni;
class KekkaPop;
class ListAllD;
class ListAllY;

// The expedition screen. It owns the rules of the expedition, hands them the
// player's taps and the ticks, and shows what they report: the floors, the
// party, the figures, the numbers that pop up, the sounds, the banners and
// the prompts. It decides nothing itself.
class BokenScene : public Scene {
 public:
  BokenScene(const SceneArgs& args, Main& main);
  ~BokenScene() override;
  int kind() const override { return kBoken; }
  void _start() override;
  void _remove() override;
  // Lets go of a press on the floor column.
  void _deactivate() override;
  void play_loop();

  // The controls.
  void _speed_btn();
  void _stop_btn();
  void _stop_ok();
  void _stop_ng();
  void _saikai_ok();
  void _saikai_ng();
  void _item_btn(int n);
  void _takara_ok();

  // The pop-up pools: each hands out its clips in turn, the one handed out
  // longest ago coming back first, prepared with what it is to show. The
  // caller places it (see popUp).
  Gani* get_g_ani(int value);
  Ishiani* get_ishi_ani(int value, int kind);
  ItemAni* get_item_ani(int kind);
  DHidari* get_d_hidari(int value);
  DMigi* get_d_migi(int value);

  const Expedition& model() const { return *model_; }
  // The floor column's camera, and the figure of the hero it follows (null
  // when none is out).
  const FloorCamera& camera() const { return camera_; }
  const platform::DisplayObject* leadFigure() const;
  // Started: the controls take taps and the next tick runs the rules.
  bool started() const { return started_; }
  // Every event shown so far, one line each, as the simulator prints them.
  const std::vector<std::string>& eventLog() const { return log_; }
  // Also hands every line to `sink`: those so far at once, later ones as the
  // events come.
  void setEventSink(std::function<void(const std::string&)> sink);

  platform::Clip* layout = nullptr;
  platform::Clip* header = nullptr;
  platform::Clip* speed_btn = nullptr;
  platform::Clip* fotter = nullptr;
  platform::Clip* start_mc = nullptr;
  platform::Clip* clear_mc = nullptr;
  platform::Clip* gameover_mc = nullptr;
  platform::Clip* stop_pop = nullptr;
  platform::Clip* saikai_pop = nullptr;
  platform::Clip* takara_pop = nullptr;
  platform::Clip* takara_ani = nullptr;
  platform::Clip* takara_pop2 = nullptr;
  platform::Clip* kaifuku_ani = nullptr;
  platform::Clip* koUpAni = nullptr;
  ListAllD* list_all_d = nullptr;
  ListAllY* list_all_y = nullptr;
  KekkaPop* kekkaPop = nullptr;

 private:
  void fitToDisplay();
  void buildColumn();
  void buildFigures();
  void show(const std::vector<ExpeditionEvent>& events);
  void logEvent(const ExpeditionEvent& e);
  void showEvent(const ExpeditionEvent& e);
  void showBanner(int banner, bool shown);
  void showPickup(int slot, int kind);
  void showItemUse(int slot, int item, platform::Clip* effect);
  void playSound(int sound);
  void sync();
  // Where the treasure chest starts its rise on the stage: on the bottom floor,
  // whose end the party reached, kept inside the floor window.
  double chestBaseY() const;
  // What the camera sees of the column and the lead's figure this tick.
  FloorCamera::View cameraView() const;
  // The camera's tick: the column follows the lead unless the player holds it.
  void followLead();
  void showItemCounts();
  void fillTreasure();
  // A pool's clips, made hidden and stopped with the screen, and the index of
  // the one handed out last.
  struct PopPool {
    std::vector<platform::Clip*> clips;
    std::size_t cnt = 0;
  };
  void makePool(PopPool& pool, const std::string& symbol, int size);
  static platform::Clip& take(PopPool& pool);
  // Moves `clip` into `parent` at (x, y), shows it and plays it from frame 2,
  // restarting it if it was still playing elsewhere.
  static void popUp(platform::Clip& clip, platform::Container& parent, double x, double y);
  // Where a hero's pop-ups show in its party row: under the state clip.
  std::pair<double, double> rowSpot(int slot) const;
  // Where a hero's figure is, in the row it stands in.
  DispYusha* figure(int slot) const { return slot >= 1 && slot <= 4 ? dispYusha_[slot] : nullptr; }

  std::unique_ptr<ExpeditionSave> save_;
  std::unique_ptr<Expedition> model_;
  std::array<DispYusha*, 5> dispYusha_{};
  FloorCamera camera_;
  PopPool g_aniArr, ishi_aniArr, item_aniArr, d_hidariArr, d_migiArr;
  std::vector<std::string> log_;
  std::function<void(const std::string&)> sink_;
  int shift_ = 0;
  bool started_ = false;
  HandlerSet loop_;
  HandlerSet controls_;
};
