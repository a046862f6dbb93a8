#include "ui/UiClasses.h"

#include <memory>

#include "ui/BorderText.h"
#include "ui/BorderText2.h"
#include "ui/BorderText3.h"
#include "ui/BorderText4.h"
#include "ui/BorderText5.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"
#include "ui/Ishiani.h"
#include "ui/ItemAni.h"
#include "ui/PicHolder.h"
#include "ui/PicHolder2.h"
#include "ui/PicHolderCentered.h"
#include "ui/SoubiCard.h"
#include "ui/StoryPageTurn.h"
#include "ui/TreasureChest.h"

namespace {
template <typename T>
void add(platform::Library& library, const char* symbol) {
  library.registerClass(symbol, [] { return std::make_unique<T>(); });
}
}  // namespace

void registerUiClasses(platform::Library& library) {
  add<BorderText>(library, "BorderText");
  add<BorderText2>(library, "BorderText2");
  add<BorderText3>(library, "BorderText3");
  add<BorderText4>(library, "BorderText4");
  add<BorderText5>(library, "BorderText5");
  add<Gani>(library, "Gani");
  add<DHidari>(library, "DHidari");
  add<DMigi>(library, "DMigi");
  add<Ishiani>(library, "Ishiani");
  add<ItemAni>(library, "ItemAni");
  add<TreasureChest>(library, "TreasureChest");
  add<StoryPageTurn>(library, "StoryPageTurn");
  add<PicHolder>(library, "PicHolder");
  add<PicHolderCentered>(library, "PicHolderCentered");
  add<PicHolder2>(library, "PicHolder2");
  add<SoubiCard>(library, "SoubiCard");
}
