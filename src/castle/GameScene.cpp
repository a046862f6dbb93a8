#include "castle/GameScene.h"

#include <algorithm>

#include "app/ED.h"
#include "app/Main.h"
#include "common/MyUtil.h"

GameScene::GameScene(int sceneNo, Main& main) : Scene(sceneNo, main) {
  name = "gameScene";
  auto& so = *main.so;
  // Balances are clamped whenever the castle screen is built.
  so.set("point", std::min(so.getInt("point"), Main::maxPoint));
  for (const char* k : {"ishi1", "ishi2", "ishi3"}) so.set(k, std::min(so.getInt(k), 999999));
  for (const char* k : {"item1", "item2"}) so.set(k, std::min(so.getInt(k), 99));
  layout_ = addChild(main.library().create("GameScene"));
  layout_->name = "layout";
  const int rank = std::clamp(so.getInt("shiroRank"), 1, Main::maxShiroRank);
  if (auto* bg = layout_->childAs<platform::Clip>("haikei")) bg->gotoAndStop(rank);
  if (auto* day = layout_->find("header.day_txt")) {
    static_cast<platform::TextField*>(day)->setText(
        MyUtil::Han2Zen(std::to_string(so.getInt("day") - 4)) + "日目");
  }
  if (auto* gold = layout_->find("header.point_txt")) {
    static_cast<platform::TextField*>(gold)->setText(std::to_string(so.getInt("point")) + " G");
  }
  showIshi1(so.getInt("ishi1"));
  main.setMainSound(0);
}

GameScene::~GameScene() = default;

void GameScene::_start() {
  started_ = true;
  main.setMainSound(1);
}

void GameScene::_remove() {
  started_ = false;
}

void GameScene::showIshi1(int ishi1) {
  if (auto* t = layout_->find("header.ishi1_txt")) {
    static_cast<platform::TextField*>(t)->setText(std::to_string(ishi1) + " コ");
  }
}

void GameScene::ed_remove() {
  if (!ed) return;
  ED* gone = ed;
  ed = nullptr;
  removeChild(gone);
}
