#include "expedition/BokenScene.h"

#include <algorithm>

#include "app/Main.h"
#include "platform/display/TextField.h"

BokenScene::BokenScene(int sceneNo, Main& main) : Scene(sceneNo, main) {
  name = "bokenScene";
  auto& so = *main.so;
  if (so.getInt("bokenStat") == 1)
    main.selectStage = std::max<std::int64_t>(1, so.getInt("selectStageNo"));
  layout_ = addChild(main.library().create("BokenScene"));
  layout_->name = "layout";
  main.setMainSound(0);
  if (so.getInt("yushaNum") == 0) {
    // No hero registered: nothing to send out, back to the castle.
    so.set("bokenStat", 0);
    so.set("yushaNum", 0);
    so.set("kakutokuPoint", 0);
    so.flush();
    main.toGame();
    return;
  }
  // The floors and heroes reach disk before the flag that makes them a
  // running expedition.
  main.stageSo->flush();
  for (int n = 1; n <= Main::yushaMax; ++n) main.yushaSoArr[n]->flush();
  so.set("selectStageNo", main.selectStage);
  so.set("bokenStat", 1);
  so.flush();
}

void BokenScene::_start() {
  main.setMainSound(10 + main.selectStage);
}

void BokenScene::_remove() {}
